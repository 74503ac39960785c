// SPDX-License-Identifier: GPL-3.0-or-later
// The state log: stamped single lines, the folder made on first use, the
// bound with one rotated file, and a log that cannot be written stopping
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/StateLog.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::TempDir;

constexpr std::time_t kMorning = 1797148800;  // 2026-12-13 08:00:00 UTC

TEST(StateLogTest, WritesOneStampedLineEachIntoAFolderItMakes) {
  const TempDir dir;
  const std::string path = dir.file("state/spotsieve/spotsieve.log");
  StateLog log(path);
  EXPECT_TRUE(log.write(kMorning, "first site: not reachable"));
  EXPECT_TRUE(log.write(kMorning + 61, "members read: 12\nand a second line\t!"));
  EXPECT_EQ(TempDir::read(path),
            "2026-12-13T08:00:00Z first site: not reachable\n"
            "2026-12-13T08:01:01Z members read: 12 and a second line !\n");
  const auto folder = std::filesystem::status(dir.file("state/spotsieve")).permissions();
  EXPECT_EQ(folder & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST(StateLogTest, AFullFileBecomesTheRotatedOneAndOnlyOneIsKept) {
  const TempDir dir;
  const std::string path = dir.file("spotsieve.log");
  const std::string message(78, 'x');  // 100 bytes a line with stamp, blank and line feed
  StateLog log(path, 250);
  for (int line = 0; line < 7; ++line) {
    ASSERT_TRUE(log.write(kMorning + line, message));
  }
  // Lines 0-1 were rotated out and then dropped, 2-3 rotated, 4-5 full, 6 new.
  const std::string current = TempDir::read(path);
  const std::string rotated = TempDir::read(path + ".1");
  EXPECT_EQ(current.size(), 100U);
  EXPECT_EQ(current.substr(0, 20), "2026-12-13T08:00:06Z");
  EXPECT_EQ(rotated.size(), 200U);
  EXPECT_EQ(rotated.substr(0, 20), "2026-12-13T08:00:04Z");
}

TEST(StateLogTest, EchoesEveryLineAndStopsNothingWhenItCannotWrite) {
  const TempDir dir;
  const std::string blocker = dir.write("file", "not a folder");
  std::vector<std::string> echoed;
  StateLog log(blocker + "/spotsieve.log", kStateLogMaxBytes,
               [&echoed](const std::string& line) { echoed.push_back(line); });
  EXPECT_FALSE(log.write(kMorning, "hits log cannot be written"));
  StateLog nowhere("", kStateLogMaxBytes, [&echoed](const std::string& line) { echoed.push_back(line); });
  EXPECT_FALSE(nowhere.write(kMorning, "no folder"));
  EXPECT_EQ(echoed, (std::vector<std::string>{"2026-12-13T08:00:00Z hits log cannot be written",
                                              "2026-12-13T08:00:00Z no folder"}));
}

}  // namespace
}  // namespace spotsieve
