// SPDX-License-Identifier: GPL-3.0-or-later
// The table of modes and the reading of the command line. Options may come
// in any order; anything the program does not know, or an option without
// its argument, is a usage error that names the culprit.
#include "app/CommandLine.h"

#include <array>
#include <charconv>

#include "radio/RigMode.h"

namespace spotsieve {

namespace {

// A port is read as 1 to this value; 0 is kept for "a free port" and cannot be typed.
constexpr int kHighestPort = 65535;
// Above any radio's range (100 GHz): a number past it is a typing error.
constexpr double kHighestTuneKhz = 1.0e8;
// The column the help's texts start in; a longer option has its text on
// the next line.
constexpr std::size_t kHelpColumn = 26;
// The help lines are indented by this many spaces.
constexpr std::size_t kIndent = 2;

// Each mode gets one bit, so one unsigned can hold the modes an option goes with: kHeadless (1)
// gives 2.
constexpr unsigned bit(RunMode mode) {
  return 1U << static_cast<unsigned>(mode);
}

// The whole text must be the number. "80x" fails because the end is not reached, and "0" and
// "70000" fail the range check. The port is left untouched on failure.
bool readPort(const std::string& text, int& port) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || value < 1 || value > kHighestPort) {
    return false;
  }
  port = value;
  return true;
}

// Only the shape is checked: ten characters, dashes at 4 and 7, and digits elsewhere. The month
// and day values are not checked.
bool isDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return false;
  }
  for (const std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U}) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return true;
}

// take() accepts any next word, so "--format --once" reports "not --once" rather than a missing
// argument.
void readFormat(CommandLine& line, ArgumentCursor& cursor) {
  const std::string* format = cursor.take();
  if (format == nullptr) {
    line.error = "--format needs text or jsonl";
  } else if (*format == "text" || *format == "jsonl") {
    line.format = *format == "jsonl" ? HitFormat::kJsonLines : HitFormat::kText;
  } else {
    line.error = "--format takes text or jsonl, not " + *format;
  }
}

// The port is optional: a next word that is an option is not one.
void readServePort(CommandLine& line, ArgumentCursor& cursor) {
  // With no port, or an option next, line.port stays 0. A word that is not a valid port is an
  // error.
  if (const std::string* port = cursor.takeValue(); port != nullptr && !readPort(*port, line.port)) {
    line.error = "--serve-demo takes a port from 1 to 65535, not " + *port;
  }
}

void readSince(CommandLine& line, ArgumentCursor& cursor) {
  const std::string* date = cursor.take();
  if (date == nullptr || !isDate(*date)) {
    line.error = "--since needs a date as YYYY-MM-DD";
  } else {
    line.since = *date;
  }
}

// The frequency in kHz, then a mode when the next word is no option.
void readTune(CommandLine& line, ArgumentCursor& cursor) {
  // A number that fails to parse leaves kilohertz at 0, which the range test below rejects. A
  // "nan" also fails that test, because every comparison with NaN is false.
  const std::string* frequency = cursor.takeValue();
  double kilohertz = 0;
  if (frequency != nullptr) {
    const char* end = frequency->data() + frequency->size();
    const auto [stop, failure] = std::from_chars(frequency->data(), end, kilohertz);
    if (failure != std::errc() || stop != end) {
      kilohertz = 0;
    }
  }
  if (!(kilohertz > 0 && kilohertz < kHighestTuneKhz)) {
    line.error = "--tune needs a frequency in kHz, such as 14025.0";
    return;
  }
  line.tune.frequencyKhz = kilohertz;
  // The mode is optional. A next word that does not start with "--" is taken as the mode and must
  // be a known tune mode.
  if (const std::string* mode = cursor.takeValue(); mode != nullptr) {
    if (!isTuneMode(*mode)) {
      line.error = "--tune takes CW, SSB, USB, LSB, FT8, FT4, RTTY, DATA, AM or FM, not " + *mode;
      return;
    }
    line.tune.mode = *mode;
  }
}

// The scan command's member file; the scan reader checks it is given once.
void readMembers(CommandLine& line, ArgumentCursor& cursor) {
  // The caller only gets here when another argument follows, so take() has something to return. A
  // word starting with "--" is accepted as the file name.
  line.scan.members = *cursor.take();
}

// --demo fits both modes that poll the feed.
constexpr unsigned kWindowOrHeadless = bit(RunMode::kWindow) | bit(RunMode::kHeadless);
constexpr const char* kHeadlessOnly = "--once, --no-sound and --format go with --headless";

constexpr std::array kWindowOptions = {
    OptionSpec{.name = "--demo",
               .help = "poll the built-in demo spot feed with the demo member file",
               .read = [](CommandLine& line, ArgumentCursor&) { line.demo = true; },
               .given = [](const CommandLine& line) { return line.demo; },
               .modes = kWindowOrHeadless,
               .misplaced = "--demo goes with the window or --headless"}};

// Reading sets only flags and the format. Whether they fit the chosen mode is checked later by
// checkCombination.
constexpr std::array kHeadlessOptions = {
    OptionSpec{.name = "--once",
               .help = "with --headless: one cycle, then exit (0 ok, 1 a site failed)",
               .read = [](CommandLine& line, ArgumentCursor&) { line.once = true; },
               .given = [](const CommandLine& line) { return line.once; },
               .modes = bit(RunMode::kHeadless),
               .misplaced = kHeadlessOnly},
    OptionSpec{.name = "--no-sound",
               .help = "with --headless: play no alerts",
               .read = [](CommandLine& line, ArgumentCursor&) { line.noSound = true; },
               .given = [](const CommandLine& line) { return line.noSound; },
               .modes = bit(RunMode::kHeadless),
               .misplaced = kHeadlessOnly},
    // Without it, standard error gets a line per cycle and every line the
    // run writes to the state log.
    OptionSpec{.name = "--quiet",
               .help = "with --headless: no line per cycle on standard error, only errors and site changes",
               .read = [](CommandLine& line, ArgumentCursor&) { line.quiet = true; },
               .given = [](const CommandLine& line) { return line.quiet; },
               .modes = bit(RunMode::kHeadless),
               .misplaced = "--quiet goes with --headless"},
    // The cost line is in the state log either way; this shows it too.
    OptionSpec{.name = "--verbose",
               .help = "with --headless: also each cycle's cost line (bytes, 304s, kept connections)",
               .read = [](CommandLine& line, ArgumentCursor&) { line.verbose = true; },
               .given = [](const CommandLine& line) { return line.verbose; },
               .modes = bit(RunMode::kHeadless),
               .misplaced = "--verbose goes with --headless"},
    // --format text is what a line without the option gets.
    OptionSpec{.name = "--format",
               .argument = "text|jsonl",
               .help = "with --headless: a text line or a JSON object per hit",
               .read = readFormat,
               .given = [](const CommandLine& line) { return line.format != HitFormat::kText; },
               .modes = bit(RunMode::kHeadless),
               .misplaced = kHeadlessOnly}};

// readSince rejects a missing date and any word not shaped as YYYY-MM-DD.
constexpr std::array kDigestOptions = {
    OptionSpec{.name = "--since",
               .argument = "YYYY-MM-DD",
               .help = "with --digest: only hits from that day on",
               .read = readSince,
               .given = [](const CommandLine& line) { return !line.since.empty(); },
               .modes = bit(RunMode::kDigest),
               .misplaced = "--since goes with --digest"}};

// Shown after the scan's pages, not on a line of its own.
constexpr std::array kScanOptions = {
    OptionSpec{.name = "--members", .argument = "FILE", .read = readMembers, .modes = bit(RunMode::kScan)}};

// The table's order is the help's order. Row 0 must be the window, because checkCombination checks
// it last by index. The two scan rows share kScanOptions and differ only in the site they pick.
constexpr std::array kModes = {
    ModeSpec{.mode = RunMode::kWindow, .help = "open the window", .options = kWindowOptions},
    ModeSpec{.mode = RunMode::kHeadless,
             .option = "--headless",
             .help = "poll without a window; print each new hit on standard output",
             .options = kHeadlessOptions},
    ModeSpec{.mode = RunMode::kServeDemo,
             .option = "--serve-demo",
             .argument = "[PORT]",
             .help = "run the demo spot feed alone and print its address",
             .read = readServePort},
    ModeSpec{.mode = RunMode::kShowSettings,
             .option = "--show-settings",
             .help = "print the settings the program would apply, and exit"},
    ModeSpec{.mode = RunMode::kDigest,
             .option = "--digest",
             .help = "print each member spotted, from the log of hits",
             .options = kDigestOptions},
    ModeSpec{.mode = RunMode::kScan,
             .option = "--scan-first",
             .argument = "PAGE...",
             .help = "scan saved first-site pages as cycles would",
             .read = [](CommandLine& line, ArgumentCursor&) { line.scan.firstSite = true; },
             .options = kScanOptions},
    ModeSpec{.mode = RunMode::kScan,
             .option = "--scan-second",
             .argument = "PAGE...",
             .help = "scan saved second-site pages as cycles would",
             .read = [](CommandLine& line, ArgumentCursor&) { line.scan.firstSite = false; },
             .options = kScanOptions},
    ModeSpec{.mode = RunMode::kTune,
             .option = "--tune",
             .argument = "FREQ_KHZ [MODE]",
             .help = "tune the radio of [Rig] to a frequency (and CW, SSB, FT8...), and exit",
             .read = readTune},
    ModeSpec{.mode = RunMode::kVersion, .option = "--version", .help = "print the version"},
    ModeSpec{.mode = RunMode::kHelp, .option = "--help", .alias = "-h", .help = "print this help"}};

// --help is read before anything else of its place on the line.
static_assert(kModes.back().mode == RunMode::kHelp);

// The window row has no option, so no word ever names it. The alias is only compared when there is
// one, as for --help's -h.
bool names(const ModeSpec& mode, const std::string& arg) {
  return !mode.option.empty() && (arg == mode.option || (!mode.alias.empty() && arg == mode.alias));
}

// A mode chosen twice is an error; the window is what runs when none is.
void choose(CommandLine& line, const ModeSpec& mode, ArgumentCursor& cursor) {
  // The window is the default, so the first mode given simply replaces it. Repeating the same mode
  // is allowed, and its reader runs again: a second --tune overrides the first. A different second
  // mode is an error.
  if (line.mode != RunMode::kWindow && line.mode != mode.mode) {
    line.error = cursor.current() + " cannot be combined with the other mode given";
    return;
  }
  line.mode = mode.mode;
  if (mode.read != nullptr) {
    mode.read(line, cursor);
  }
}

// One option of the modes other than the scan command's, with its argument
// where it takes one.
void readOption(CommandLine& line, ArgumentCursor& cursor) {
  // The scan rows are skipped because a line holding a scan option never reaches this reader. The
  // first row whose option or sub-option matches the word wins.
  const std::string& arg = cursor.current();
  for (const ModeSpec& mode : kModes) {
    if (mode.mode == RunMode::kScan) {
      continue;
    }
    if (names(mode, arg)) {
      choose(line, mode, cursor);
      return;
    }
    for (const OptionSpec& option : mode.options) {
      if (arg == option.name) {
        option.read(line, cursor);
        return;
      }
    }
  }
  line.error = "unknown option " + arg;
}

// Options that only mean something for some modes. The window's own come
// last, as they go with another mode too.
void checkCombination(CommandLine& line) {
  // The lambda reports only the first given option, in table order, whose mode bits lack the
  // chosen mode. For example, "--once" alone: the mode is kWindow (bit 1), --once allows bit 2
  // only, so the masked value is 0 and the error is set.
  const auto misplaced = [&line](const ModeSpec& mode) {
    for (const OptionSpec& option : mode.options) {
      if (option.given != nullptr && option.given(line) && (option.modes & bit(line.mode)) == 0) {
        line.error = option.misplaced;
        return true;
      }
    }
    return false;
  };
  // Rows from 1 onward are checked first, with row 0, the window's, checked last. That order makes
  // a misplaced headless option report its own message before --demo's.
  for (std::size_t i = 1; i < kModes.size(); ++i) {
    if (misplaced(kModes[i])) {
      return;
    }
  }
  misplaced(kModes[0]);
}

// Labels short enough get spaces up to column 26. "--since YYYY-MM-DD" is 18 characters, so 18 + 2
// + 1 = 21 < 26 and 6 spaces follow it. A label of 23 characters or more is put alone on its line,
// and the help goes under it at column 26.
std::string padded(std::string label, std::string_view help) {
  std::string line(kIndent, ' ');
  if (label.size() + kIndent + 1 < kHelpColumn) {
    line += label + std::string(kHelpColumn - kIndent - label.size(), ' ');
  } else {
    line += label + '\n' + std::string(kHelpColumn, ' ');
  }
  return line + std::string(help) + '\n';
}

std::string withArgument(std::string_view name, std::string_view argument) {
  return argument.empty() ? std::string(name) : std::string(name) + ' ' + std::string(argument);
}

// How a mode is written in the help: its option and argument, and the
// options shown with it.
std::string modeLabel(const ModeSpec& mode) {
  // Only the window row has no option.
  if (mode.option.empty()) {
    return "(no option)";
  }
  std::string label = withArgument(mode.option, mode.argument);
  // Options without help are shown inline, giving "--scan-first PAGE... --members FILE".
  for (const OptionSpec& option : mode.options) {
    if (option.help.empty()) {
      label += ' ' + withArgument(option.name, option.argument);
    }
  }
  return label;
}

}  // namespace

// The span points into the constant table, so it stays valid for the whole run.
std::span<const ModeSpec> modeTable() {
  return kModes;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  // Any scan option anywhere hands the whole line to the scan reader. Nothing else is parsed here
  // then.
  if (isScanCommand(args)) {
    return readScanCommand(args);
  }
  CommandLine line;
  // Readers move cursor.at past the arguments they take, and ++ then moves to the next unread
  // word. The loop stops at the first error.
  for (ArgumentCursor cursor{args}; cursor.at < args.size() && line.error.empty(); ++cursor.at) {
    // --help met before any error wins at once and skips the combination check. Options read
    // before it stay in the line.
    if (names(kModes.back(), cursor.current())) {
      line.mode = RunMode::kHelp;
      return line;
    }
    readOption(line, cursor);
  }
  // The combination check runs only on a line that read without error.
  if (line.error.empty()) {
    checkCombination(line);
  }
  return line;
}

bool isScanCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    for (const ModeSpec& mode : kModes) {
      if (mode.mode == RunMode::kScan && names(mode, arg)) {
        return true;
      }
    }
  }
  return false;
}

namespace {

// One argument of a scan command; false when it spoils the command.
bool readScanArgument(CommandLine& line, ArgumentCursor& cursor, bool& modeSeen, bool& membersSeen) {
  // The scan rows are the only ones looked at here. Any other option, headless ones too, ends as
  // "unknown option".
  const std::string& arg = cursor.current();
  for (const ModeSpec& mode : kModes) {
    if (mode.mode != RunMode::kScan) {
      continue;
    }
    if (names(mode, arg)) {
      if (modeSeen) {
        line.error = "give --scan-first or --scan-second once";
        return false;
      }
      modeSeen = true;
      mode.read(line, cursor);
      return true;
    }
    for (const OptionSpec& option : mode.options) {
      if (arg == option.name) {
        // Reporting a --members that comes last here also guarantees that readMembers finds its
        // file name.
        if (membersSeen || cursor.at + 1 == cursor.args.size()) {
          line.error = "give --members FILE once";
          return false;
        }
        membersSeen = true;
        option.read(line, cursor);
        return true;
      }
    }
  }
  // Any word not starting with "--" is a page, kept in the order given.
  if (arg.starts_with("--")) {
    line.error = "unknown option " + arg;
    return false;
  }
  line.scan.pages.push_back(arg);
  return true;
}

}  // namespace

CommandLine readScanCommand(const std::vector<std::string>& args) {
  CommandLine line;
  // The mode is set before reading, so even an error line makes usageAfterError print the scan
  // usage.
  line.mode = RunMode::kScan;
  bool modeSeen = false;
  bool membersSeen = false;
  for (ArgumentCursor cursor{args}; cursor.at < args.size(); ++cursor.at) {
    if (!readScanArgument(line, cursor, modeSeen, membersSeen)) {
      return line;
    }
  }
  // The checks run in order, so only the first missing piece is reported: mode, then member file,
  // then pages.
  if (!modeSeen) {
    line.error = "give --scan-first or --scan-second";
  } else if (!membersSeen) {
    line.error = "give the member file with --members FILE";
  } else if (line.scan.pages.empty()) {
    line.error = "give at least one page file";
  }
  return line;
}

std::string usageText() {
  std::string text =
      "usage: spotsieve [OPTION]...\n"
      "Shows the DX-cluster spots of the club's members, in a window or without one.\n"
      "\n";
  // Each mode's line comes first. Its options that have help text follow, each on a line of its
  // own.
  for (const ModeSpec& mode : kModes) {
    text += padded(modeLabel(mode), mode.help);
    for (const OptionSpec& option : mode.options) {
      if (!option.help.empty()) {
        text += padded(withArgument(option.name, option.argument), option.help);
      }
    }
  }
  return text;
}

std::string usageAfterError(const CommandLine& line) {
  // An error line outside the scan command gets the whole help.
  if (line.mode != RunMode::kScan) {
    return usageText();
  }
  std::string text;
  for (const ModeSpec& mode : kModes) {
    if (mode.mode == RunMode::kScan) {
      // The continuation prefix is seven spaces, the length of "usage: ", so both scan lines
      // align.
      text += (text.empty() ? "usage: " : "       ") + std::string("spotsieve ") + modeLabel(mode) + '\n';
    }
  }
  return text;
}

}  // namespace spotsieve
