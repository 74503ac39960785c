// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of the day's spots: the same spot is told once within a day,
// spots of one callsign are kept apart, and what is forgotten (a day later,
// the oldest when full) is forgotten alone.
#include "sources/SpotMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace spotsieve {
namespace {

constexpr std::time_t kStart = 1797097685;  // 2026-12-12T17:48:05Z

SpotFacts spot(const std::string& call, double kilohertz, std::time_t time) {
  return SpotFacts{.time = time, .frequencyKhz = kilohertz, .call = call};
}

TEST(SpotMemory, TellsTheSameSpotOnceAndSpotsOfOneCallApart) {
  SpotMemory memory;
  EXPECT_TRUE(memory.rememberNew(spot("OK1ABC", 14025.0, kStart), kStart));
  // The other site's listing of it, a little off in time and frequency.
  EXPECT_FALSE(memory.rememberNew(spot("OK1ABC", 14025.8, kStart + 60), kStart + 90));
  // The same call elsewhere or later is another spot, and both are known.
  EXPECT_TRUE(memory.rememberNew(spot("OK1ABC", 7010.0, kStart), kStart + 90));
  EXPECT_TRUE(memory.rememberNew(spot("OK1ABC", 14025.0, kStart + 600), kStart + 600));
  EXPECT_TRUE(memory.seen(spot("OK1ABC", 7010.5, kStart + 30), kStart + 700));
  EXPECT_TRUE(memory.seen(spot("OK1ABC", 14025.0, kStart + 30), kStart + 700));
  EXPECT_FALSE(memory.seen(spot("OK2DEF", 14025.0, kStart), kStart + 700));
  // A row without a callsign is no spot anyone could match.
  EXPECT_TRUE(memory.rememberNew(spot("", 14025.0, kStart), kStart + 700));
  EXPECT_TRUE(memory.rememberNew(spot("", 14025.0, kStart), kStart + 700));
  EXPECT_EQ(memory.size(), 5u);
}

TEST(SpotMemory, ForgetsADayLaterOnlyWhatWasSeenThen) {
  SpotMemory memory;
  ASSERT_TRUE(memory.rememberNew(spot("OK1ABC", 14025.0, kStart), kStart));
  ASSERT_TRUE(memory.rememberNew(spot("OK1ABC", 7010.0, kStart), kStart + 10));
  const std::time_t dayAfterFirst = kStart + kSpotMemorySeconds + 5;
  // The first is forgotten and so new again; the second, seen ten seconds
  // later, is still within its day.
  EXPECT_TRUE(memory.rememberNew(spot("OK1ABC", 14025.0, kStart), dayAfterFirst));
  EXPECT_FALSE(memory.rememberNew(spot("OK1ABC", 7010.0, kStart), dayAfterFirst));
  EXPECT_EQ(memory.size(), 2u);
}

TEST(SpotMemory, WhenFullTheOldestGoesFirst) {
  SpotMemory memory;
  for (std::size_t i = 0; i < kSpotMemoryLimit; ++i) {
    ASSERT_TRUE(memory.rememberNew(
        spot("OK" + std::to_string(i % 100), 1000.0 + static_cast<double>(i) * 2, kStart), kStart));
  }
  EXPECT_EQ(memory.size(), kSpotMemoryLimit);
  EXPECT_TRUE(memory.rememberNew(spot("DL1XX", 14025.0, kStart), kStart));
  EXPECT_EQ(memory.size(), kSpotMemoryLimit);
  // The first of OK0's spots went; its next one and the newest stay.
  EXPECT_FALSE(memory.seen(spot("OK0", 1000.0, kStart), kStart));
  EXPECT_TRUE(memory.seen(spot("OK0", 1200.0, kStart), kStart));
  EXPECT_TRUE(memory.seen(spot("OK1", 1002.0, kStart), kStart));
  EXPECT_TRUE(memory.seen(spot("DL1XX", 14025.0, kStart), kStart));
}

}  // namespace
}  // namespace spotsieve
