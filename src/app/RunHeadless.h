// SPDX-License-Identifier: GPL-3.0-or-later
// The headless front end with its real services.
#pragma once

namespace spotsieve {

struct CommandLine;
class SoundOutput;

// alerts: where the alerts are played, unless --no-sound; nullptr: nowhere.
[[nodiscard]] int runHeadlessCommand(const CommandLine& line, SoundOutput* alerts);

}  // namespace spotsieve
