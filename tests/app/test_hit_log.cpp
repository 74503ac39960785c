// SPDX-License-Identifier: GPL-3.0-or-later
// The log of hits: where it lives, the CSV that real cycles leave in it, a
// row with a quote and a comma, a data folder that cannot be written, a
// write cut short by a full disk, and the setting that switches it off.
#include "app/HitLog.h"
#include "settings/OwnSettings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fakes/ProgramHarness.h"
#include "fakes/SpotPages.h"
#include "fakes/TempDir.h"
#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

using test::at;
using test::TempDir;

constexpr std::time_t kFirstCycle = 1797097685;   // 2026-12-12T17:48:05Z
constexpr std::time_t kSecondCycle = 1797097760;  // 2026-12-12T17:49:20Z

TEST(HitLogCsv, FieldsAreQuotedByRfc4180) {
  const std::pair<std::string, std::string> cases[] = {
      {"OK1ABC", "OK1ABC"},
      {"", ""},
      {"  padded  ", "  padded  "},
      {"14025.0, CW", "\"14025.0, CW\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"carriage\rreturn", "\"carriage\rreturn\""},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(csvField(text), expected);
  }
  EXPECT_EQ(utcTimeText(kFirstCycle), "2026-12-12T17:48:05Z");
}

TEST(HitLogSetting, IsOnUnlessTheProgramsSectionSaysOff) {
  EXPECT_TRUE(readOwnSettings(IniFile::parse("")).hitsLog);
  EXPECT_TRUE(readOwnSettings(IniFile::parse("[Form]\nhits_log=0\n")).hitsLog);  // another section's key
  EXPECT_FALSE(readOwnSettings(IniFile::parse("[Spotsieve]\nhits_log=0\n")).hitsLog);

  IniFile ini = IniFile::parse("[Form]\ntb1=15\n");
  ASSERT_TRUE(writeOwnSettings(ini, OwnSettings{.hitsLog = false, .minimizeToTray = true}));
  EXPECT_EQ(ini.serialize(), "[Form]\ntb1=15\n\n[Spotsieve]\nhits_log=0\ntray=1\n");
  EXPECT_FALSE(readOwnSettings(ini).hitsLog);
  EXPECT_TRUE(readOwnSettings(ini).minimizeToTray);
}

// Real cycles of the program core with the log fed from their reports.
class HitLogCycleTest : public ::testing::Test {
 protected:
  HitLogCycleTest() : h(SiteHosts{"first.test", "second.test", "start.test"}) {
    h.members("1;OK1ABC;Jan\n2;OK2DEF;Eva\n");
    h.http.serve(kFirstUrl, firstSitePage(firstSpots));
    h.http.serve(kSecondUrl, secondSitePage({{"OK2DEF", at(14, 4)}}));
    h.clock.time = kFirstCycle;
    h.start();
    h.probe().cycle().onCycleReport = [this](const CycleReport& report) { log.append(report); };
  }

  // A spot on top of the first site's page, for the next cycle.
  void newFirstSiteSpot(const Spot& spot, std::time_t cycleTime) {
    firstSpots.insert(firstSpots.begin(), spot);
    h.http.serve(kFirstUrl, firstSitePage(firstSpots));
    h.clock.time = cycleTime;
  }
  void start() { h.press(ControlEvent::startovacitlacitkoClick); }
  void cycle() { h.press(ControlEvent::kuk); }
  [[nodiscard]] std::string file() const { return TempDir::read(path); }

  static inline const std::string kFirstUrl = "http://first.test/html/last.html";
  static inline const std::string kSecondUrl = "http://start.test/top_250_ALL.html";

  test::ProgramHarness h;
  std::vector<Spot> firstSpots = {{"OK1ABC/P", at(14, 3)}, {"DL9ZZ", at(14, 2)}, {"OK2DEF", at(14, 1)}};
  std::string path = h.dir.file("data/spotsieve/hits.csv");
  std::vector<std::string> complaints;
  HitLog log{path, [this](const std::string& reason) { complaints.push_back(reason); }};
};

TEST_F(HitLogCycleTest, TwoCyclesLeaveTheHeaderAndOneRecordPerNewHit) {
  start();
  newFirstSiteSpot({"OK2DEF", at(14, 10), "7010.0", "OM3KFF", "QRP"}, kSecondCycle);
  cycle();  // the second site brings nothing new

  const std::string secondSiteRow = h.probe().secondSiteScanner().history()[0];
  const std::string expected =
      "utc_time,site,callsign,spot_time,row,spot_utc,freq_khz,spotter,comment,band,mode\r\n"
      "2026-12-12T17:48:05Z,first,OK1ABC,1403Z Jan 12," +
      firstSiteLineText(firstSpots[1]) +
      ",2026-01-12T14:03:00Z,14025.0,DL1XX,CW,20m,CW\r\n"
      "2026-12-12T17:48:05Z,first,OK2DEF,1401Z Jan 12," +
      firstSiteLineText(firstSpots[3]) +
      ",2026-01-12T14:01:00Z,14025.0,DL1XX,CW,20m,CW\r\n"
      "2026-12-12T17:48:05Z,second,OK2DEF,12 Jan 14:04," +
      secondSiteRow +
      ",2026-01-12T14:04:00Z,14025.0,DL1XX,CW,20m,CW\r\n"
      "2026-12-12T17:49:20Z,first,OK2DEF,1410Z Jan 12," +
      firstSiteLineText(firstSpots[0]) + ",2026-01-12T14:10:00Z,7010.0,OM3KFF,QRP,40m,CW\r\n";
  EXPECT_EQ(file(), expected);
  EXPECT_TRUE(complaints.empty());

  // The user's data stays the user's.
  struct stat folder {};
  struct stat hits {};
  ASSERT_EQ(::stat(h.dir.file("data/spotsieve").c_str(), &folder), 0);
  ASSERT_EQ(::stat(path.c_str(), &hits), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(hits.st_mode & 0777, 0600u);
}

TEST_F(HitLogCycleTest, ARowWithAQuoteAndACommaIsOneQuotedFieldInUtf8) {
  start();
  const std::string before = file();
  newFirstSiteSpot({"OK1ABC", at(14, 10), "14025.0", "DL1XX", utf8ToCp1250("\"5NN\", díky")}, kSecondCycle);
  cycle();

  const std::string added = file().substr(before.size());
  const std::string fields = "2026-12-12T17:49:20Z,first,OK1ABC,1410Z Jan 12,\"DX de DL1XX:";
  EXPECT_EQ(added.substr(0, fields.size()), fields);
  EXPECT_NE(added.find("OK1ABC        \"\"5NN\"\", díky "), std::string::npos) << added;
  EXPECT_NE(added.find("\",2026-01-12T14:10:00Z,14025.0,DL1XX,\"\"\"5NN\"\", díky\",20m,CW\r\n"),
            std::string::npos)
      << added;
  EXPECT_EQ(added.find("\r\n"), added.size() - 2);  // one record
}

TEST_F(HitLogCycleTest, AnUnwritableDataFolderIsToldOnceAndTheCyclesGoOn) {
  struct Case {
    const char* name;
    std::function<void()> block;
  };
  const Case cases[] = {
      // Tests run as root, whom file modes do not stop; these do.
      {"a file where the folder should be",
       [&] {
         std::filesystem::create_directories(h.dir.file("data"));
         h.dir.write("data/spotsieve", "not a folder");
       }},
      {"a folder in place of hits.csv", [&] { std::filesystem::create_directories(path); }},
  };
  const auto clearTheWay = [&] { std::filesystem::remove_all(h.dir.file("data")); };
  int minute = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTheWay();
    complaints.clear();
    log = HitLog(path, [this](const std::string& reason) { complaints.push_back(reason); });
    c.block();

    start();
    // Each spot minutes after the one before: one minute apart would be the
    // same spot, which is not logged twice.
    minute += 5;
    const Spot latest{"OK1ABC", at(14, minute)};
    newFirstSiteSpot(latest, kSecondCycle);
    cycle();

    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find(path), std::string::npos) << complaints[0];
    // The cycle listed and re-armed as ever.
    EXPECT_EQ(h.view.firstList.at(0), firstSiteLineText(latest));
    EXPECT_EQ(h.timer1.interval(), 75000);

    // Once the way is clear the log is written, and a new failure is told.
    clearTheWay();
    minute += 5;
    newFirstSiteSpot({"OK1ABC", at(14, minute)}, kSecondCycle);
    cycle();
    EXPECT_NE(file().find(firstSiteLineText(firstSpots[0])), std::string::npos);
    clearTheWay();
    c.block();
    minute += 5;
    newFirstSiteSpot({"OK1ABC", at(14, minute)}, kSecondCycle);
    cycle();
    EXPECT_EQ(complaints.size(), 2u);
  }
}

TEST_F(HitLogCycleTest, SwitchedOffItWritesNothing) {
  log.setEnabled(false);
  start();
  EXPECT_FALSE(std::filesystem::exists(h.dir.file("data")));
}

// A cycle's report with new hits on the first site.
CycleReport firstSiteHits(const std::vector<Spot>& spots) {
  CycleReport report;
  report.time = kFirstCycle;
  report.first.ran = report.first.fetched = report.first.scanned = report.first.readable = true;
  for (const Spot& spot : spots) {
    report.first.rows.push_back(firstSiteLineText(spot));
  }
  report.first.newCount = static_cast<int>(spots.size());
  return report;
}

// A log begun by an older version, its last line left without an end: the
// header gains the new columns' names and the record starts on a line of
// its own.
TEST(HitLogFile, RecordsStartOnALineOfTheirOwnAfterWhatTheFileHolds) {
  TempDir dir;
  const std::string path = dir.write("hits.csv", "utc_time,site,callsign,spot_time,row\r\nhand-edited");
  HitLog log(path);
  ASSERT_TRUE(log.append(firstSiteHits({{"OK1ABC", at(14, 3)}})));
  EXPECT_EQ(TempDir::read(path),
            "utc_time,site,callsign,spot_time,row,spot_utc,freq_khz,spotter,comment,band,mode\r\n"
            "hand-edited\r\n2026-12-12T17:48:05Z,first,OK1ABC,1403Z Jan 12," +
                firstSiteLineText({"OK1ABC", at(14, 3)}) +
                ",2026-01-12T14:03:00Z,14025.0,DL1XX,CW,20m,CW\r\n");
}

// One spot, one record: not again when the other site lists it too (its
// time a minute off, its frequency half a kilohertz), nor after a restart,
// nor in a record an older version wrote; a day later the same call and
// frequency are a new spot.
TEST(HitLogFile, EachSpotIsWrittenOnceAlsoAcrossRestarts) {
  TempDir dir;
  const std::string path = dir.write("hits.csv",
                                     "utc_time,site,callsign,spot_time,row\r\n"
                                     "2026-12-12T17:40:00Z,first,OK3GHI,1402Z Jan 12," +
                                         firstSiteLineText({"OK3GHI", at(14, 2)}) + "\r\n");
  CycleReport cycle = firstSiteHits({{"OK1ABC", at(14, 3)}, {"OK3GHI", at(14, 2)}});
  cycle.second.ran = true;
  cycle.second.rows = {"DL1XX        14025.5 OK1ABC         CW                               12 Jan 14:04"};
  cycle.second.newCount = 1;
  ASSERT_TRUE(HitLog(path).append(cycle));
  const std::string once = TempDir::read(path);
  EXPECT_EQ(once.find("OK3GHI", once.find("OK3GHI") + 1 + 200), std::string::npos) << once;
  EXPECT_NE(once.find("first,OK1ABC"), std::string::npos);
  EXPECT_EQ(once.find("second,OK1ABC"), std::string::npos) << once;

  cycle.time += 3600;  // the program restarted an hour later, the pages unchanged
  ASSERT_TRUE(HitLog(path).append(cycle));
  EXPECT_EQ(TempDir::read(path), once);

  cycle.time += 2 * 24 * 3600;
  cycle.first.rows = {firstSiteLineText({"OK1ABC", at(14, 3, "14 Dec")})};
  cycle.first.newCount = 1;
  cycle.second.newCount = 0;
  ASSERT_TRUE(HitLog(path).append(cycle));
  EXPECT_NE(TempDir::read(path).find("2026-12-14T14:03:00Z,14025.0"), std::string::npos);
}

// A disk that fills up in the middle of a cycle's write: the part written is
// cut off again, so the file keeps whole records only.
TEST(HitLogFile, AWriteCutShortLeavesNoHalfRecord) {
  TempDir dir;
  const std::string path = dir.file("hits.csv");
  std::vector<std::string> complaints;
  HitLog log(path, [&](const std::string& reason) { complaints.push_back(reason); });
  ASSERT_TRUE(log.append(firstSiteHits({{"OK1ABC", at(14, 3)}})));
  const std::string before = TempDir::read(path);

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = before.size() + 100;  // room for part of one record
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = log.append(firstSiteHits({{"OK2DEF", at(14, 4)}, {"OK1ABC", at(14, 5)}}));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(TempDir::read(path), before);
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_NE(complaints[0].find("File too large"), std::string::npos) << complaints[0];
}

}  // namespace
}  // namespace spotsieve
