// The demo spot feed on its own (spotsieve --serve-demo [PORT]).
#pragma once

namespace spotsieve {

struct CommandLine;

[[nodiscard]] int runServeDemo(const CommandLine& line);

}  // namespace spotsieve
