// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the help written from the table of modes, every mode
// reached by its option, the exact error of each bad command line (the
// first one found when there are several), and the configuration a run is
// built with.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoRun.h"
#include "app/RunConfig.h"
#include "fakes/ScopedEnv.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::ScopedEnv;
using test::TempDir;

// The whole help is compared as one string, so any change to a mode's wording, order or spacing in
// the table shows here. Each description starts at the same column, and the two scan forms, too
// long for that column, put their description on the next line.
TEST(CommandLineTest, TheHelpListsEveryModeAndOption) {
  EXPECT_EQ(usageText(),
            "usage: spotsieve [OPTION]...\n"
            "Shows the DX-cluster spots of the club's members, in a window or without one.\n"
            "\n"
            "  (no option)             open the window\n"
            "  --demo                  poll the built-in demo spot feed with the demo member file\n"
            "  --headless              poll without a window; print each new hit on standard output\n"
            "  --once                  with --headless: one cycle, then exit (0 ok, 1 a site failed)\n"
            "  --no-sound              with --headless: play no alerts\n"
            "  --quiet                 with --headless: no line per cycle on standard error, only errors and "
            "site changes\n"
            "  --verbose               with --headless: also each cycle's cost line (bytes, 304s, kept "
            "connections)\n"
            "  --format text|jsonl     with --headless: a text line or a JSON object per hit\n"
            "  --serve-demo [PORT]     run the demo spot feed alone and print its address\n"
            "  --show-settings         print the settings the program would apply, and exit\n"
            "  --digest                print each member spotted, from the log of hits\n"
            "  --since YYYY-MM-DD      with --digest: only hits from that day on\n"
            "  --scan-first PAGE... --members FILE\n"
            "                          scan saved first-site pages as cycles would\n"
            "  --scan-second PAGE... --members FILE\n"
            "                          scan saved second-site pages as cycles would\n"
            "  --tune FREQ_KHZ [MODE]  tune the radio of [Rig] to a frequency (and CW, SSB, FT8...), "
            "and exit\n"
            "  --version               print the version\n"
            "  --help                  print this help\n");
}

// When a scan command line fails, only the two scan forms of the usage follow the error. Any other
// bad line, such as --bogus below, is followed by the whole help.
TEST(CommandLineTest, AScanCommandsErrorIsFollowedByItsOwnUsage) {
  const CommandLine line = parseCommandLine({"--scan-second", "--members", "m.dip"});
  // The mode is already kScan although the line is rejected; usageAfterError uses that mode to
  // choose the short scan usage.
  EXPECT_EQ(line.mode, RunMode::kScan);
  EXPECT_EQ(line.error, "give at least one page file");
  EXPECT_EQ(usageAfterError(line),
            "usage: spotsieve --scan-first PAGE... --members FILE\n"
            "       spotsieve --scan-second PAGE... --members FILE\n");
  EXPECT_EQ(usageAfterError(parseCommandLine({"--bogus"})), usageText());
}

// Each option of the table, given alone, must select its own mode. The row with no option (the
// window) is skipped, and so is the scan mode, because it also needs pages and a member file.
TEST(CommandLineTest, EveryModeOfTheTableIsChosenByItsOption) {
  for (const ModeSpec& mode : modeTable()) {
    if (mode.option.empty() || mode.mode == RunMode::kScan) {
      continue;
    }
    SCOPED_TRACE(std::string(mode.option));
    EXPECT_EQ(parseCommandLine({std::string(mode.option)}).mode, mode.mode);
  }
  // The short -h is accepted besides the --help of the table.
  EXPECT_EQ(parseCommandLine({"-h"}).mode, RunMode::kHelp);
  // Pages may stand before and after the scan option and are kept in the order given.
  // --scan-second leaves firstSite false.
  const CommandLine scan = parseCommandLine({"b.html", "--scan-second", "a.html", "--members", "m.dip"});
  EXPECT_EQ(scan.error, "");
  EXPECT_FALSE(scan.scan.firstSite);
  EXPECT_EQ(scan.scan.pages, (std::vector<std::string>{"b.html", "a.html"}));
  EXPECT_EQ(scan.scan.members, "m.dip");
}

// One rejected command line: the name becomes the test's name, args holds the arguments without
// the program name, and error holds the exact message expected.
struct BadLine {
  const char* name;
  std::vector<std::string> args;
  std::string error;
};

// gtest prints a failing parameter with this function, so a failure shows the case's name instead
// of the struct's bytes.
void PrintTo(const BadLine& line, std::ostream* out) {
  *out << line.name;
}

class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLineTest, NamesTheCulprit) {
  EXPECT_EQ(parseCommandLine(GetParam().args).error, GetParam().error);
}

// Together the cases fix the order in which checks run. An unknown option wins over a later
// --help. A mode conflict is reported by the option that came second. An option taking a value
// consumes the next argument even when it looks like an option, as with "--format --help". The
// headless-only options are reported before --since, and --since before --demo. --members outside
// a scan is simply unknown.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLineTest,
    ::testing::Values(
        BadLine{"unknown", {"--bogus"}, "unknown option --bogus"},
        BadLine{"short_option", {"-x"}, "unknown option -x"},
        BadLine{"scan_option_alone", {"--members", "m.dip"}, "unknown option --members"},
        BadLine{"error_before_help", {"--bogus", "--help"}, "unknown option --bogus"},
        BadLine{"format_missing", {"--headless", "--format"}, "--format needs text or jsonl"},
        BadLine{"format_wrong", {"--headless", "--format", "xml"}, "--format takes text or jsonl, not xml"},
        BadLine{"format_takes_an_option", {"--format", "--help"}, "--format takes text or jsonl, not --help"},
        BadLine{"port_too_high",
                {"--serve-demo", "99999"},
                "--serve-demo takes a port from 1 to 65535, not 99999"},
        BadLine{
            "port_no_number", {"--serve-demo", "abc"}, "--serve-demo takes a port from 1 to 65535, not abc"},
        BadLine{"since_missing", {"--digest", "--since"}, "--since needs a date as YYYY-MM-DD"},
        BadLine{"since_no_date", {"--digest", "--since", "2026-1-01"}, "--since needs a date as YYYY-MM-DD"},
        BadLine{"two_modes",
                {"--headless", "--show-settings"},
                "--show-settings cannot be combined with the other mode given"},
        BadLine{"two_modes_with_port",
                {"--headless", "--serve-demo", "80"},
                "--serve-demo cannot be combined with the other mode given"},
        BadLine{"once_without_headless", {"--once"}, "--once, --no-sound and --format go with --headless"},
        BadLine{"jsonl_without_headless",
                {"--format", "jsonl"},
                "--once, --no-sound and --format go with --headless"},
        BadLine{"quiet_with_the_window", {"--demo", "--quiet"}, "--quiet goes with --headless"},
        BadLine{"verbose_with_digest", {"--digest", "--verbose"}, "--verbose goes with --headless"},
        BadLine{"since_without_digest", {"--since", "2026-01-01"}, "--since goes with --digest"},
        BadLine{
            "demo_with_settings", {"--show-settings", "--demo"}, "--demo goes with the window or --headless"},
        BadLine{"headless_options_told_first",
                {"--digest", "--demo", "--once"},
                "--once, --no-sound and --format go with --headless"},
        BadLine{"since_told_before_demo",
                {"--version", "--demo", "--since", "2026-01-01"},
                "--since goes with --digest"},
        BadLine{"scan_twice",
                {"--scan-first", "--scan-second", "a", "--members", "m"},
                "give --scan-first or --scan-second once"},
        BadLine{"scan_members_twice",
                {"--scan-first", "a", "--members", "m", "--members", "n"},
                "give --members FILE once"},
        BadLine{
            "scan_unknown", {"--scan-first", "a", "--members", "m", "--verbose"}, "unknown option --verbose"},
        BadLine{"scan_without_members", {"--scan-first", "a"}, "give the member file with --members FILE"}),
    [](const ::testing::TestParamInfo<BadLine>& param) { return std::string(param.param.name); });

// The three XDG variables point into a temporary directory. The settings, the hits log and the
// state log must then each land in a spotsieve folder under their own variable.
TEST(RunConfigTest, AUsersRunKeepsItsSettingsAndHitsWhereTheEnvironmentSays) {
  const TempDir dir;
  const ScopedEnv config("XDG_CONFIG_HOME", dir.file("config"));
  const ScopedEnv data("XDG_DATA_HOME", dir.file("data"));
  const ScopedEnv state("XDG_STATE_HOME", dir.file("state"));
  DemoRun demo;
  std::ostringstream err;
  // Every headless flag is given at once, --quiet and --verbose together included; both are kept,
  // and nothing is written to err.
  const auto run = makeRunConfig(
      parseCommandLine({"--headless", "--once", "--no-sound", "--format", "jsonl", "--quiet", "--verbose"}),
      demo, err);
  ASSERT_TRUE(run.has_value());
  EXPECT_FALSE(run->demo);
  EXPECT_EQ(run->settingsPath, dir.file("config") + "/spotsieve/spotsieve.ini");
  EXPECT_EQ(run->hitsLogPath, dir.file("data") + "/spotsieve/hits.csv");
  EXPECT_EQ(run->stateLogPath, dir.file("state") + "/spotsieve/spotsieve.log");
  EXPECT_TRUE(run->quiet);
  EXPECT_TRUE(run->verbose);
  // Without --demo the hosts stay the default SiteHosts and demo.feed stays null, so no demo feed
  // is set up.
  EXPECT_EQ(run->hosts, SiteHosts{});
  EXPECT_FALSE(run->sound);
  EXPECT_TRUE(run->once);
  EXPECT_EQ(run->format, HitFormat::kJsonLines);
  // demo is passed to makeRunConfig, and its feed is checked here to show that a non-demo run
  // leaves it empty.
  EXPECT_EQ(demo.feed, nullptr);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace spotsieve
