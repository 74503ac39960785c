// Parsing the command line. Options may come in any order; anything the
// program does not know, or an option without its argument, is a usage
// error that names the culprit.
#include "app/CommandLine.h"

#include <charconv>

namespace spotsieve {

namespace {

constexpr int kHighestPort = 65535;

bool readPort(const std::string& text, int& port) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size() || value < 1 || value > kHighestPort) {
    return false;
  }
  port = value;
  return true;
}

bool isDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return false;
  }
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return true;
}

// A front end chosen twice is an error; the window is what runs when none is.
bool choose(CommandLine& line, RunMode mode, const std::string& option) {
  if (line.mode != RunMode::kWindow && line.mode != mode) {
    line.error = option + " cannot be combined with the other mode given";
    return false;
  }
  line.mode = mode;
  return true;
}

}  // namespace

namespace {

// The argument of the option at i, taken (i moves on to it) when there is one.
const std::string* argumentOf(const std::vector<std::string>& args, std::size_t& i) {
  return i + 1 < args.size() ? &args[++i] : nullptr;
}

// One option, with its argument where it takes one.
void readOption(CommandLine& line, const std::vector<std::string>& args, std::size_t& i) {
  const std::string& arg = args[i];
  if (arg == "--version") {
    choose(line, RunMode::kVersion, arg);
  } else if (arg == "--demo") {
    line.demo = true;
  } else if (arg == "--headless") {
    choose(line, RunMode::kHeadless, arg);
  } else if (arg == "--once") {
    line.once = true;
  } else if (arg == "--no-sound") {
    line.noSound = true;
  } else if (arg == "--format") {
    const std::string* format = argumentOf(args, i);
    if (format == nullptr) {
      line.error = "--format needs text or jsonl";
    } else if (*format == "text" || *format == "jsonl") {
      line.format = *format == "jsonl" ? HitFormat::kJsonLines : HitFormat::kText;
    } else {
      line.error = "--format takes text or jsonl, not " + *format;
    }
  } else if (arg == "--serve-demo") {
    // The port is optional: a next word that is an option is not one.
    if (choose(line, RunMode::kServeDemo, arg) && i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      if (!readPort(args[++i], line.port)) {
        line.error = "--serve-demo takes a port from 1 to 65535, not " + args[i];
      }
    }
  } else if (arg == "--show-settings") {
    choose(line, RunMode::kShowSettings, arg);
  } else if (arg == "--digest") {
    choose(line, RunMode::kDigest, arg);
  } else if (arg == "--since") {
    const std::string* date = argumentOf(args, i);
    if (date == nullptr || !isDate(*date)) {
      line.error = "--since needs a date as YYYY-MM-DD";
    } else {
      line.since = *date;
    }
  } else {
    line.error = "unknown option " + arg;
  }
}

// Options that only mean something for one front end.
void checkCombination(CommandLine& line) {
  if ((line.once || line.noSound || line.format != HitFormat::kText) && line.mode != RunMode::kHeadless) {
    line.error = "--once, --no-sound and --format go with --headless";
  } else if (!line.since.empty() && line.mode != RunMode::kDigest) {
    line.error = "--since goes with --digest";
  } else if (line.demo && line.mode != RunMode::kWindow && line.mode != RunMode::kHeadless) {
    line.error = "--demo goes with the window or --headless";
  }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (const std::string& arg : args) {
    if (arg == "--scan-first" || arg == "--scan-second") {
      line.mode = RunMode::kScan;
      return line;
    }
  }
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      line.mode = RunMode::kHelp;
      return line;
    }
    readOption(line, args, i);
  }
  if (line.error.empty()) {
    checkCombination(line);
  }
  return line;
}

const char* usageText() {
  return "usage: spotsieve [OPTION]...\n"
         "Shows the DX-cluster spots of the club's members, in a window or without one.\n"
         "\n"
         "  (no option)             open the window\n"
         "  --demo                  poll the built-in demo spot feed with the demo member file\n"
         "  --headless              poll without a window; print each new hit on standard output\n"
         "  --once                  with --headless: one cycle, then exit (0 ok, 1 a site failed)\n"
         "  --no-sound              with --headless: play no alerts\n"
         "  --format text|jsonl     with --headless: a text line or a JSON object per hit\n"
         "  --serve-demo [PORT]     run the demo spot feed alone and print its address\n"
         "  --show-settings         print the settings the program would apply, and exit\n"
         "  --digest                print each member spotted, from the log of hits\n"
         "  --since YYYY-MM-DD      with --digest: only hits from that day on\n"
         "  --scan-first PAGE... --members FILE\n"
         "                          scan saved first-site pages as cycles would\n"
         "  --scan-second PAGE... --members FILE\n"
         "                          scan saved second-site pages as cycles would\n"
         "  --version               print the version\n"
         "  --help                  print this help\n";
}

}  // namespace spotsieve
