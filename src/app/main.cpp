// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: reads the command line and runs the mode it names.
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopRuns.h"
#include "app/Digest.h"
#include "app/HitLog.h"
#include "app/ScanCommand.h"
#include "app/ServeDemo.h"
#include "app/ShowSettings.h"
#include "settings/SettingsFile.h"
#include "texts/Version.h"

namespace {

using namespace spotsieve;

// The status for a command line that cannot run: a parse error, or a mode with no entry in kRuns.
constexpr int kUsageStatus = 2;

// What a mode's run is given.
struct Invocation {
  int argc;
  char** argv;
  const CommandLine& line;
};

// The run of each mode of the command line's table (the table itself lives
// in the core, below the front ends these runs start).
struct ModeRun {
  RunMode mode;
  int (*run)(const Invocation& call);
};

// main takes the first entry whose mode matches, so each RunMode needs one entry here; a mode left
// out ends in kUsageStatus with nothing printed. Runs that need argc and argv get them through
// Invocation.
constexpr std::array kRuns = {
    ModeRun{RunMode::kWindow,
            [](const Invocation& call) { return runWindowMode(call.argc, call.argv, call.line); }},
    ModeRun{RunMode::kHeadless,
            [](const Invocation& call) { return runHeadlessMode(call.argc, call.argv, call.line); }},
    ModeRun{RunMode::kServeDemo, [](const Invocation& call) { return runServeDemo(call.line); }},
    ModeRun{RunMode::kShowSettings,
            [](const Invocation&) {
              // showSettings reports nothing back, so this mode always exits 0.
              showSettings(settingsFilePath(), std::cout);
              return 0;
            }},
    ModeRun{RunMode::kDigest,
            [](const Invocation& call) {
              return runDigest(hitsLogPath(), call.line.since, std::cout, std::cerr);
            }},
    ModeRun{RunMode::kScan,
            [](const Invocation& call) { return runScan(call.line.scan, std::cout, std::cerr); }},
    ModeRun{RunMode::kTune,
            [](const Invocation& call) { return runTuneMode(call.argc, call.argv, call.line); }},
    ModeRun{RunMode::kVersion,
            [](const Invocation&) {
              std::cout << "spotsieve " << kVersionText << '\n';
              return 0;
            }},
    ModeRun{RunMode::kHelp, [](const Invocation&) {
              std::cout << usageText();
              return 0;
            }}};

}  // namespace

int main(int argc, char* argv[]) {
  // argv[0], the program's name, is left out of what the parser sees.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine line = parseCommandLine(args);
  // A parse error runs no mode: the error and the usage go to standard error.
  if (!line.error.empty()) {
    std::cerr << "spotsieve: " << line.error << '\n' << usageAfterError(line);
    return kUsageStatus;
  }
  for (const ModeRun& mode : kRuns) {
    if (mode.mode == line.mode) {
      return mode.run(Invocation{argc, argv, line});
    }
  }
  // Reached only when the parsed mode has no entry in kRuns.
  return kUsageStatus;
}
