// SPDX-License-Identifier: GPL-3.0-or-later
// The notification of a cycle's new spots: a line per spot with what it
// says, each spot once, at most eight lines and then how many more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polling/SpotNotice.h"

namespace spotsieve {
namespace {

constexpr std::time_t kNow = 1797163200;  // 2026-12-13 12:00:00 UTC

SpotFacts spot(const std::string& call, double khz, std::time_t time = kNow - 60) {
  return {time, khz, call, "DL1XX", "", "", ""};
}

TEST(SpotNoticeTest, ALineSaysCallFrequencyModeAndSpotter) {
  EXPECT_EQ(spotNoticeLine({kNow, 14025, "OK1ABC", "DL1XX", "599", "20m", "CW"}),
            "OK1ABC 14025.0 CW (de DL1XX)");
  EXPECT_EQ(spotNoticeLine({kNow, 14091.3, "OK1ABC", "", "", "", ""}), "OK1ABC 14091.3");
  EXPECT_EQ(spotNoticeLine({0, 0, "OK1ABC", "OM3KFF", "", "", ""}), "OK1ABC (de OM3KFF)");
}

TEST(SpotNoticeTest, NineSpotsShowEightLinesAndOneMore) {
  std::vector<SpotFacts> spots;
  for (int i = 0; i < 9; ++i) {
    spots.push_back({kNow, 14000.0 + i, "OK" + std::to_string(i) + "ABC", "DL1XX", "", "20m", "CW"});
  }
  const std::string body = spotNoticeBody(spots, "+%s more");
  EXPECT_EQ(body,
            "OK0ABC 14000.0 CW (de DL1XX)\nOK1ABC 14001.0 CW (de DL1XX)\nOK2ABC 14002.0 CW (de DL1XX)\n"
            "OK3ABC 14003.0 CW (de DL1XX)\nOK4ABC 14004.0 CW (de DL1XX)\nOK5ABC 14005.0 CW (de DL1XX)\n"
            "OK6ABC 14006.0 CW (de DL1XX)\nOK7ABC 14007.0 CW (de DL1XX)\n+1 more");
  spots.pop_back();
  EXPECT_EQ(spotNoticeBody(spots, "+%s more").find("more"), std::string::npos);
  spots.resize(20, spots[0]);
  EXPECT_EQ(spotNoticeBody(spots, "+%s dalších").substr(spotNoticeBody(spots, "+%s dalších").rfind('\n') + 1),
            "+12 dalších");
}

TEST(SpotNoticeTest, EachSpotIsToldOnce) {
  SpotMemory told;
  const std::vector<CycleHit> cycle = {
      {SpotList::First, "", spot("OK1ABC", 14025.0)},
      {SpotList::First, "", spot("OK2DEF", 7010.0)},
      {SpotList::Second, "", spot("OK1ABC", 14025.4, kNow)},  // the other site's listing of the first
  };
  const std::vector<SpotFacts> first = spotsToTell(cycle, told, kNow);
  ASSERT_EQ(first.size(), 2U);
  EXPECT_EQ(first[0].call, "OK1ABC");
  EXPECT_EQ(first[1].call, "OK2DEF");
  // The second site lists OK2DEF only in the next cycle: told already.
  EXPECT_TRUE(spotsToTell({{SpotList::Second, "", spot("OK2DEF", 7010.0)}}, told, kNow + 75).empty());
  EXPECT_EQ(spotsToTell({{SpotList::First, "", spot("OK2DEF", 7010.0, kNow + 600)}}, told, kNow + 675).size(),
            1U);
}

}  // namespace
}  // namespace spotsieve
