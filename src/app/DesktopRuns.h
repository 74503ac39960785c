// SPDX-License-Identifier: GPL-3.0-or-later
// The runs that need the desktop's libraries: the window (Qt), --tune
// (Hamlib) and a headless run that plays its alerts (SDL). The program that
// does everything else loads none of them, so that a script's headless run
// with --no-sound, or its --version, starts in a few milliseconds; it hands
// these runs over to spotsieve-desktop, which sits beside it and has them
// in process.
#pragma once

#include <string_view>

namespace spotsieve {

struct CommandLine;

// The program that runs the window and --tune in process.
inline constexpr std::string_view kDesktopProgramName = "spotsieve-desktop";

// Each returns the run's exit status.
int runWindowMode(int argc, char* argv[], const CommandLine& line);
int runTuneMode(int argc, char* argv[], const CommandLine& line);
int runHeadlessMode(int argc, char* argv[], const CommandLine& line);

}  // namespace spotsieve
