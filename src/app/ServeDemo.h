// SPDX-License-Identifier: GPL-3.0-or-later
// The demo spot feed on its own (spotsieve --serve-demo [PORT]).
#pragma once

namespace spotsieve {

struct CommandLine;

[[nodiscard]] int runServeDemo(const CommandLine& line);

}  // namespace spotsieve
