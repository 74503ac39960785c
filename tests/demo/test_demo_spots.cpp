// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's spot generator: batches that follow from the seed, a minute
// apart across every turn of the calendar, members mixed with others and
// written the ways stations write them, and band pages on their own band.
#include "demo/DemoSpots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "fakes/FixedClock.h"
#include "members/BaseCallsign.h"
#include "sources/SiteUrls.h"

namespace spotsieve {
namespace {

// Three members. The mixing test expects each of them to show up in all three writings.
const std::vector<std::string> kMembers = {"OK1DXA", "OK2RZB", "OL5DMO"};

// Months count from 1 here, while DemoSpot.month follows tm_mon and counts from 0: May is 5 here
// and 4 in a spot.
std::time_t utc(int year, int month, int day, int hour, int minute) {
  return test::FixedClock::utc(year, month, day, hour, minute);
}

const std::time_t kNoon = utc(2024, 5, 17, 12, 0);

TEST(DemoSpotsTest, BatchesFollowFromTheSeedAndTheirNumberAlone) {
  const DemoSpots spots(kMembers, kNoon, 7);
  const DemoSpots same(kMembers, kNoon, 7);
  const DemoSpots otherSeed(kMembers, kNoon, 8);
  bool seedMatters = false;
  // Batch numbers below zero are valid too; they are the history before the start time.
  for (long n = -3; n < 20; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(spots.batch(n), same.batch(n));
    EXPECT_EQ(spots.batch(n), spots.batch(n));  // asking again, in any order, gives the same batch
    const auto a = spots.batch(n);
    const auto b = otherSeed.batch(n);
    // The other seed need only change one batch's size or first call somewhere in these 23
    // batches.
    seedMatters = seedMatters || a.size() != b.size() || a.front().call != b.front().call;
  }
  EXPECT_TRUE(seedMatters);
}

struct MinuteCase {
  const char* name;
  std::time_t start;
  int day, month, hour, minute;  // of the batch after the first
};

TEST(DemoSpotsTest, EachBatchIsOneMinuteAfterTheOneBefore) {
  // The expected day, month (counted from 0), hour and minute are those of batch 1. For example,
  // 28 February 2023 23:59 plus a minute is day 1, month 2, which is March, while in 2024 the same
  // minute leads to 29 February.
  const MinuteCase cases[] = {
      {"within an hour", utc(2024, 5, 17, 12, 30), 17, 4, 12, 31},
      {"over the hour", utc(2024, 5, 17, 12, 59), 17, 4, 13, 0},
      {"over midnight", utc(2024, 5, 17, 23, 59), 18, 4, 0, 0},
      {"over a 31-day month", utc(2024, 1, 31, 23, 59), 1, 1, 0, 0},
      {"over February", utc(2023, 2, 28, 23, 59), 1, 2, 0, 0},
      {"into a leap day", utc(2024, 2, 28, 23, 59), 29, 1, 0, 0},
      {"over the year", utc(2023, 12, 31, 23, 59), 1, 0, 0, 0},
      {"seconds of the start are dropped", utc(2024, 5, 17, 12, 30) + 59, 17, 4, 12, 31},
  };
  for (const MinuteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Batch 0 carries the start's own minute and batch n the minute n later, and every spot of a
    // batch carries its batch's time.
    const DemoSpots spots(kMembers, c.start, 1);
    std::tm start{};
    // gmtime_r breaks the start down in UTC, matching how utc() built it.
    gmtime_r(&c.start, &start);
    for (const DemoSpot& spot : spots.batch(0)) {
      EXPECT_EQ(std::vector<int>({spot.day, spot.month, spot.hour, spot.minute}),
                std::vector<int>({start.tm_mday, start.tm_mon, start.tm_hour, start.tm_min}));
    }
    for (const DemoSpot& spot : spots.batch(1)) {
      EXPECT_EQ(std::vector<int>({spot.day, spot.month, spot.hour, spot.minute}),
                std::vector<int>({c.day, c.month, c.hour, c.minute}));
    }
  }
}

TEST(DemoSpotsTest, BatchesMixMemberSpotsWithOtherStations) {
  const DemoSpots spots(kMembers, kNoon, 3);
  const std::set<std::string> members(kMembers.begin(), kMembers.end());
  std::set<std::string> writings;
  // Six hundred batches, 200 of them before the start, give every member room to appear in each
  // writing.
  for (long n = -200; n < 400; ++n) {
    SCOPED_TRACE(n);
    const std::vector<DemoSpot> batch = spots.batch(n);
    ASSERT_GE(batch.size(), 3u);
    // Each batch holds three to six spots.
    ASSERT_LE(batch.size(), 6u);
    const auto memberSpots =
        std::count_if(batch.begin(), batch.end(), [](const DemoSpot& s) { return s.member; });
    // The history before the start is of other stations only, so the
    // first cycle announces a batch's worth of hits, not hours of them.
    if (n < 0) {
      EXPECT_EQ(memberSpots, 0);
    } else {
      EXPECT_GE(memberSpots, 1);
    }
    // Fewer member spots than the batch size means at least one other station in every batch.
    EXPECT_LT(memberSpots, static_cast<long>(batch.size()));
    for (const DemoSpot& spot : batch) {
      // A spot counts as a member exactly when its base call is in the list, so the /P form and a
      // prefixed form of a member call are members too.
      EXPECT_EQ(members.contains(BaseCallsign(spot.call)), spot.member) << spot.call;
      if (spot.member) {
        writings.insert(spot.call);
      }
    }
  }
  // Every member turns up, plain and also written with a prefix or suffix.
  for (const std::string& member : kMembers) {
    EXPECT_TRUE(writings.contains(member)) << member;
    EXPECT_TRUE(writings.contains(member + "/P")) << member;
    EXPECT_TRUE(std::any_of(writings.begin(), writings.end(), [&](const std::string& w) {
      return w.ends_with("/" + member);
    })) << member;
  }
}

TEST(DemoSpotsTest, NewestSpotsComeBatchByBatchNewestFirst) {
  const DemoSpots spots(kMembers, kNoon, 5);
  const std::vector<DemoSpot> newest = spots.newest(10, 40);
  ASSERT_EQ(newest.size(), 40u);
  std::vector<DemoSpot> expected;
  // The expected list joins batches 10, 9, 8 and on, each in its own order, and cuts it at 40.
  // With three to six spots a batch, that takes 7 to 14 batches, so it may reach back to batch -3.
  for (long n = 10; expected.size() < 40; --n) {
    const auto batch = spots.batch(n);
    expected.insert(expected.end(), batch.begin(), batch.end());
  }
  expected.resize(40);
  EXPECT_EQ(newest, expected);
}

TEST(DemoSpotsTest, EveryPageListsItsNumberOfSpots) {
  const DemoSpots spots(kMembers, kNoon, 5);
  // Batches far after the start must still fill whole pages.
  for (const long batch : {0L, 1000L, 500000L}) {
    SCOPED_TRACE(batch);
    for (const std::string_view word : FirstSiteBandWords) {
      SCOPED_TRACE(word);
      const auto page = spots.firstSiteSpots(word, batch);
      ASSERT_TRUE(page);
      EXPECT_EQ(page->size(), kFirstSitePageSpots);
    }
    for (const std::string_view word : SecondSiteBandWords) {
      SCOPED_TRACE(word);
      // The second site's page size is the caller's, and both page sizes must be filled exactly.
      for (const std::size_t count : {kSecondSiteSmallPageSpots, kSecondSiteLargePageSpots}) {
        const auto page = spots.secondSiteSpots(count, word, batch);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->size(), count);
      }
    }
  }
  EXPECT_FALSE(spots.firstSiteSpots("ALL", 0));
  EXPECT_FALSE(spots.secondSiteSpots(50, "last", 0));
  // A band word of the other site gives no page. Since ALL gives a page at 250 below, the count
  // 100 is what is refused here.
  EXPECT_FALSE(spots.secondSiteSpots(100, "ALL", 0));
}

struct BandCase {
  const char* word;
  bool firstSite;
  double lowKhz, highKhz;
};

TEST(DemoSpotsTest, BandPagesShowFrequenciesOfTheirBand) {
  // Bounds are in kHz. Each site has its own band words, vhf for one and VHF for the other. The
  // last and ALL pages span every band, from 135.7 kHz to 47090000 kHz.
  const BandCase cases[] = {
      {"14", true, 14000, 14350},    {"144", true, 144000, 146000},    {"10g", true, 10368000, 10370000},
      {"vlf", true, 135.7, 137.8},   {"hf", true, 1810, 29700},        {"vhf", true, 50000, 225000},
      {"7_MHz", false, 7000, 7200},  {"137_kHz", false, 135.7, 137.8}, {"47_GHz", false, 47088000, 47090000},
      {"VHF", false, 50000, 225000}, {"last", true, 135.7, 47090000},  {"ALL", false, 135.7, 47090000},
  };
  const DemoSpots spots(kMembers, kNoon, 9);
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.word);
    const auto page = c.firstSite ? spots.firstSiteSpots(c.word, 0) : spots.secondSiteSpots(250, c.word, 0);
    ASSERT_TRUE(page);
    for (const Spot& spot : *page) {
      // Spot.frequency is text in kHz, read with std::stod.
      const double khz = std::stod(spot.frequency);
      EXPECT_GE(khz, c.lowKhz) << spot.frequency;
      EXPECT_LE(khz, c.highKhz) << spot.frequency;
    }
  }
}

}  // namespace
}  // namespace spotsieve
