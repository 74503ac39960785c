// SPDX-License-Identifier: GPL-3.0-or-later
// The first site's pass over pages built from tables of spots: new and old
// lines, the history and the list, the year wrap, the table limits, pages
// that do not keep to the layout, and the diagnostic copies and log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/DiagnosticLog.h"
#include "fakes/FakeMainView.h"
#include "fakes/FakePageLoader.h"
#include "fakes/FixedClock.h"
#include "fakes/SpotPages.h"
#include "fakes/TempDir.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/SpotTime.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

using test::at;
using test::FakeMainView;
using test::FakePageLoader;
using test::FixedClock;
using test::TempDir;

constexpr const char* kUrl = "http://dxcluster.kolpa.example/html/cw.html";

std::vector<std::string> textsOf(const std::vector<Spot>& spots) {
  std::vector<std::string> texts;
  for (const Spot& spot : spots) {
    texts.push_back(firstSiteLineText(spot));
  }
  return texts;
}

class FirstSiteScannerTest : public ::testing::Test {
 protected:
  FirstSiteScannerTest() {
    members.replace({"OK1ABC", "OK2XYZ", "DL1AA"});
    scanner.setDiagnosticFiles(dir.file("buffer.txt"), dir.file("dig.txt"));
  }

  int scanPage(const std::string& bytes) {
    loader.setPage(bytes);
    const int found = scanner.scan(loader, kUrl);
    listed = scanner.listedRows();
    return found;
  }
  int scanSpots(const std::vector<Spot>& spots) { return scanPage(firstSitePage(spots)); }

  TempDir dir;
  FixedClock clock;
  FakeMainView view;
  // What lbkolpa shows after the last pass.
  std::vector<std::string> listed;
  PageBuffer page;
  FakePageLoader loader{page};
  MemberTable members;
  DiagnosticLog log{clock, view, dir.file("diagnostika.txt")};
  MessageTable messages;
  FirstSiteScanner scanner{page, members, log, messages};
};

TEST_F(FirstSiteScannerTest, FirstPassListsItsNewLinesFollowedByAsManyEmptyItems) {
  const std::vector<Spot> members5 = {{"OK1ABC", at(14, 9)},
                                      {"OK2XYZ", at(14, 8)},
                                      {"dl1aa/p", at(14, 7)},
                                      {"OK1ABC", at(14, 6)},
                                      {"DL/OK2XYZ", at(14, 5)}};
  std::vector<Spot> spots = members5;
  spots.insert(spots.begin() + 2, Spot{"W1AW", at(14, 8)});  // non-members pass without effect
  spots.insert(spots.begin() + 4, Spot{"SP5AAA", at(14, 7)});

  EXPECT_EQ(scanSpots(spots), 5);

  std::vector<std::string> expected = textsOf(members5);
  expected.resize(10);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(scanner.listedCount(), 10);
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 14, 9));
  EXPECT_EQ(loader.urls, std::vector<std::string>{kUrl});
}

TEST_F(FirstSiteScannerTest, SecondPassOverTheSamePageListsOnlyTheNewestKnownLine) {
  const std::vector<Spot> spots = {{"OK1ABC", at(14, 9)}, {"OK2XYZ", at(14, 8)}};
  ASSERT_EQ(scanSpots(spots), 2);

  EXPECT_EQ(scanSpots(spots), 0);

  EXPECT_EQ(listed, std::vector<std::string>{firstSiteLineText(spots[0])});
  EXPECT_EQ(scanner.listedCount(), 1);
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 14, 9));
}

TEST_F(FirstSiteScannerTest, OldMemberLineEndsTheScan) {
  scanner.setLastSpotTime(SpotTime(12, 0, 14, 5));
  const std::vector<Spot> spots = {
      {"OK1ABC", at(14, 10)}, {"W1AW", at(14, 9)},
      {"OK2XYZ", at(14, 7)},  {"DL1AA", at(14, 5)},  // as old as the remembered time: the scan stops here
      {"OK1ABC", at(14, 30)},                        // never read, however new it looks
  };

  EXPECT_EQ(scanSpots(spots), 2);

  // Three matches met (two new, one old) and two new lines: 5 rows, the
  // history's former empty rows after the new ones.
  EXPECT_EQ(listed,
            (std::vector<std::string>{firstSiteLineText(spots[0]), firstSiteLineText(spots[2]), "", "", ""}));
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 14, 10));
}

TEST_F(FirstSiteScannerTest, MemberStandingTwiceInTheTableIsListedTwice) {
  members.replace({"OK1ABC", "OK2XYZ", "OK1ABC"});
  const Spot spot{"OK1ABC/P", at(14, 5)};

  EXPECT_EQ(scanSpots({spot}), 2);

  const std::string text = firstSiteLineText(spot);
  EXPECT_EQ(listed, (std::vector<std::string>{text, text, "", ""}));
}

TEST_F(FirstSiteScannerTest, TwentyNewLinesAndOneOldShowThirtyRows) {
  const Spot old{"OK2XYZ", at(13, 0)};
  ASSERT_EQ(scanSpots({old}), 1);

  std::vector<Spot> spots;
  for (int i = 0; i < 20; ++i) {
    spots.push_back({"OK1ABC", at(14, 20 - i)});
  }
  spots.push_back(old);
  EXPECT_EQ(scanSpots(spots), 20);

  ASSERT_EQ(listed.size(), 30u);
  EXPECT_EQ(scanner.listedCount(), 30);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(listed[i], firstSiteLineText(spots[i])) << "row " << i;
  }
  EXPECT_EQ(listed[20], firstSiteLineText(old));
}

TEST_F(FirstSiteScannerTest, MonthNameInLowerCaseCountsAsMonthTwelve) {
  EXPECT_EQ(scanSpots({{"OK1ABC", "12 jan 14:05"}}), 1);
  EXPECT_EQ(scanner.lastSpotTime(), 12 * 1440 + 12 * 44640 + 14 * 60 + 5);
}

TEST_F(FirstSiteScannerTest, JanuarySpotsAreNewAfterDecemberAndDecemberStaysOld) {
  const Spot december{"OK1ABC", at(23, 50, "31 Dec")};
  const Spot january{"OK2XYZ", at(0, 10, "01 Jan")};
  ASSERT_EQ(scanSpots({december}), 1);

  EXPECT_EQ(scanSpots({january, december}), 1);
  EXPECT_EQ(listed.front(), firstSiteLineText(january));
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(1, 0, 0, 10));

  // The server shows its December page once more: nothing is new.
  EXPECT_EQ(scanSpots({december}), 0);
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(1, 0, 0, 10));
}

TEST_F(FirstSiteScannerTest, NewLinesBeyondTheTableLimitAreDroppedKeepingTheNewest) {
  std::vector<Spot> spots;
  for (int i = 0; i < 160; ++i) {
    spots.push_back({"OK1ABC", at(12 + (239 - i) / 60, (239 - i) % 60)});
  }

  EXPECT_EQ(scanSpots(spots), kNewLinesRows);

  for (std::size_t i = 0; i < static_cast<std::size_t>(kNewLinesRows); ++i) {
    ASSERT_EQ(scanner.history()[i], firstSiteLineText(spots[i])) << "row " << i;
  }
  EXPECT_EQ(scanner.listedCount(), kListedRows);
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 15, 59));
  // The lines left out were older: they do not come back.
  EXPECT_EQ(scanSpots(spots), 0);
}

TEST_F(FirstSiteScannerTest, EmptyPageClearsTheListAndKeepsTheHistory) {
  const Spot spot{"OK1ABC", at(14, 5)};
  ASSERT_EQ(scanSpots({spot}), 1);

  EXPECT_EQ(scanPage(""), 0);

  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(scanner.listedCount(), 0);
  EXPECT_EQ(scanner.history()[0], firstSiteLineText(spot));
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 14, 5));
}

TEST_F(FirstSiteScannerTest, StoredTestCallIsMatchedFromTheNextPass) {
  const std::vector<Spot> spots = {{"OK9ZZZ", at(14, 10)}, {"OK1ABC", at(14, 5)}};
  ASSERT_EQ(scanSpots(spots), 1);

  members.storeTestCall("ok9zzz");
  scanner.setLastSpotTime(-1);

  EXPECT_EQ(scanSpots(spots), 2);
  EXPECT_EQ(listed[0], firstSiteLineText(spots[0]));
}

// Where a member line stands decides whether it is read at all: the page's
// last line never is, nor a line that starts in the last 500 characters.
TEST_F(FirstSiteScannerTest, LastLineAndPageTailAreNotRead) {
  const Spot first{"OK2XYZ", at(14, 9)};
  const Spot member{"OK1ABC", at(14, 5)};
  struct Case {
    const char* name;
    std::string page;
    int expectedNew;
  };
  const Case cases[] = {
      {"member line followed by the closing line", firstSitePage({first, member}), 2},
      {"member line is the page's last line", firstSitePage({first, member}, {.closingLine = false}), 1},
      {"member line starts in the last 500 characters", firstSitePage({first, member}, {.footerChars = 100}),
       1},
      {"only line of a short page is still read", firstSitePage({member}, {.footerChars = 0}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scanner.setLastSpotTime(-1);
    EXPECT_EQ(scanPage(c.page), c.expectedNew);
  }
}

// Lines that do not keep to the layout: nothing is read past the line or the
// page; a line that cannot hold a callsign or a time is passed by.
TEST_F(FirstSiteScannerTest, LinesOutsideTheLayoutAreBoundedAndPassedBy) {
  const Spot good{"OK2XYZ", at(14, 1)};
  const std::string goodText = firstSiteLineText(good);
  const std::string longText = firstSiteLineText({"OK1ABC", at(14, 7)}) + std::string(400, 'x');
  // The callsign runs to the end of the line text; the time columns still
  // lie in the line, behind the text's closing tag.
  std::string callAtTextEnd = std::string(kFirstSiteTag) + "DX de DL1XX: 14025.0 OK1ABC</span> ";
  callAtTextEnd.resize(107, ' ');
  callAtTextEnd += "1407Z       Jan 12<br>\n";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int expectedNew;
    std::string expectedRow0;
  };
  const Case cases[] = {
      {"line text of 21 characters has no callsign",
       {firstSiteRawLine(std::string(21, ' ')), firstSiteLine(good)},
       1,
       goodText},
      {"member line too short for its time columns",
       {firstSiteRawLine("DX de DL1XX: 14025.0 OK1ABC CW 1407Z"), firstSiteLine(good)},
       1,
       goodText},
      {"line text over 335 characters is cut",
       {firstSiteRawLine(longText), firstSiteLine(good)},
       2,
       longText.substr(0, kLineTextChars)},
      {"callsign without a space after it",
       {callAtTextEnd, firstSiteLine(good)},
       2,
       "DX de DL1XX: 14025.0 OK1ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scanner.setLastSpotTime(-1);
    EXPECT_EQ(scanPage(firstSitePageOfLines(c.lines)), c.expectedNew);
    EXPECT_EQ(scanner.history()[0], c.expectedRow0);
  }
}

// The spot lines a pass walked, members or not, tell a page we can read from
// one whose layout changed.
TEST_F(FirstSiteScannerTest, LinesSeenCountsSpotLinesOfAnyCallsign) {
  const std::vector<Spot> strangers = {{"W1AW", at(14, 9)}, {"SP5AAA", at(14, 8)}, {"DL9ZZ", at(14, 7)}};
  std::string otherTag = firstSitePage(strangers, {.closingLine = false});
  for (std::size_t at = otherTag.find("<span "); at != std::string::npos; at = otherTag.find("<span ", at)) {
    otherTag.replace(at, 6, "<font ");
  }
  struct Case {
    const char* name;
    std::string page;
    int expectedSeen;
  };
  const Case cases[] = {
      {"strangers only, the last line too", firstSitePage(strangers, {.closingLine = false}), 3},
      {"the same page in another tag", otherTag, 0},
      {"lines too short to hold a callsign",
       firstSitePageOfLines({firstSiteRawLine("DX de DL1XX"), firstSiteRawLine("14025.0")},
                            {.closingLine = false}),
       0},
      {"an empty page", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(scanPage(c.page), 0);
    EXPECT_EQ(scanner.linesSeen(), c.expectedSeen);
  }
}

// A download cut anywhere: the first member line is processed exactly when
// the marker of the line after it has arrived whole.
TEST_F(FirstSiteScannerTest, PageCutAtAnyPointIsReadOnlyAsFarAsItGoes) {
  const std::string full =
      firstSitePageOfLines({firstSiteLine({"OK1ABC", at(14, 5)}), firstSiteLine({"OK2XYZ", at(14, 4)})},
                           {.closingLine = false, .footerChars = 0});
  const std::size_t secondMarker = full.find(kFirstSiteLineMarker, full.find(kFirstSiteLineMarker) + 1);
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    scanner.setLastSpotTime(-1);
    EXPECT_EQ(scanPage(full.substr(0, cut)), cut >= secondMarker + kFirstSiteLineMarker.size() ? 1 : 0);
  }
}

std::vector<std::string> logTexts(const std::string& path) {
  // Each line is "HH MM SS: text"; a text's own line break leaves an empty line.
  std::vector<std::string> texts;
  const std::string content = TempDir::read(path);
  std::size_t start = 0;
  for (std::size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = content.substr(start, end - start);
    texts.push_back(line.size() >= 10 ? line.substr(10) : line);
  }
  return texts;
}

TEST_F(FirstSiteScannerTest, WithTheLogOffNothingIsWritten) {
  ASSERT_EQ(scanSpots({{"OK1ABC", at(14, 5)}}), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(FirstSiteScannerTest, WithTheLogOnThePassIsTracedAndCopied) {
  log.setEnabled(true);
  const Spot spot{"ok1abc/p", at(14, 5)};
  const std::string pageText = firstSitePage({spot});
  const std::size_t firstMarker = pageText.find(kFirstSiteLineMarker);
  const std::size_t closingMarker = pageText.find(kFirstSiteLineMarker, firstMarker + 1);

  ASSERT_EQ(scanPage(pageText), 1);

  EXPECT_EQ(TempDir::read(dir.file("buffer.txt")), pageText + "\n");
  EXPECT_EQ(TempDir::read(dir.file("dig.txt")), "OK1ABC\nOK2XYZ\nDL1AA\n");
  const std::string k = std::to_string(closingMarker);
  EXPECT_EQ(logTexts(dir.file("diagnostika.txt")),
            (std::vector<std::string>{"otvira se",
                                      kUrl,
                                      messages.text(MessageRow::kFirstSiteSearching),
                                      "delka bufferu stranky=" + std::to_string(pageText.size()),
                                      "",
                                      "zacatek radku v bufferu = " + k,
                                      "k=" + k + " jjj=0",
                                      "",
                                      "radek nalezen",
                                      firstSiteLineText(spot),
                                      "OK1ABC",
                                      "nalezen",
                                      "konec pruchodu tela cyklu najdiradek",
                                      "k=-1 jjj=1",
                                      "",
                                      "radek nalezen",
                                      "--- end of the spot list ---",
                                      "konec cyklu najdiradek",
                                      "zacatek vypisu kolpa do lb1",
                                      "konec vypisu kolpa do lb1"}));
}

TEST_F(FirstSiteScannerTest, MemberDumpStaysEmptyWhenThePageCopyCannotBeWritten) {
  log.setEnabled(true);
  scanner.setDiagnosticFiles(dir.path().string(), dir.file("dig.txt"));  // a directory: cannot be opened

  EXPECT_EQ(scanSpots({{"OK1ABC", at(14, 5)}}), 1);

  EXPECT_TRUE(std::filesystem::exists(dir.file("dig.txt")));
  EXPECT_EQ(TempDir::read(dir.file("dig.txt")), "");
}

}  // namespace
}  // namespace spotsieve
