// SPDX-License-Identifier: GPL-3.0-or-later
// SpotTime: the atol-style two-character numbers, month names, both pages'
// time fields, and the newer-spot comparison across the turn of the year.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sources/SpotTime.h"

namespace spotsieve {
namespace {

// Leading white space and a sign are skipped and digits are read until a non-digit, all within the
// first two characters; " 12" gives 1 because the blank takes one of the two places.
TEST(TwoCharNumberTest, ReadsLikeAtolWithinTwoCharacters) {
  struct Case {
    const char* name;
    std::string_view text;
    int expected;
  };
  const Case cases[] = {
      {"two digits", "42", 42},
      {"leading zero", "07", 7},
      {"leading blank", " 7", 7},
      {"leading tab", "\t7", 7},
      {"minus sign", "-5", -5},
      {"plus sign", "+5", 5},
      {"digit then letter", "5Z", 5},
      {"letter first", "Z5", 0},
      {"two blanks", "  ", 0},
      {"sign alone", "- ", 0},
      {"third character ignored", "123", 12},
      {"a blank takes one of the two places", " 12", 1},
      {"one character", "9", 9},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(twoCharNumber(c.text), c.expected);
  }
}

// Months are matched exactly, case included, as Jan = 0 through Dec = 11; anything else, even with
// a trailing blank, is kUnknownMonth.
TEST(MonthIndexTest, NamesAreExactAndCaseSensitive) {
  EXPECT_EQ(monthIndex("Jan"), 0);
  EXPECT_EQ(monthIndex("Jun"), 5);
  EXPECT_EQ(monthIndex("Dec"), 11);
  for (const std::string_view other : {"jan", "JAN", "Jun ", "Ju", "", "Xyz"}) {
    SCOPED_TRACE(std::string(other));
    EXPECT_EQ(monthIndex(other), kUnknownMonth);
  }
}

// Every month counts as 31 days: SpotTime(1, 1, 0, 0) is one day of 1440 minutes plus one month of
// 44640.
TEST(SpotTimeTest, CountsMinutesWithThirtyOneDayMonths) {
  EXPECT_EQ(SpotTime(12, 0, 14, 5), 12 * 1440 + 14 * 60 + 5);
  EXPECT_EQ(SpotTime(1, 1, 0, 0), 1440 + 44640);
  // An unknown month sorts after every day of December.
  EXPECT_GT(SpotTime(1, kUnknownMonth, 0, 0), SpotTime(31, 11, 23, 59));
}

// Day, month, hour and minute are read at fixed offsets, so any one-character separator works; a
// month not in the table becomes kUnknownMonth and fields past the end of the text read as 0.
TEST(SpotTimeTest, SecondSiteTimeTextSkipsTheSeparators) {
  struct Case {
    const char* name;
    std::string_view text;
    int expected;
  };
  const Case cases[] = {
      {"usual text", "12 Jan 14:05", SpotTime(12, 0, 14, 5)},
      {"other separators", "12-Feb-14.05", SpotTime(12, 1, 14, 5)},
      {"month in lower case", "12 feb 14:05", SpotTime(12, kUnknownMonth, 14, 5)},
      {"blank-padded fields", " 3 Mar  9: 7", SpotTime(3, 2, 9, 7)},
      {"text ending after the month", "12 Jan", SpotTime(12, 0, 0, 0)},
      {"empty text", "", SpotTime(0, kUnknownMonth, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(secondSiteSpotTime(c.text), c.expected);
  }
}

// A 125-character line of dots with text only at the two field columns shows the fields are found
// by position; cut at 121 characters, the hour survives but the date does not.
TEST(SpotTimeTest, FirstSiteFieldsAreReadAtTheirColumns) {
  std::string line(125, '.');
  line.replace(kFirstSiteHourColumn, 5, "2317Z");
  line.replace(kFirstSiteMonthColumn, 6, "Dec 31");
  EXPECT_EQ(firstSiteSpotTime(line), SpotTime(31, 11, 23, 17));
  // A line that stops inside the fields reads what it has.
  EXPECT_EQ(firstSiteSpotTime(std::string_view(line).substr(0, 121)), SpotTime(0, kUnknownMonth, 23, 17));
  EXPECT_EQ(firstSiteSpotTime(""), SpotTime(0, kUnknownMonth, 0, 0));
}

// A remembered time of -1 or 0 means none, so any spot is new. Otherwise a spot is new when it is
// later by at most kHalfYearMinutes, or earlier by more than that, which is read as the year
// having turned. With 2147483647 remembered, spot 0 is far earlier and counts as new.
TEST(IsNewerSpotTest, ComparesAcrossTheTurnOfTheYear) {
  const int dec31 = SpotTime(31, 11, 23, 50);
  const int jan01 = SpotTime(1, 0, 0, 10);
  const int june = SpotTime(15, 5, 12, 0);
  struct Case {
    const char* name;
    int spot;
    int remembered;
    bool newer;
  };
  const Case cases[] = {
      {"nothing reported yet (-1)", june, -1, true},
      {"no remembered time (0)", june, 0, true},
      {"negative spot before the first report", -3, -1, true},
      {"equal time is old", june, june, false},
      {"a minute later is new", june + 1, june, true},
      {"a minute earlier is old", june - 1, june, false},
      {"exactly half a year later is new", june + kHalfYearMinutes, june, true},
      {"more than half a year later is old", june + kHalfYearMinutes + 1, june, false},
      {"exactly half a year earlier is old", june - kHalfYearMinutes, june, false},
      {"more than half a year earlier: the year turned", june - kHalfYearMinutes - 1, june, true},
      {"January after December is new", jan01, dec31, true},
      {"December seen again after January is old", dec31, jan01, false},
      {"extreme remembered time", 0, 2147483647, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isNewerSpot(c.spot, c.remembered), c.newer);
  }
}

}  // namespace
}  // namespace spotsieve
