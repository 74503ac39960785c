// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's runs handed over (spotsieve): the process becomes
// spotsieve-desktop, from the same folder, with the same arguments, so the
// exit status, the signals and the process itself stay the user's. A
// headless run without sound stays here.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/DesktopRuns.h"
#include "app/RunHeadless.h"
#include "demo/DemoMemberFile.h"

namespace spotsieve {

namespace {

constexpr int kCannotStart = 1;

int handOver(char* argv[]) {
  const std::filesystem::path folder = executableDir();
  const std::string program = (folder / kDesktopProgramName).string();
  if (folder.empty()) {
    std::cerr << "spotsieve: cannot start " << kDesktopProgramName
              << ": the program's own folder is unknown\n";
    return kCannotStart;
  }
  execv(program.c_str(), argv);
  // Only a failed exec comes back.
  std::cerr << "spotsieve: cannot start " << program << ": " << std::strerror(errno) << '\n';
  return kCannotStart;
}

}  // namespace

int runWindowMode(int /*argc*/, char* argv[], const CommandLine& /*line*/) {
  return handOver(argv);
}

int runTuneMode(int /*argc*/, char* argv[], const CommandLine& /*line*/) {
  return handOver(argv);
}

int runHeadlessMode(int /*argc*/, char* argv[], const CommandLine& line) {
  if (!line.noSound) {
    return handOver(argv);
  }
  return runHeadlessCommand(line, nullptr);
}

}  // namespace spotsieve
