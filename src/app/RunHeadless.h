// The front ends without a window, with their real services: the headless
// run and the demo feed on its own.
#pragma once

namespace spotsieve {

struct CommandLine;

[[nodiscard]] int runHeadlessCommand(const CommandLine& options);
[[nodiscard]] int runServeDemo(const CommandLine& options);

}  // namespace spotsieve
