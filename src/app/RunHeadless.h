// SPDX-License-Identifier: GPL-3.0-or-later
// The headless front end with its real services.
#pragma once

namespace spotsieve {

struct CommandLine;

[[nodiscard]] int runHeadlessCommand(const CommandLine& line);

}  // namespace spotsieve
