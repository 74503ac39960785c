// SPDX-License-Identifier: GPL-3.0-or-later
// BaseCallsign: the form in which every callsign is compared.
#include "members/BaseCallsign.h"

#include <gtest/gtest.h>

#include <string>

namespace spotsieve {
namespace {

// One table row. name goes to SCOPED_TRACE so a failure names its row; callsign is the input and
// base the expected result.
struct BaseCase {
  const char* name;
  std::string callsign;
  std::string base;
};

TEST(BaseCallsign, PicksTheBasePart) {
  // The rows pin the outcomes. /P and /MM are dropped, and the longer part wins, with a tie going
  // to the later part. A part over 14 characters stays whole, and the whole text comes back when
  // no rule fits. Only a to z are upper-cased.
  const BaseCase cases[] = {
      {"plain, lower case", "ok1abc", "OK1ABC"},
      {"portable", "OK1ABC/P", "OK1ABC"},
      {"portable in lower case", "ok1abc/p", "OK1ABC"},
      {"portable beats the longer part", "G/P", "G"},
      {"suffix QRP, the longer part wins", "OK1ABC/QRP", "OK1ABC"},
      {"suffix MM", "OK1ABC/MM", "OK1ABC"},
      {"country prefix", "DL/OK1ABC", "OK1ABC"},
      {"prefix and portable", "SV9/OK1ABC/P", "OK1ABC"},
      {"prefix and QRP", "HB9/OK1ABC/QRP", "OK1ABC"},
      {"trailing slash", "OK1ABC/", "OK1ABC"},
      {"equal lengths give the second part", "OK1AB/DL2CD", "DL2CD"},
      {"last two parts of equal length", "OK1ABC/HB9/QRP", "HB9"},
      {"digit rule", "DL1/M/QRP", "M"},
      {"no rule fits: the whole text", "OK1ABC/M/AM", "OK1ABC/M/AM"},
      {"the whole text upper-cased", "ok1abc/m/am", "OK1ABC/M/AM"},
      {"only a slash", "/", ""},
      {"empty", "", ""},
      {"six slashes, portable", "OK1ABC/X/Y/Z/W/V/P", "V"},
      {"six slashes, digit rule", "DL1/X/Y/Z/W/V/QRP", "X"},
      {"six slashes, the whole text", "SV9ABC/X/Y/Z/W/V/QR", "SV9ABC/X/Y/Z/W/V/QR"},
      {"a part over 14 characters stays whole", "ABCDEFGHIJKLMNOPQRST/P", "ABCDEFGHIJKLMNOPQRST"},
      {"a long part wins whole", "DL/ok1abcdefghijklmnopq", "OK1ABCDEFGHIJKLMNOPQ"},
      {"only a-z are upper-cased", "ok1ab\xE8-\xFF", "OK1AB\xE8-\xFF"},
  };
  // All rows share one test, so the trace is what tells which row failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BaseCallsign(c.callsign), c.base);
  }
}

// Reducing a result again must change nothing, including when no rule fits and the whole text came
// back.
TEST(BaseCallsign, ABaseFormIsItsOwnBaseForm) {
  for (const char* callsign : {"sv9/ok1abc/p", "OK1ABC/M/AM", "DL1/M/QRP", "AB/C/DE"}) {
    SCOPED_TRACE(callsign);
    const std::string base = BaseCallsign(callsign);
    EXPECT_EQ(BaseCallsign(base), base);
  }
}

// Splitting on each '/' keeps empty parts: two slashes give three parts, and an empty text gives
// one empty part.
TEST(SplitCallsign, KeepsEmptyPartsAndUpperCases) {
  EXPECT_EQ(splitCallsign("sv9/ok1abc/").parts, (std::vector<std::string>{"SV9", "OK1ABC", ""}));
  EXPECT_EQ(splitCallsign("").parts, (std::vector<std::string>{""}));
  EXPECT_EQ(splitCallsign("//").parts, (std::vector<std::string>{"", "", ""}));
}

}  // namespace
}  // namespace spotsieve
