// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: one table of modes (the option that selects
// each, its own options, their help), read into a CommandLine; the help
// text is written from the same table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spotsieve {

enum class RunMode { kWindow, kHeadless, kServeDemo, kShowSettings, kDigest, kScan, kTune, kVersion, kHelp };
enum class HitFormat { kText, kJsonLines };

// What the scan command reads: which site's scanner, the saved pages in
// order, and the member file.
struct ScanArguments {
  bool firstSite = true;
  std::vector<std::string> pages;
  std::string members;
};

// What --tune asks for: a frequency and perhaps a mode (as given; empty:
// the radio keeps its mode).
struct TuneArguments {
  double frequencyKhz = 0;
  std::string mode;
};

struct CommandLine {
  RunMode mode = RunMode::kWindow;
  bool demo = false;     // --demo: the built-in feed and demo members
  bool once = false;     // --once
  bool noSound = false;  // --no-sound
  bool quiet = false;    // --quiet
  bool verbose = false;  // --verbose
  HitFormat format = HitFormat::kText;
  int port = 0;        // --serve-demo PORT; 0: a free port
  std::string since;   // --digest --since YYYY-MM-DD
  ScanArguments scan;  // --scan-first, --scan-second
  TuneArguments tune;  // --tune FREQ_KHZ [MODE]
  std::string error;   // set when the command line cannot be used
};

// The arguments a mode is read from, and where the reading is.
struct ArgumentCursor {
  const std::vector<std::string>& args;
  std::size_t at = 0;

  [[nodiscard]] const std::string& current() const { return args[at]; }
  // The next argument, taken (the cursor moves on to it) when there is one.
  [[nodiscard]] const std::string* take() { return at + 1 < args.size() ? &args[++at] : nullptr; }
  // The next argument when it is no option, taken.
  [[nodiscard]] const std::string* takeValue() {
    return at + 1 < args.size() && !args[at + 1].starts_with("--") ? &args[++at] : nullptr;
  }
};

// Reads an option's argument (or a mode's) into the line; sets line.error
// when it is missing or wrong.
using ArgumentReader = void (*)(CommandLine& line, ArgumentCursor& cursor);

// An option that goes with some modes.
struct OptionSpec {
  std::string_view name;
  std::string_view argument;  // as the help shows it; empty: none
  // One line of help; empty: the option is shown after its mode's argument
  // instead of on a line of its own.
  std::string_view help;
  ArgumentReader read = nullptr;
  // Whether the line asks for what the option does, and the modes it goes
  // with (a bit per RunMode); otherwise the error told.
  bool (*given)(const CommandLine& line) = nullptr;
  unsigned modes = 0;
  std::string_view misplaced;
};

// A mode: the option that selects it (none for the window, which runs when
// no mode is chosen), its help, and the options that belong to it.
struct ModeSpec {
  RunMode mode = RunMode::kWindow;
  std::string_view option;
  std::string_view alias;     // another name of the option; empty: none
  std::string_view argument;  // as the help shows it; empty: none
  std::string_view help;
  // Reads what follows the option (--serve-demo's port); nullptr: nothing.
  ArgumentReader read = nullptr;
  std::span<const OptionSpec> options;
};

// Every mode, in the order the help lists them.
[[nodiscard]] std::span<const ModeSpec> modeTable();

// Reads the arguments (without the program name). A scan command (any
// argument --scan-first or --scan-second) is read by readScanCommand.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& args);

// Is this command line a scan command?
[[nodiscard]] bool isScanCommand(const std::vector<std::string>& args);
// Reads a scan command: the mode is RunMode::kScan, with an error when the
// arguments do not make one.
[[nodiscard]] CommandLine readScanCommand(const std::vector<std::string>& args);

// One line per option, for --help and after a usage error.
[[nodiscard]] std::string usageText();
// What is printed after the error of a command line: the scan command's own
// usage for a scan command, the whole help otherwise.
[[nodiscard]] std::string usageAfterError(const CommandLine& line);

}  // namespace spotsieve
