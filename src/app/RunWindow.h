// SPDX-License-Identifier: GPL-3.0-or-later
// The window front end: the application, the real services and the message
// loop.
#pragma once

namespace spotsieve {

struct CommandLine;

// Runs the window until the program ends; returns the exit status.
int runWindow(int argc, char* argv[], const CommandLine& options);

}  // namespace spotsieve
