// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1250 <-> UTF-8 conversion.
#include "texts/Cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace spotsieve {
namespace {

// Five bytes that the test below expects to decode to the replacement character; every other byte
// value from 0 to 255 is expected to round-trip unchanged.
constexpr unsigned char kUnassignedBytes[] = {0x81, 0x83, 0x88, 0x90, 0x98};

// Takes an int so the loop counter over 0..255 can be compared with each unsigned char entry
// directly, with no narrowing to char.
bool isUnassigned(int byte) {
  for (const unsigned char u : kUnassignedBytes) {
    if (u == byte) {
      return true;
    }
  }
  return false;
}

// Puts every kept byte into one string in ascending order and converts it both ways at once, so
// any single wrong table entry breaks the equality.
TEST(Cp1250, EveryAssignedByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (!isUnassigned(b)) {
      all += static_cast<char>(b);
    }
  }
  // 256 values minus the five skipped ones gives 251; the ASSERT stops the test if the skip list
  // and the loop disagree.
  ASSERT_EQ(all.size(), 251u);  // NUL and the control bytes included
  EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(all)), all);
}

// Encoding the replacement character gives "?", not the original byte, so these five bytes are
// lost after one round trip.
TEST(Cp1250, UnassignedBytesBecomeTheReplacementCharacterAndNeverComeBack) {
  for (const unsigned char b : kUnassignedBytes) {
    SCOPED_TRACE(static_cast<int>(b));
    EXPECT_EQ(cp1250ToUtf8(std::string(1, static_cast<char>(b))), "\xEF\xBF\xBD");
  }
  EXPECT_EQ(utf8ToCp1250("\xEF\xBF\xBD"), "?");
}

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::string cp1250;
};

TEST(Cp1250, CharactersOfTheThreeLanguages) {
  const ConversionCase cases[] = {
      {"czech lower", "čřžšěůýáíéťďň", "\xE8\xF8\x9E\x9A\xEC\xF9\xFD\xE1\xED\xE9\x9D\xEF\xF2"},
      {"czech upper", "ČŘŽŠĚŮÝÁÍÉŤĎŇ", "\xC8\xD8\x8E\x8A\xCC\xD9\xDD\xC1\xCD\xC9\x8D\xCF\xD2"},
      {"german", "äöüÄÖÜß", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF"},
      {"no-break space", "\u00A0 seconds", "\xA0 seconds"},
      {"euro and quotes", "€„“", "\x80\x84\x93"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToCp1250(c.utf8), c.cp1250);
    EXPECT_EQ(cp1250ToUtf8(c.cp1250), c.utf8);
  }
}

// A four-byte character becomes one "?", but overlong, surrogate and out-of-range sequences give
// one "?" per byte, and a truncated sequence keeps the ASCII byte that cut it short.
TEST(Cp1250, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  const ConversionCase cases[] = {
      {"letter of another code page", "señor", "se?or"},
      {"three-byte character", "a日b", "a?b"},
      {"four-byte character",
       "a\xF0\x9F\x93\xA1"
       "b",
       "a?b"},
      {"stray continuation byte",
       "a\x80"
       "b",
       "a?b"},
      {"truncated sequence at the end", "ab\xC4", "ab?"},
      {"truncated sequence before ASCII",
       "\xE2\x82"
       "b",
       "??b"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"invalid lead byte", "\xFF", "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToCp1250(c.utf8), c.cp1250);
  }
}

// The length argument keeps the embedded NUL; built from the literal alone, the string would end
// before it.
TEST(Cp1250, NulBytesPassThroughBothWays) {
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(utf8ToCp1250(withNul), withNul);
  EXPECT_EQ(cp1250ToUtf8(withNul), withNul);
}

}  // namespace
}  // namespace spotsieve
