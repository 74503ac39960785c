// SPDX-License-Identifier: GPL-3.0-or-later
// The digest of the log of hits: the count and last time per member, damaged
// lines skipped and counted, the --since day, a log the writer made, and
// logs that cannot be read.
#include "app/Digest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/HitLog.h"
#include "fakes/SpotPages.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::at;
using test::TempDir;

struct DigestResult {
  int status;
  std::string out;
  std::string err;
};

DigestResult digest(const std::string& path, const std::string& since = "") {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runDigest(path, since, out, err);
  return {status, out.str(), err.str()};
}

// Hits on three days, with one line of each kind of damage among them. The
// record after the unclosed quote is whole and counts.
const std::string kLog =
    "utc_time,site,callsign,spot_time,row\r\n"
    "2026-12-10T08:00:00Z,first,OK1ABC,0800Z Dec 10,DX de DL1XX: 14025.0 OK1ABC\r\n"
    "2026-12-10T09:30:00Z,second,OK2DEF,10 Dec 09:29,OM3KFF 3525.0 OK2DEF\r\n"
    "2026-12-11T12:00:00Z,first,OK1ABC,1200Z Dec 11,\"row, with \"\"quotes\"\"\r\nand a line break\"\r\n"
    "2026-12-11T12:00:00Z,first,OK1ABC,1200Z Dec 11\r\n"               // a field missing
    "2026-13-11T12:00:00Z,first,OK3GHI,1200Z Dec 11,row\r\n"           // no month 13
    "2026-12-11T12:05:00Z,third,OK3GHI,1205Z Dec 11,row\r\n"           // no such site
    "2026-12-11T12:06:00Z,first,OK3GHI,1206Z Dec 11,\"never closed\n"  // a line the crash cut
    "2026-12-12T17:48:05Z,second,OK2DEF,12 Dec 17:47,row\n"            // a bare line feed is read too
    "2026-12-12T17:48:05Z,first,OK1ABC,1747Z Dec 12,row\r\n"
    "\r\n";

TEST(Digest, CountsEachMembersHitsNewestFirstAndTellsTheDamagedLines) {
  TempDir dir;
  const DigestResult result = digest(dir.write("hits.csv", kLog));
  EXPECT_EQ(result.status, kDigestOk);
  EXPECT_EQ(result.out,
            "OK1ABC         3  2026-12-12T17:48:05Z\n"
            "OK2DEF         2  2026-12-12T17:48:05Z\n"
            "4 damaged lines skipped\n");
  EXPECT_EQ(result.err, "");
}

TEST(Digest, SinceKeepsTheHitsOfThatUtcDayAndLater) {
  struct Case {
    const char* since;
    std::string out;
  };
  const Case cases[] = {
      {"2026-12-11",
       "OK1ABC         2  2026-12-12T17:48:05Z\n"
       "OK2DEF         1  2026-12-12T17:48:05Z\n"
       "4 damaged lines skipped\n"},
      {"2026-12-12",
       "OK1ABC         1  2026-12-12T17:48:05Z\n"
       "OK2DEF         1  2026-12-12T17:48:05Z\n"
       "4 damaged lines skipped\n"},
      {"2026-12-13", "4 damaged lines skipped\n"},
  };
  TempDir dir;
  const std::string path = dir.write("hits.csv", kLog);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    EXPECT_EQ(digest(path, c.since).out, c.out);
  }
}

// Reading back what the log wrote: rows with commas, quotes and a line
// break, and a callsign from each site.
TEST(Digest, ReadsTheLogAsItsWriterLeftIt) {
  TempDir dir;
  const std::string path = dir.file("spotsieve/hits.csv");
  HitLog log(path);
  CycleReport cycle;
  cycle.time = 1797097685;  // 2026-12-12T17:48:05Z
  cycle.first.ran = true;
  cycle.first.newCount = 2;
  cycle.first.rows = {firstSiteLineText({"OK1ABC/P", at(17, 47), "14025.0", "DL1XX", "\"5NN\", tnx\nQSL"}),
                      firstSiteLineText({"OK2DEF", at(17, 40)}), firstSiteLineText({"OK1ABC", at(17, 30)})};
  cycle.second.ran = true;
  cycle.second.newCount = 5;  // more than the rows: only the rows count
  cycle.second.rows = {"DL1XX        14025.0 OK3GHI         \"quoted\", comma                  12 Dec 17:46"};
  ASSERT_TRUE(log.append(cycle));
  cycle.time += 60;
  cycle.first.rows.insert(cycle.first.rows.begin(),
                          firstSiteLineText({"OK1ABC", at(17, 48), "7010.0", "OM3KFF", "QRP"}));
  cycle.first.newCount = 1;
  cycle.second.newCount = 0;
  ASSERT_TRUE(log.append(cycle));

  EXPECT_EQ(digest(path).out,
            "OK1ABC         2  2026-12-12T17:49:05Z  7010.0 CW\n"
            "OK2DEF         1  2026-12-12T17:48:05Z  14025.0 CW\n"
            "OK3GHI         1  2026-12-12T17:48:05Z  14025.0 CW\n");
}

// A log that holds one spot more than once (both sites listed it, or an
// older version wrote it again after a restart) counts each spot once; the
// newest spot's frequency and mode are shown where the log has them.
TEST(Digest, CountsDistinctSpots) {
  const std::string log =
      "utc_time,site,callsign,spot_time,row\r\n"
      "2026-12-12T14:05:00Z,first,OK1ABC,1403Z Dec 12,DX de DL1XX: 14025.0 OK1ABC  CW 1403Z Dec 12\r\n"
      "2026-12-12T14:05:00Z,second,OK1ABC,12 Dec 14:04,"
      "DL1XX        14025.5 OK1ABC         CW                               12 Dec 14:04\r\n"
      "2026-12-12T15:00:00Z,first,OK1ABC,1403Z Dec 12,DX de DL1XX: 14025.0 OK1ABC  CW 1403Z Dec 12\r\n"
      "2026-12-12T15:00:00Z,first,OK1ABC,1458Z Dec 12,DX de DL1XX: 14025.0 OK1ABC  CW 1458Z Dec 12\r\n"
      "2026-12-12T16:00:00Z,first,OK2DEF,1559Z Dec 12,DX de OM3KFF: 3700.0 OK2DEF  1559Z Dec 12,"
      "2026-12-12T15:59:00Z,3700.0,OM3KFF,,80m,SSB\r\n"
      "2026-12-12T16:00:00Z,second,OK2DEF,12 Dec 15:59,x,2026-12-12T15:59:00Z,3700.2,OM3KFF,,80m,SSB\r\n"
      "2026-12-12T16:10:00Z,first,OK1ABC,1609Z Dec 12,row,2026-12-12T16:09:00Z,7030.0,DL1XX,,40m,\r\n";
  TempDir dir;
  EXPECT_EQ(digest(dir.write("hits.csv", log)).out,
            "OK1ABC         3  2026-12-12T16:10:00Z  7030.0\n"
            "OK2DEF         1  2026-12-12T16:00:00Z  3700.0 SSB\n");
}

TEST(Digest, ALogThatCannotBeReadEndsWithAMessage) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("folder"));
  struct Case {
    const char* name;
    std::string path;
    std::string since;
  };
  const Case cases[] = {
      {"no log yet", dir.file("hits.csv"), ""},
      {"a folder", dir.file("folder"), ""},
      {"no data folder", "", ""},
      {"a day that is no date", dir.write("log.csv", kLog), "2026-02-30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DigestResult result = digest(c.path, c.since);
    EXPECT_EQ(result.status, kDigestCannotRead);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("spotsieve: "), std::string::npos);
  }
}

// A quote left open must not take the rest of the log with it, however far
// the next quote lies; a record longer than any of ours is damage too.
TEST(Digest, DamageCostsOnlyItsOwnLine) {
  std::string log = "utc_time,site,callsign,spot_time,row\n";
  log += "2026-12-12T10:00:00Z,first,OK1ABC,1000Z Dec 12,\"open\n";
  for (int i = 0; i < 200; ++i) {
    // 200 spots on 200 frequencies
    log += "2026-12-12T10:01:00Z,first,OK2DEF,1001Z Dec 12,DX de DL1XX: " + std::to_string(14000 + 2 * i) +
           ".0 OK2DEF  1001Z Dec 12\n";
  }
  log += "2026-12-12T10:02:00Z,first,OK3GHI,1002Z Dec 12," + std::string(kDigestRecordLimit, 'x') + "\n";
  log += "2026-12-12T10:03:00Z,first,OK3GHI,1003Z Dec 12,\"closed\"\n";
  TempDir dir;
  EXPECT_EQ(digest(dir.write("hits.csv", log)).out,
            "OK3GHI         1  2026-12-12T10:03:00Z\n"
            "OK2DEF       200  2026-12-12T10:01:00Z  14398.0\n"
            "2 damaged lines skipped\n");
}

long peakResidentKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A damaged line is passed, not kept: a 100 MB line (a hole in a sparse file,
// so the disk holds almost nothing) raises this process's peak memory by far
// less than the line, and the records around it count.
TEST(Digest, ALongLineIsSkippedWithoutBeingHeld) {
  constexpr off_t kLongLineBytes = 100 * 1024 * 1024;
  constexpr long kMemoryBoundKilobytes = 4 * 1024;
  TempDir dir;
  const std::string path = dir.write("hits.csv",
                                     "utc_time,site,callsign,spot_time,row\n"
                                     "2026-12-12T10:00:00Z,first,OK1ABC,1000Z Dec 12,row\n"
                                     "2026-12-12T10:01:00Z,first,OK2DEF,1001Z Dec 12,\"starts a long line");
  const std::string after = "\n2026-12-12T10:02:00Z,second,OK2DEF,12 Dec 10:02,row\n";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, after.data(), after.size(), kLongLineBytes), static_cast<ssize_t>(after.size()));
  ::close(fd);

  const long before = peakResidentKilobytes();
  const DigestResult result = digest(path);
  EXPECT_LT(peakResidentKilobytes() - before, kMemoryBoundKilobytes);
  EXPECT_EQ(result.out,
            "OK2DEF         1  2026-12-12T10:02:00Z\n"
            "OK1ABC         1  2026-12-12T10:00:00Z\n"
            "1 damaged line skipped\n");
}

}  // namespace
}  // namespace spotsieve
