// SPDX-License-Identifier: GPL-3.0-or-later
// A listed hit read back field by field, the band and mode a spot is put
// in, and when two hits are the same spot.
#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>

#include "fakes/FixedClock.h"
#include "sources/BandPlan.h"
#include "sources/SpotFacts.h"

namespace spotsieve {
namespace {

// 2026-12-13 12:00:00 UTC
constexpr std::time_t kNow = 1797163200;

// Builds the expected UTC times through the test clock helper, so the expectations here and the
// code under test work from the same calendar.
std::time_t utc(int year, int month, int day, int hour, int minute) {
  return test::FixedClock::utc(year, month, day, hour, minute);
}

// If kNow no longer matched the date written beside it, the year choices tested below would be
// checked against a different day.
TEST(SpotFactsTest, NowIsWhatTheTestsSayItIs) {
  EXPECT_EQ(spotTimeIso(kNow), "2026-12-13T12:00:00Z");
}

// A listed row, the site list it came from, and the fields it should read to.
struct RowCase {
  const char* name;
  SpotList list;
  std::string row;
  SpotFacts expected;
};

// Lets gtest print a failing case by its name instead of dumping the bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* out) {
  *out << c.name;
}

class ReadRowTest : public testing::TestWithParam<RowCase> {};

// Times are compared as ISO text, so a mismatch prints two readable dates rather than two epoch
// numbers.
TEST_P(ReadRowTest, GivesEveryFieldTheRowHolds) {
  const RowCase& c = GetParam();
  const SpotFacts facts = readSpotFacts(c.list, c.row, kNow);
  EXPECT_EQ(facts.call, c.expected.call);
  EXPECT_EQ(facts.spotter, c.expected.spotter);
  EXPECT_DOUBLE_EQ(facts.frequencyKhz, c.expected.frequencyKhz);
  EXPECT_EQ(facts.comment, c.expected.comment);
  EXPECT_EQ(spotTimeIso(facts.time), spotTimeIso(c.expected.time));
  EXPECT_EQ(facts.band, c.expected.band);
  EXPECT_EQ(facts.mode, c.expected.mode);
}

// A first-site row dated Dec 20 lies more than a day after kNow, so it is put in 2025, and a
// lower-case call with /p comes back upper-case without the suffix. An empty row reads to default
// facts, and a short or undated row gets time 0. A frequency written with a letter O reads as 0
// with no band, but the comment still gives SSB. Each test is named from the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadRowTest,
    testing::Values(
        RowCase{"FirstSite",
                SpotList::First,
                "DX de DL1XX: 14025.0 OK1ABC        CW 599                           1405Z       Dec 12",
                {utc(2026, 12, 12, 14, 5), 14025.0, "OK1ABC", "DL1XX", "CW 599", "20m", "CW"}},
        RowCase{"FirstSitePortableCallLastYear",
                SpotList::First,
                "DX de OM3KFF: 3525.0 ok2xyz/p      portable                         1401Z       Dec 20",
                {utc(2025, 12, 20, 14, 1), 3525.0, "OK2XYZ", "OM3KFF", "portable", "80m", "CW"}},
        RowCase{"SecondSite",
                SpotList::Second,
                "DL1XX        14025.0 OK1ABC         CW 599                           12 Dec 14:05",
                {utc(2026, 12, 12, 14, 5), 14025.0, "OK1ABC", "DL1XX", "CW 599", "20m", "CW"}},
        RowCase{"SecondSiteFt8ByFrequency",
                SpotList::Second,
                "OM3KFF        7075.2 OK2XYZ         -12 dB                           13 Dec 11:58",
                {utc(2026, 12, 13, 11, 58), 7075.2, "OK2XYZ", "OM3KFF", "-12 dB", "40m", "FT8"}},
        RowCase{"FirstSitePaddingRow", SpotList::First, "", {}},
        RowCase{"SecondSiteShortRow",
                SpotList::Second,
                "DL1XX   14025",
                {0, 14025, "", "DL1XX", "", "20m", "CW"}},
        RowCase{"FirstSiteNoTime",
                SpotList::First,
                "DX de DL1XX: 14025.0 OK1ABC        up 2",
                {0, 14025.0, "OK1ABC", "DL1XX", "up 2", "20m", "CW"}},
        RowCase{"FirstSiteFrequencyNotANumber",
                SpotList::First,
                "DX de DL1XX: 14O25.0 OK1ABC        SSB                              1405Z       Dec 12",
                {utc(2026, 12, 12, 14, 5), 0, "OK1ABC", "DL1XX", "SSB", "", "SSB"}}),
    [](const testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

// Only day, zero-based month, hour and minute are given. From kNow at 13 Dec 12:00, 14 Dec 00:05
// is 12 h 5 min ahead and stays in 2026, while 15 Dec 00:05 is 36 h 5 min ahead and falls back to
// 2025.
TEST(SpotTimeNearTest, TakesTheYearThatPutsTheSpotJustBeforeNow) {
  EXPECT_EQ(spotTimeNear(13, 11, 11, 59, kNow), utc(2026, 12, 13, 11, 59));
  // Up to a day ahead is a clock running fast, not last year.
  EXPECT_EQ(spotTimeNear(14, 11, 0, 5, kNow), utc(2026, 12, 14, 0, 5));
  EXPECT_EQ(spotTimeNear(15, 11, 0, 5, kNow), utc(2025, 12, 15, 0, 5));
  // Just after the new year, the old year's last spots.
  EXPECT_EQ(spotTimeNear(31, 11, 23, 58, utc(2027, 1, 1, 0, 1)), utc(2026, 12, 31, 23, 58));
  // Day 0 is no date and gives 0, as month 12 and hour 24 do below.
  EXPECT_EQ(spotTimeNear(0, 0, 12, 0, kNow), 0);
  EXPECT_EQ(spotTimeNear(12, 12, 12, 0, kNow), 0);  // no such month
  EXPECT_EQ(spotTimeNear(12, 0, 24, 0, kNow), 0);
}

// A spot to compare with kSpot, and whether the two should count as the same spot.
struct SameSpotCase {
  const char* name;
  SpotFacts other;
  bool same;
};

void PrintTo(const SameSpotCase& c, std::ostream* out) {
  *out << c.name;
}

class SameSpotTest : public testing::TestWithParam<SameSpotCase> {};

// The reference spot that every pair case starts from.
const SpotFacts kSpot{utc(2026, 12, 13, 11, 58), 14025.0, "OK1ABC", "DL1XX", "CW 599", "20m", "CW"};

// Both argument orders are checked, so sameSpot has to give the same answer either way round.
TEST_P(SameSpotTest, CallFrequencyAndTimeDecide) {
  const SameSpotCase& c = GetParam();
  EXPECT_EQ(sameSpot(kSpot, c.other), c.same);
  EXPECT_EQ(sameSpot(c.other, kSpot), c.same);
}

// Copies kSpot and applies one change to it, so each case differs from the reference only in the
// fields its lambda touches.
SpotFacts changed(void (*change)(SpotFacts&)) {
  SpotFacts spot = kSpot;
  change(spot);
  return spot;
}

// Spotter and comment play no part. Times up to two minutes apart and frequencies half a kilohertz
// apart still match, but three minutes or two kilohertz do not, and a different or empty call
// never matches.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SameSpotTest,
    testing::Values(
        SameSpotCase{"TheOtherSiteSameFields", kSpot, true},
        SameSpotCase{"OtherSpotterAndComment",
                     changed([](SpotFacts& s) { s.spotter = "OM3KFF", s.comment = "tnx"; }), true},
        SameSpotCase{"ASecondApart", changed([](SpotFacts& s) { s.time += 1; }), true},
        SameSpotCase{"HalfAKilohertzApart", changed([](SpotFacts& s) { s.frequencyKhz += 0.5; }), true},
        SameSpotCase{"NextMinute", changed([](SpotFacts& s) { s.time += 60; }), true},
        SameSpotCase{"TwoMinutesApart", changed([](SpotFacts& s) { s.time -= 120; }), true},
        SameSpotCase{"ThreeMinutesApart", changed([](SpotFacts& s) { s.time += 180; }), false},
        SameSpotCase{"TwoKilohertzApart", changed([](SpotFacts& s) { s.frequencyKhz -= 2; }), false},
        SameSpotCase{"OtherCall", changed([](SpotFacts& s) { s.call = "OK1ABD"; }), false},
        SameSpotCase{"NoCall", changed([](SpotFacts& s) { s.call.clear(); }), false}),
    [](const testing::TestParamInfo<SameSpotCase>& pair) { return std::string(pair.param.name); });

// A frequency and comment, with the band name and mode they should give; an empty string means
// none.
struct ModeCase {
  const char* name;
  double khz;
  const char* comment;
  const char* band;
  const char* mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.name;
}

class BandAndModeTest : public testing::TestWithParam<ModeCase> {};

// bandName uses only the frequency, while spotMode takes a mode named in the comment before the
// one the band plan gives.
TEST_P(BandAndModeTest, FromTheCommentElseTheBandPlan) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(bandName(c.khz), c.band);
  EXPECT_EQ(spotMode(c.khz, c.comment), c.mode);
}

// A mode word is found in either case: "usb" at 14025 gives SSB although the plan alone gives CW
// there, while "CWO" does not count as CW. 21090 lies in 15m but gets no mode from the plan. Off
// every band, the comment can still name the mode.
INSTANTIATE_TEST_SUITE_P(
    Spots, BandAndModeTest,
    testing::Values(
        ModeCase{"TopBandCw", 1825, "", "160m", "CW"}, ModeCase{"EightyFt8", 3574.5, "", "80m", "FT8"},
        ModeCase{"EightySsb", 3705, "tnx QSO", "80m", "SSB"},
        ModeCase{"SixtyMetres", 5357.5, "", "60m", "FT8"}, ModeCase{"FortyFt4", 7048, "", "40m", "FT4"},
        ModeCase{"ThirtyCw", 10115, "", "30m", "CW"},
        ModeCase{"TwentyRttyNamed", 14085, "RTTY contest", "20m", "RTTY"},
        ModeCase{"TwentyUsbIsSsb", 14025, "usb up 5", "20m", "SSB"},
        ModeCase{"SeventeenPsk31", 18097, "psk31 cq", "17m", "PSK"},
        ModeCase{"FifteenDigitalGap", 21090, "", "15m", ""}, ModeCase{"TwelveSsb", 24950, "", "12m", "SSB"},
        ModeCase{"TenFm", 29600, "", "10m", "FM"}, ModeCase{"TenAm", 29050, "", "10m", "AM"},
        ModeCase{"SixFt8", 50313.5, "", "6m", "FT8"}, ModeCase{"FourMetres", 70200, "", "4m", "SSB"},
        ModeCase{"TwoMetresFm", 145500, "", "2m", "FM"},
        ModeCase{"SeventyCentimetresCw", 432050, "", "70cm", "CW"},
        ModeCase{"ModeWordNotPartOfAWord", 14200, "CWO AMERICA", "20m", "SSB"},
        ModeCase{"OutOfBandCommentStillTells", 13000, "AM broadcast", "", "AM"},
        ModeCase{"OutOfBandNothing", 13000, "", "", ""}, ModeCase{"NoFrequency", 0, "", "", ""}),
    [](const testing::TestParamInfo<ModeCase>& spot) { return std::string(spot.param.name); });

}  // namespace
}  // namespace spotsieve
