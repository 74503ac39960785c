// SPDX-License-Identifier: GPL-3.0-or-later
// --tune: the radio of the settings file's [Rig] to a frequency and perhaps
// a mode, at once, without a window. The user asked for it by name, so it
// tunes whether or not [Rig] has the radio enabled for the window.
#pragma once

#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "radio/Rig.h"

namespace spotsieve {

// Prints "Tuned to 14025.0 kHz CW" and returns 0, or prints why not on err
// and returns 1.
[[nodiscard]] int runTune(const TuneArguments& tune, const std::string& settingsPath,
                          const RigFactory& newRig, std::ostream& out, std::ostream& err);

}  // namespace spotsieve
