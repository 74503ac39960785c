// SPDX-License-Identifier: GPL-3.0-or-later
// The message table, the About texts and the title.
#include "texts/MessageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

// The three language indices that every table-wide test walks through.
constexpr int kLanguages[] = {kCzech, kEnglish, kGerman};

// A text fits a slot of N bytes only if it has at most N-1 bytes, which leaves room for the
// terminator. A text also fails here if it holds an embedded NUL or one of the unassigned bytes,
// because such a byte comes back as "?".
void expectFitsAndSurvivesRoundTrip(const std::string& text, std::size_t slotBytes) {
  EXPECT_LT(text.size(), slotBytes);  // room for the closing NUL
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(text)), text);
}

// Rows run from 1 to kMessageRows inclusive. This uses the constant lookup, in which host rows are
// empty, so only their slot size and round trip are checked here.
TEST(MessageTable, EveryTextFitsItsSlotAndSurvivesTheCodePageRoundTrip) {
  for (const int language : kLanguages) {
    SCOPED_TRACE(language);
    for (int row = 1; row <= kMessageRows; ++row) {
      SCOPED_TRACE(row);
      expectFitsAndSurvivesRoundTrip(messageText(messageRow(row), language), kMessageSlotBytes);
    }
    expectFitsAndSurvivesRoundTrip(aboutText(language), kAboutSlotBytes);
    expectFitsAndSurvivesRoundTrip(titleText(language), kTitleSlotBytes);
  }
}

// Both hosts are given so the host rows are not empty; only the spare rows, which are expected
// empty in every language, may be blank.
TEST(MessageTable, EveryRowButTheSpareOnesIsFilled) {
  MessageTable table("first.example", "second.example");
  for (const int language : kLanguages) {
    SCOPED_TRACE(language);
    table.setLanguageIndex(language);
    for (int row = 1; row <= kMessageRows; ++row) {
      // Bounds are inclusive, so every row from kSpare57 through kSpare60 counts as spare.
      const bool spare = row >= rowNumber(MessageRow::kSpare57) && row <= rowNumber(MessageRow::kSpare60);
      EXPECT_EQ(table.text(messageRow(row)).empty(), spare) << "row #" << row;
    }
  }
}

// Row 0 and row kMessageRows+1 lie just outside the table, and -1 and 3 are not valid language
// indices; each of these lookups gives an empty text, not a failure.
TEST(MessageTable, LookupsOutsideTheTableGiveAnEmptyText) {
  EXPECT_EQ(messageText(messageRow(0), kCzech), "");
  EXPECT_EQ(messageText(messageRow(kMessageRows + 1), kCzech), "");
  EXPECT_EQ(messageText(MessageRow::kMembersNotLoaded, -1), "");
  EXPECT_EQ(messageText(MessageRow::kMembersNotLoaded, 3), "");
  EXPECT_EQ(aboutText(3), "");
  EXPECT_EQ(titleText(-1), "");
}

struct LookupCase {
  const char* name;
  MessageRow row;
  int language;
  std::string expected;  // Windows-1250 bytes
};

TEST(MessageTable, LookupInTheChosenLanguage) {
  // Expected texts are Windows-1250 bytes. Literals are split where a hex escape is followed by a
  // hex-digit letter, because otherwise "\xF3d" would be read as one escape.
  const LookupCase cases[] = {
      {"#29 Czech", MessageRow::kMembersNotLoaded, kCzech, "Nen\xED nahr\xE1n seznam Calls!"},
      {"#29 English", MessageRow::kMembersNotLoaded, kEnglish, "Calls are not recorded list!"},
      {"#29 German", MessageRow::kMembersNotLoaded, kGerman, "Anrufe werden nicht aufgezeichnet Liste!"},
      {"#44 Czech", MessageRow::kPeriodSuffix, kCzech, " vte\xF8in"},
      {"#44 English starts with a no-break space", MessageRow::kPeriodSuffix, kEnglish, "\xA0 seconds"},
      {"#44 German starts with a no-break space", MessageRow::kPeriodSuffix, kGerman, "\xA0 Sekunden"},
      {"#45 German repeats #36", MessageRow::kErrorCode, kGerman, "Herunterziehen"},
      {"#36 German", MessageRow::kDownloading, kGerman, "Herunterziehen"},
      {"#45 Czech", MessageRow::kErrorCode, kCzech,
       "K\xF3"
       "d chyby:"},
      {"#1 Czech", MessageRow::kLanguageName, kCzech,
       "\xE8"
       "esky"},
      {"#6 German", MessageRow::kAboutPage, kGerman,
       "\xFC"
       "ber"},
      {"#7 Czech", MessageRow::kTestCallLabel, kCzech, "Testovac\xED call(max.9znak\xF9)"},
      {"#10 Czech", MessageRow::kSaveTestCall, kCzech, "Ulo\x9E testovac\xED call"},
      {"#23 Czech", MessageRow::kPeriodLabel, kCzech,
       "\xC8"
       "as mezi jednotliv\xFDmi v\xFD"
       "b\xECry"},
      {"#43 English", MessageRow::kPeriodPrefix, kEnglish, "gap = "},
      {"#56 German", MessageRow::kTimer, kGerman, "Timer"},
      {"#61 Czech", MessageRow::kSiteNotReachable, kCzech, "nedostupn\xFD"},
      {"#61 German", MessageRow::kSiteNotReachable, kGerman, "nicht erreichbar"},
      {"#62 Czech", MessageRow::kSiteUnreadable, kCzech, "ne\xE8iteln\xE1 str\xE1nka"},
      {"#62 English", MessageRow::kSiteUnreadable, kEnglish, "page unreadable"},
  };
  // A table built without hosts is enough, since none of these rows is a host row.
  MessageTable table;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    table.setLanguageIndex(c.language);
    EXPECT_EQ(table.text(c.row), c.expected);
  }
}

TEST(MessageTable, HostRowsNameTheConfiguredSites) {
  const std::string first = "spots.example.org";
  const std::string second = "127.0.0.1:8080";
  MessageTable table(first, "old.example");
  // The hosts passed to the constructor are overwritten, so the second host row shows the new
  // value and not "old.example".
  table.setSiteHosts(first, second);  // the latest hosts replace the earlier ones
  for (const int language : kLanguages) {
    SCOPED_TRACE(language);
    table.setLanguageIndex(language);
    EXPECT_EQ(table.text(MessageRow::kFirstSiteHost), first);
    EXPECT_EQ(table.text(MessageRow::kSecondSiteHost), second);
    EXPECT_EQ(messageText(MessageRow::kFirstSiteHost, language), "");  // the constant table holds no host
  }
  // This row is a language-specific prefix, ending in a space, followed by the second host.
  const std::pair<int, std::string> prefixes[] = {
      {kCzech, "konfigurace "}, {kEnglish, "configuration "}, {kGerman, "Configuration "}};
  for (const auto& [language, prefix] : prefixes) {
    table.setLanguageIndex(language);
    EXPECT_EQ(table.text(MessageRow::kSecondSiteConfiguration), prefix + second);
  }
  // The longest host accepted still fits the message slot.
  table.setSiteHosts(std::string(kMaxHostNameChars + 20, 'h'), second);
  // A host that is 20 characters too long is cut to exactly kMaxHostNameChars.
  EXPECT_EQ(table.text(MessageRow::kFirstSiteHost).size(), kMaxHostNameChars);
  // The longest prefix plus the cut host must still leave room for the terminator in a message
  // slot.
  EXPECT_LT(table.text(MessageRow::kSecondSiteConfiguration).size(), kMessageSlotBytes);
}

// The Czech title keeps its trailing space.
TEST(MessageTable, OnlyTheCzechTitleIsFilled) {
  EXPECT_EQ(titleText(kCzech), "Spotsieve verze ");
  EXPECT_EQ(titleText(kEnglish), "");
  EXPECT_EQ(titleText(kGerman), "");
}

// Gives one more piece than there are line feeds: "a\n\nb" becomes {"a", "", "b"}, and a trailing
// line feed adds an empty last piece.
std::vector<std::string> splitAtLineFeeds(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == '\n') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// The shape of an About text: nine lines, line 2 (German: not) and line 8
// empty, the signature on line 9, then three line feeds and what follows them.
struct AboutShape {
  const char* name;
  int language;
  std::string firstLine;  // Windows-1250
  // Line numbers here start at 1, as do those in the next two fields.
  std::vector<int> linesEndingInSpace;
  std::vector<int> linesBeginningWithSpace;
  std::vector<int> emptyLines;
  // This is the piece after the eleventh and last line feed; for English it is a single space.
  std::string afterLastLineFeed;
};

TEST(MessageTable, AboutTextsKeepTheirSpacingAndLineFeeds) {
  const AboutShape shapes[] = {
      {"Czech",
       kCzech,
       "Program pro asynchronn\xED v\xFD"
       "b\xECr spot\xF9 \xE8len\xF9 klubu dig.",
       {},
       {9},
       {2, 8},
       ""},
      {"English",
       kEnglish,
       "Program selection for asynchronous digital sports club members. ",
       {1, 3, 4, 5, 6, 7},
       {9},
       {2, 8},
       " "},
      {"German",
       kGerman,
       "Programmauswahl f\xFCr asynchrone digitale Sportvereinsmitglieder. ",
       {1, 2, 3, 4, 6, 7},
       {2, 3, 5, 6},
       {8},
       ""},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const std::vector<std::string> pieces = splitAtLineFeeds(aboutText(shape.language));
    // Nine lines, each ended by a line feed, two more line feeds, and the rest.
    ASSERT_EQ(pieces.size(), 12u);
    EXPECT_EQ(pieces[0], shape.firstLine);
    for (int line = 1; line <= 9; ++line) {
      SCOPED_TRACE(line);
      // Converts the 1-based line number to a 0-based piece index.
      const std::string& text = pieces[static_cast<std::size_t>(line - 1)];
      const bool empty =
          std::find(shape.emptyLines.begin(), shape.emptyLines.end(), line) != shape.emptyLines.end();
      EXPECT_EQ(text.empty(), empty);
      // Empty lines are skipped because front() and back() on an empty string are undefined.
      if (empty) {
        continue;
      }
      const auto& ending = shape.linesEndingInSpace;
      const auto& beginning = shape.linesBeginningWithSpace;
      EXPECT_EQ(text.back() == ' ', std::find(ending.begin(), ending.end(), line) != ending.end());
      EXPECT_EQ(text.front() == ' ', std::find(beginning.begin(), beginning.end(), line) != beginning.end());
      // A line may begin with at most one space.
      EXPECT_NE(text.substr(0, 2), "  ");
    }
    EXPECT_EQ(pieces[9], "");
    EXPECT_EQ(pieces[10], "");
    EXPECT_EQ(pieces[11], shape.afterLastLineFeed);
  }
}

TEST(MessageTable, AboutLinesReadAsWritten) {
  EXPECT_EQ(splitAtLineFeeds(aboutText(kGerman))[1],
            " n Loading Datenbanken Vereinsmitglieder ROZ und DX-Cluster wird ");
  EXPECT_EQ(splitAtLineFeeds(aboutText(kCzech))[6],
            "Pokud nejsou spoty, nebude sly\x9A"
            "et nic");
  EXPECT_EQ(splitAtLineFeeds(aboutText(kEnglish))[5],
            "recorded wav file. The sound is repeated as many times as display spots ");
}

}  // namespace
}  // namespace spotsieve
