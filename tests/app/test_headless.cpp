// SPDX-License-Identifier: GPL-3.0-or-later
// The headless front end against a real local server through libcurl:
// the hit lines in both formats, and the exit status of --once for a good
// cycle, for sites that fail and for a missing member file; what standard
// error and the state log say, with and without --quiet and --no-sound.
// Also the command line and the settings report.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "app/ShowSettings.h"
#include "base/EventLoop.h"
#include "base/StateLog.h"
#include "fakes/FixedClock.h"
#include "fakes/RecordingSoundOutput.h"
#include "fakes/ScopedEnv.h"
#include "fakes/SpotPages.h"
#include "fakes/SpotSite.h"
#include "fakes/TempDir.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {
namespace {

using test::at;
using test::TempDir;

const std::vector<Spot> kSpots = {{"OK1ABC", at(9, 30)},
                                  {"W1AW", at(9, 29)},
                                  {"DL/OK2DEF", at(9, 28), "7010.0", "G4XYZ", "say \"hi\", QRV"}};

// One headless run's world: a site serving member spots, the member file,
// and the streams the run writes to.
struct HeadlessRun {
  HeadlessRun() : hosts{site.host(), site.host(), site.host()} {
    site.serve("/html/last.html", firstSitePage(kSpots));
    site.serve("/top_250_ALL.html", secondSitePage(kSpots));
    layout.eddig = dir.write("club.dip", "1;OK1ABC;Jan\n2;OK2DEF;Eva\n");
    layout.chbeep = true;
  }
  int run(HitFormat format = HitFormat::kText) {
    HeadlessServices services{.http = http,
                              .sound = sound,
                              .clock = clock,
                              .out = *output,
                              .err = err,
                              .loop = loop,
                              .stop = stop,
                              .config = RunConfig{.settingsPath = settingsPath,
                                                  .hosts = hosts,
                                                  .hitsLogPath = hitsLogPath,
                                                  .stateLogPath = stateLogPath,
                                                  .layout = layout,
                                                  .diagnosticLogPath = dir.file("diagnostika.txt"),
                                                  .sound = playsSound,
                                                  .format = format,
                                                  .once = true,
                                                  .quiet = quiet,
                                                  .verbose = verbose}};
    return runHeadless(services);
  }

  TempDir dir;
  test::SpotSite site;
  CurlGlobal curl;
  CurlHttpClient http;
  test::RecordingSoundOutput sound;
  test::FixedClock clock{1765532700};  // 2025-12-12T09:45:00Z
  std::ostringstream out;
  std::ostream* output = &out;  // where the hits go
  std::ostringstream err;
  EventLoop loop;
  std::atomic<bool> stop{false};
  FormValues layout;
  SiteHosts hosts;
  std::string settingsPath;  // none by default
  std::string hitsLogPath;   // none by default
  std::string stateLogPath;  // none by default: its lines are only echoed
  bool playsSound = true;
  bool quiet = false;
  bool verbose = false;
};

class HeadlessTest : public ::testing::Test, public HeadlessRun {};

TEST_F(HeadlessTest, OncePrintsEachNewHitAndSucceeds) {
  EXPECT_EQ(run(), 0);
  const std::string first = firstSiteLineText(kSpots[0]);
  EXPECT_EQ(out.str(),
            "2025-12-12T09:45:00Z first " + firstSiteLineText(kSpots[0]) + "\n2025-12-12T09:45:00Z first " +
                firstSiteLineText(kSpots[2]) +
                "\n2025-12-12T09:45:00Z second "
                "DL1XX        14025.0 OK1ABC         CW                               12 Jan 09:30\n"
                "2025-12-12T09:45:00Z second "
                "G4XYZ         7010.0 OK2DEF         say \"hi\", QRV                    12 Jan 09:28\n");
  EXPECT_EQ(sound.beeps(), 4 * 3);
  // One line for the cycle, none for its steps.
  EXPECT_NE(
      err.str().find("2025-12-12T09:45:00Z cycle: first 4 listed, 2 new; second 2 listed, 2 new; 4 hits\n"),
      std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find("status: "), std::string::npos) << err.str();
}

// The member file the settings name is the one loaded, once, with the
// number of members in the state log's line on standard error and no false
// "not loaded" before it.
TEST_F(HeadlessTest, TheStoredMemberFileIsLoadedOnceAndItsMembersCounted) {
  const std::string members = dir.write("plain.dip", "# ROZ\nOK1ABC\nOK2DEF\nOK3GHI\n");
  settingsPath = dir.write("spotsieve.ini", "[Form]\neddig=" + members + "\n");
  EXPECT_EQ(run(), 0);
  EXPECT_NE(err.str().find("2025-12-12T09:45:00Z member file " + members + ": 3 members read\n"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find("Není nahrán"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find(" first "), std::string::npos);
}

TEST_F(HeadlessTest, JsonLinesCarryTheMatchedCallsignAndTheSpotsFields) {
  EXPECT_EQ(run(HitFormat::kJsonLines), 0);
  std::istringstream lines(out.str());
  std::vector<nlohmann::json> hits;
  for (std::string line; std::getline(lines, line);) {
    hits.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[1]["call"], "OK2DEF");  // written DL/OK2DEF on the page
  EXPECT_EQ(hits[1]["site"], "first");
  EXPECT_EQ(hits[3]["row"].get<std::string>().find("say \"hi\", QRV"), 36u);  // the comment's column
  EXPECT_EQ(hits[3]["time"], "2025-12-12T09:45:00Z");
  for (const nlohmann::json& hit : hits) {
    SCOPED_TRACE(hit.dump());
    for (const char* key :
         {"time", "site", "call", "row", "spot_time", "spotter", "comment", "band", "mode"}) {
      EXPECT_TRUE(hit.at(key).is_string()) << key;
    }
    EXPECT_TRUE(hit.at("freq_khz").is_number());
  }
  // The same spot from each site, its fields alike whichever site gave it.
  for (const nlohmann::json& hit : {hits[1], hits[3]}) {
    EXPECT_EQ(hit["spot_time"], "2025-01-12T09:28:00Z");
    EXPECT_EQ(hit["freq_khz"], 7010.0);
    EXPECT_EQ(hit["spotter"], "G4XYZ");
    EXPECT_EQ(hit["comment"], "say \"hi\", QRV");
    EXPECT_EQ(hit["band"], "40m");
    EXPECT_EQ(hit["mode"], "CW");
  }
  EXPECT_EQ(hits[0]["mode"], "CW");
  EXPECT_EQ(hits[0]["freq_khz"], 14025.0);
}

TEST_F(HeadlessTest, OnceFailsWhenAChosenSiteFails) {
  struct Case {
    const char* name;
    std::function<void(HeadlessRun&)> arrange;
    const char* reason;  // on standard error
  };
  const Case cases[] = {
      {"refused",
       [](HeadlessRun& t) {
         t.hosts = {"127.0.0.1:1", "127.0.0.1:1", "127.0.0.1:1"};
       },
       " cycle: first failed ("},
      {"404", [](HeadlessRun& t) { t.site.remove("/html/last.html"); },
       " cycle: first failed (server odpov\u011bd\u011bl HTTP 404); second 2 listed, 2 new; 2 hits\n"},
      {"no table", [](HeadlessRun& t) { t.site.serve("/top_250_ALL.html", "<html>maintenance</html>"); },
       "; second failed ("},
      // The health watch counts it as unreadable; --once agrees.
      {"no spot line on the first site",
       [](HeadlessRun& t) { t.site.serve("/html/last.html", "<html><pre>maintenance</pre></html>"); },
       " cycle: first failed ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRun t;
    c.arrange(t);
    EXPECT_EQ(t.run(), 1);
    EXPECT_NE(t.err.str().find(c.reason), std::string::npos) << t.err.str();
  }
  // A site that is not chosen cannot fail.
  HeadlessRun t;
  t.site.remove("/html/last.html");
  t.layout.kterycluster = 2;
  EXPECT_EQ(t.run(), 0);
}

// ------------------------------------------------------- standard error

// A run whose first site fails and whose log of hits cannot be written,
// with the user's state log where the environment says.
struct TroubledRun : HeadlessRun {
  TroubledRun() {
    site.remove("/html/last.html");
    hitsLogPath = dir.file("data/hits.csv");
    // Tests run as root, whom file modes do not stop; a folder in the
    // file's place does.
    std::filesystem::create_directories(hitsLogPath);
    stateLogPath = spotsieve::stateLogPath();
  }
  [[nodiscard]] std::vector<std::string> errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err.str());
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    return lines;
  }
  const test::ScopedEnv state{"XDG_STATE_HOME", dir.file("state")};
  const std::string members = layout.eddig;
  const std::string memberLine = "2025-12-12T09:45:00Z member file " + members + ": 2 members read";
  const std::string siteLine =
      "2025-12-12T09:45:00Z first site: server odpov\u011bd\u011bl HTTP 404 (http://" + site.host() +
      "/html/last.html)";
  const std::string hitsLine = "2025-12-12T09:45:00Z the log of hits cannot be written to " +
                               dir.file("data/hits.csv") + ": Is a directory";
  // Both sites are on one server: the second fetch goes over the connection
  // the first one's 404 left open.
  const std::regex costLine{
      "2025-12-12T09:45:00Z cost: [0-9]+ bytes; first site failed, [0-9]+ bytes, new connection; "
      "second site new page, [0-9]+ bytes, kept connection"};
  // The state log: its lines before the cycle's cost line, which must be last.
  [[nodiscard]] std::string stateLogBeforeCost() const {
    std::string text = TempDir::read(stateLogPath);
    const std::size_t last = text.rfind('\n', text.size() - 2);
    const std::string cost = text.substr(last + 1, text.size() - last - 2);
    EXPECT_TRUE(std::regex_match(cost, costLine)) << cost;
    return text.substr(0, last + 1);
  }
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(HeadlessStateLogTest, TheRunsStateLinesGoToTheStateLogAndToStandardError) {
  TroubledRun t;
  EXPECT_EQ(t.stateLogPath, t.dir.file("state") + "/spotsieve/spotsieve.log");
  EXPECT_EQ(t.run(), 1);
  EXPECT_EQ(t.stateLogBeforeCost(), t.memberLine + "\n" + t.siteLine + "\n" + t.hitsLine + "\n");

  const std::vector<std::string> lines = t.errLines();
  for (const std::string& line : {t.memberLine, t.siteLine, t.hitsLine}) {
    EXPECT_TRUE(has(lines, line)) << line << "\n" << t.err.str();
  }
  EXPECT_TRUE(has(lines,
                  "2025-12-12T09:45:00Z cycle: first failed (server odpov\u011bd\u011bl HTTP 404); "
                  "second 2 listed, 2 new; 2 hits"))
      << t.err.str();
  // The hits still reach standard output.
  EXPECT_NE(t.out.str().find(" second "), std::string::npos);
  // The cost line is for --verbose.
  EXPECT_EQ(t.err.str().find(" cost: "), std::string::npos) << t.err.str();
}

TEST(HeadlessStateLogTest, VerboseAddsTheCostOfEachCycle) {
  TroubledRun t;
  t.verbose = true;
  EXPECT_EQ(t.run(), 1);
  const std::vector<std::string> lines = t.errLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&t](const std::string& line) { return std::regex_match(line, t.costLine); }),
            1)
      << t.err.str();
  EXPECT_TRUE(has(lines, t.memberLine)) << t.err.str();
}

TEST(HeadlessStateLogTest, QuietLeavesTheProblemsOnly) {
  TroubledRun t;
  t.quiet = true;
  EXPECT_EQ(t.run(), 1);
  // Not the member count, not the cycle's line.
  EXPECT_EQ(t.errLines(), (std::vector<std::string>{t.siteLine, t.hitsLine})) << t.err.str();
  // The state log keeps every line all the same.
  EXPECT_EQ(t.stateLogBeforeCost(), t.memberLine + "\n" + t.siteLine + "\n" + t.hitsLine + "\n");
  EXPECT_NE(t.out.str().find(" second "), std::string::npos);
}

// With --no-sound no alert is played, so nothing is said of alerts: not
// that one plays, not that the WAV file cannot be opened.
TEST(HeadlessStderrTest, NothingAboutAlertsWithoutSound) {
  const auto errOf = [](bool sound) {
    HeadlessRun t;
    t.playsSound = sound;
    t.layout.chzvuk = true;
    t.layout.edwav = t.dir.file("missing.wav");
    EXPECT_EQ(t.run(), 0);
    return t.err.str();
  };
  const std::string withSound = errOf(true);
  EXPECT_NE(withSound.find(" sound: "), std::string::npos) << withSound;
  const std::string without = errOf(false);
  for (const char* word : {"sound", "zvuk", "Zvuk", "alert", "signalizace"}) {
    EXPECT_EQ(without.find(word), std::string::npos) << word << "\n" << without;
  }
  EXPECT_NE(without.find(" cycle: "), std::string::npos) << without;
}

// Hits that cannot be written have nowhere to go: the run ends and says why.
TEST_F(HeadlessTest, HitsThatCannotBeWrittenEndTheRunWithAMessage) {
  std::ofstream full("/dev/full");
  ASSERT_TRUE(full.is_open());
  output = &full;
  EXPECT_EQ(run(), 2);
  EXPECT_NE(err.str().find("spotsieve: cannot write the hits to standard output: No space left on device"),
            std::string::npos)
      << err.str();
}

// spotsieve --headless --demo | head -1: once the reader has gone, the
// next write ends the program, quietly and with status 0.
TEST(HeadlessProgramTest, ARunIntoAClosedPipeEnds) {
  const std::string binary = SPOTSIEVE_BINARY;
  if (binary.empty()) {
    GTEST_SKIP() << "the program is not built (SPOTSIEVE_BUILD_APP=OFF)";
  }
  const TempDir dir;
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ::close(ends[0]);  // nobody will ever read
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const std::string errors = dir.file("err");
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // The diagnostic log goes to the working folder, the test's own.
  posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
  const std::string home = "HOME=" + dir.path().string();
  std::vector<std::string> args = {binary, "--headless", "--demo", "--no-sound"};
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  std::string homeVariable = home;
  std::string xdgData = "XDG_DATA_HOME=" + dir.path().string();
  std::string xdgConfig = "XDG_CONFIG_HOME=" + dir.path().string();
  std::string xdgState = "XDG_STATE_HOME=" + dir.file("state");
  char* env[] = {homeVariable.data(), xdgData.data(), xdgConfig.data(), xdgState.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), env), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);

  // A guard against a run that never ends, not a measure of time.
  int status = 0;
  pid_t waited = 0;
  for (int tries = 0; tries < 600 && (waited = ::waitpid(child, &status, WNOHANG)) == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (waited == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "still running a minute after its first hits";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << TempDir::read(errors);
  // A demo leaves the user's state log alone.
  EXPECT_FALSE(std::filesystem::exists(dir.file("state"))) << TempDir::read(errors);
}

TEST_F(HeadlessTest, AMemberFileThatCannotBeLoadedIsAUsageError) {
  layout.eddig = dir.file("missing.dip");
  EXPECT_EQ(run(), 2);
  EXPECT_NE(err.str().find("cannot load the member file " + dir.file("missing.dip")), std::string::npos);
  EXPECT_TRUE(site.requests().empty());
}

// ------------------------------------------------------------ command line

TEST(CommandLineTest, OptionsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    RunMode mode;
    bool error;
  };
  const Case cases[] = {
      {{}, RunMode::kWindow, false},
      {{"--demo"}, RunMode::kWindow, false},
      {{"--headless", "--demo", "--once", "--no-sound", "--format", "jsonl"}, RunMode::kHeadless, false},
      {{"--serve-demo"}, RunMode::kServeDemo, false},
      {{"--serve-demo", "8080"}, RunMode::kServeDemo, false},
      {{"--show-settings"}, RunMode::kShowSettings, false},
      {{"--digest", "--since", "2026-12-01"}, RunMode::kDigest, false},
      {{"--version"}, RunMode::kVersion, false},
      {{"--headless", "--help"}, RunMode::kHelp, false},
      {{"--scan-first", "a.html", "--members", "m.dip"}, RunMode::kScan, false},
      {{"--bogus"}, RunMode::kWindow, true},
      {{"--headless", "--format"}, RunMode::kHeadless, true},
      {{"--headless", "--format", "xml"}, RunMode::kHeadless, true},
      {{"--serve-demo", "99999"}, RunMode::kServeDemo, true},
      {{"--once"}, RunMode::kWindow, true},
      {{"--digest", "--since"}, RunMode::kDigest, true},
      {{"--headless", "--show-settings"}, RunMode::kHeadless, true},
      {{"--show-settings", "--demo"}, RunMode::kShowSettings, true},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& arg : c.args) {
      joined += arg + " ";
    }
    SCOPED_TRACE(joined);
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.error.empty(), !c.error) << line.error;
    if (!c.error) {
      EXPECT_EQ(line.mode, c.mode);
    }
  }
  EXPECT_EQ(parseCommandLine({"--serve-demo", "8080"}).port, 8080);
  EXPECT_EQ(parseCommandLine({"--headless", "--format", "jsonl"}).format, HitFormat::kJsonLines);
}

// --------------------------------------------------------- settings report

TEST(ShowSettingsTest, TheValuesTheProgramWouldApply) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::vector<std::string> lines;  // expected among the output
  };
  const Case cases[] = {
      {"no file",
       std::nullopt,
       {"exists=0", "kterycluster=0", "chzvuk=1", "chbeep=1", "panelopak=0", "eddig=dig.dip",
        "edwav=zvuk.wav", "tb1=15", "rgkolpa=0", "rgpasmo=0", "rgkolikspotu=1", "jazyk=0", "pauza=1",
        "sites.first=dxcluster.kolpa.example", "url.first=http://dxcluster.kolpa.example/html/last.html",
        "url.second=http://dx.ham-radio.example/top_250_ALL.html"}},
      {"hexadecimal and out of range",
       "[Form]\nkterycluster=0x2\ntb1=99\nrgkolikspotu=0\nchzvuk=5\njazyk=-4\n",
       {"exists=1", "kterycluster=2", "tb1=24", "rgkolikspotu=0", "chzvuk=1", "jazyk=0"}},
      {"sites and bands",
       "[Sites]\nfirst=127.0.0.1:8080\nsecond=b.test\nsecond_start=c.test\n[Form]\nrgkolpa=1\nrgpasmo="
       "3\nrgkolikspotu=0\n",
       {"sites.first=127.0.0.1:8080", "sites.second=b.test", "sites.second_start=c.test",
        "url.first=http://127.0.0.1:8080/html/cw.html",
        // The spot count is applied after the band: the band's URL still
        // names 250 spots.
        "url.second=http://b.test/top_250_1.8_MHz.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("spotsieve.ini");
    if (c.file) {
      dir.write("spotsieve.ini", *c.file);
    }
    std::ostringstream out;
    showSettings(path, out);
    const std::string report = out.str();
    EXPECT_EQ(report.find("file=" + path + "\nexists="), 0u) << report;
    for (const std::string& line : c.lines) {
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << line << "\n" << report;
    }
  }
}

}  // namespace
}  // namespace spotsieve
