// SPDX-License-Identifier: GPL-3.0-or-later
// The spot line in the columns logging programs read: calls short and long,
// frequencies from 160 m to 3 cm, comments cut, a row without spotter or
// time, letters outside ASCII.
#include "relay/SpotLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fakes/FixedClock.h"

namespace spotsieve {
namespace {

// Passed to spotLine as the current time; a spot without a time shows this time's hour and minute,
// as the 1748Z of the no-time row shows.
constexpr std::time_t kCycle = 1797097685;  // 2026-12-12T17:48:05Z

// Times on the same day as kCycle, for the spots' own times.
std::time_t utc(int hour, int minute) {
  return test::FixedClock::utc(2026, 12, 12, hour, minute);
}

struct LineCase {
  const char* name;
  // Fields left out keep SpotFacts' defaults; the row with no spotter shows SPOTSIEV, cut to the
  // spotter's field.
  SpotFacts spot;
  // Column ruler:      1234567890123456789012345678901234567890123456789012345678901234567890123456
  std::string expected;

  friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
};

// clang-format off
const LineCase kLines[] = {
    {"ShortCallsOnTopBand", {.time = utc(14, 3), .frequencyKhz = 1830.5, .call = "OK1ABC", .spotter = "OK1XYZ", .comment = "CW 599"},
     "DX de OK1XYZ:     1830.5  OK1ABC       CW 599                         1403Z\r\n"},
    {"TenGigahertzFillsItsField", {.time = utc(23, 59), .frequencyKhz = 10368100.0, .call = "OK2DEF", .spotter = "OK1KIR", .comment = "EME"},
     "DX de OK1KIR: 10368100.0  OK2DEF       EME                            2359Z\r\n"},
    {"LongSpotterGivesWayToTheFrequency", {.time = utc(0, 0), .frequencyKhz = 14025.0, .call = "OK1ABC", .spotter = "OK1ABC/QRPP"},
     "DX de OK1ABC/QR: 14025.0  OK1ABC                                      0000Z\r\n"},
    {"LongCommentIsCutToItsField", {.time = utc(14, 3), .frequencyKhz = 7010.04, .call = "OK2DEF", .spotter = "DL1XX", .comment = "a comment that runs on past the time column"},
     "DX de DL1XX:      7010.0  OK2DEF       a comment that runs on past th 1403Z\r\n"},
    {"NoSpotterNoTimeOnTwoMetres", {.frequencyKhz = 144300.0, .call = "OK1ABC", .comment = "FT8"},
     "DX de SPOTSIEV: 144300.0  OK1ABC       FT8                            1748Z\r\n"},
    {"TwelveCharacterCallAndWindows1250Comment", {.time = utc(14, 3), .frequencyKhz = 50100.0, .call = "OK1ABCDEFGHI", .spotter = "S5", .comment = "d\xEDky"},
     "DX de S5:        50100.0  OK1ABCDEFGHI d?ky                           1403Z\r\n"},
    {"LongerCallIsCutBeforeTheComment", {.time = utc(9, 7), .frequencyKhz = 28074.0, .call = "OK1ABCDEFGHIJK", .spotter = "OK1XYZ", .comment = "tab\there"},
     "DX de OK1XYZ:    28074.0  OK1ABCDEFGHI tab here                       0907Z\r\n"},
};
// clang-format on

class SpotLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SpotLineTest, FieldsStandInTheirColumns) {
  const LineCase& c = GetParam();
  // The spotter is cut to make room when needed, 7010.04 is rounded to one decimal, a byte outside
  // ASCII becomes '?', and a tab becomes a blank, as the expected lines show.
  const std::string line = spotLine(c.spot, kCycle);
  EXPECT_EQ(line, c.expected);

  // The layout itself, whatever the values: a reader that cuts by column
  // finds each field where it looks.
  ASSERT_EQ(line.size(), kSpotLineLength + 2);
  EXPECT_EQ(line.substr(0, 6), "DX de ");
  // The frequency ends in the column before kSpotFrequencyEndColumn, carries one decimal and is
  // followed by two blanks, whatever its size.
  EXPECT_NE(line[kSpotFrequencyEndColumn - 1], ' ');
  EXPECT_EQ(line[kSpotFrequencyEndColumn - 2], '.');  // one decimal
  EXPECT_EQ(line.substr(kSpotFrequencyEndColumn, 2), "  ");
  // The call begins in kSpotCallColumn, counted from 1, and the columns before the comment and
  // before the time stay blank, so a long call or comment never runs into the next field.
  EXPECT_NE(line[kSpotCallColumn - 1], ' ');
  EXPECT_EQ(line[kSpotCommentColumn - 2], ' ');
  EXPECT_EQ(line[kSpotTimeColumn - 2], ' ');
  // Four digits of time start at kSpotTimeColumn, and the Z follows them.
  EXPECT_EQ(line[kSpotTimeColumn + 3], 'Z');
  // A blank between the spotter's colon and the frequency.
  EXPECT_EQ(line[line.find(':') + 1], ' ');
  // Every byte before the CR LF is printable ASCII, whatever bytes the spot held.
  for (const char ch : line.substr(0, kSpotLineLength)) {
    EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << static_cast<int>(ch);
  }
}

INSTANTIATE_TEST_SUITE_P(Spots, SpotLineTest, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<LineCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(SpotLineText, KeepsPrintableAsciiOnly) {
  EXPECT_EQ(asciiText("OK1ABC 599 ~!"), "OK1ABC 599 ~!");
  // Seven bytes with a NUL inside; NUL, CR, LF, escape and DEL each become one blank, so the
  // length is kept.
  EXPECT_EQ(asciiText(std::string("a\x00"
                                  "b\r\n\x1b\x7f",
                                  7)),
            "a b    ");
  // Each byte above 0x7F becomes one question mark.
  EXPECT_EQ(asciiText("\x8a\xe8\xed"), "???");
}

}  // namespace
}  // namespace spotsieve
