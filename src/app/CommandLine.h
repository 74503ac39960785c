// The program's command line: which front end runs and with what.
#pragma once

#include <string>
#include <vector>

namespace spotsieve {

enum class RunMode { kWindow, kHeadless, kServeDemo, kShowSettings, kDigest, kScan, kVersion, kHelp };
enum class HitFormat { kText, kJsonLines };

struct CommandLine {
  RunMode mode = RunMode::kWindow;
  bool demo = false;     // --demo: the built-in feed and demo members
  bool once = false;     // --once
  bool noSound = false;  // --no-sound
  HitFormat format = HitFormat::kText;
  int port = 0;       // --serve-demo PORT; 0: a free port
  std::string since;  // --digest --since YYYY-MM-DD
  std::string error;  // set when the command line cannot be used
};

// Reads the arguments (without the program name). The scan command
// (--scan-first, --scan-second) is read by its own parser; here it only
// selects RunMode::kScan.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& args);

// One line per option, for --help and after a usage error.
[[nodiscard]] const char* usageText();

}  // namespace spotsieve
