// SPDX-License-Identifier: GPL-3.0-or-later
// ScanSecondSite over table pages built from tables of spots: taken and old
// rows, the fixed-column line, the kept rows, failures that leave the state
// alone, tables with trailing content, the year wrap and oversized texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fakes/FakePageLoader.h"
#include "fakes/SpotPages.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SpotTime.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

using test::at;
using test::FakePageLoader;

constexpr const char* kUrl = "http://www.ham-radio.example/top_50_hf.html";

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class SecondSiteScannerTest : public ::testing::Test {
 protected:
  SecondSiteScannerTest() { members.replace({"OK1ABC", "OK2XYZ", "DL1AA"}); }

  int scanPage(const std::string& bytes) {
    loader.setPage(bytes);
    // As the cycle does, the list is emptied before the walk: a page that
    // cannot be read leaves it empty.
    listed.clear();
    const int found = scanner.scan(loader, kUrl);
    listed = scanner.listedRows();
    return found;
  }
  int scanSpots(const std::vector<Spot>& spots) { return scanPage(secondSitePage(spots)); }

  // What lb2 shows after the last pass.
  std::vector<std::string> listed;
  PageBuffer page;
  FakePageLoader loader{page};
  MemberTable members;
  SecondSiteScanner scanner{page, members};
};

// Column ruler for the expected lines:
//   0         1         2         3         4         5         6         7         8
//   0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567
const std::string kLineA =
    "DL1XX        14025.0 OK1ABC         CW                               12 Jan 14:05";
const std::string kLineB =
    "OM3KFF        3525.0 OK2XYZ         portable                         12 Jan 14:01";
const Spot kSpotA{"OK1ABC", at(14, 5), "14025.0", "DL1XX", "CW"};
const Spot kSpotB{"ok2xyz/p", at(14, 1), "3525.0", "OM3KFF", "portable"};

TEST_F(SecondSiteScannerTest, TwoMemberRowsInARowAreBothTakenAsFixedColumnLines) {
  EXPECT_EQ(scanSpots({kSpotA, kSpotB, {"W1AW", at(14, 0)}}), 2);

  EXPECT_EQ(listed, (std::vector<std::string>{kLineA, kLineB}));
  EXPECT_EQ(scanner.rowCount(), 2);
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 14, 5));
  EXPECT_EQ(loader.urls, std::vector<std::string>{kUrl});
}

TEST_F(SecondSiteScannerTest, RowAsOldAsTheRememberedTimeIsNotTakenOneAMinuteLaterIs) {
  ASSERT_EQ(scanSpots({kSpotA}), 1);

  EXPECT_EQ(scanSpots({kSpotA}), 0);
  EXPECT_EQ(listed, std::vector<std::string>{kLineA});

  Spot later = kSpotA;
  later.time = at(14, 6);
  EXPECT_EQ(scanSpots({later, kSpotA}), 1);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_TRUE(endsWith(listed[0], "12 Jan 14:06"));
  EXPECT_EQ(listed[1], kLineA);
}

TEST_F(SecondSiteScannerTest, OldRowDoesNotEndTheScan) {
  scanner.setLastSpotTime(SpotTime(12, 0, 14, 5));
  // The page lists an older member row first: it is passed by, the later,
  // newer one is still taken, and the first member row sets the time.
  EXPECT_EQ(scanSpots({kSpotA, {"DL1AA", at(14, 10)}}), 1);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(endsWith(listed[0], "12 Jan 14:10"));
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 14, 5));
}

TEST_F(SecondSiteScannerTest, MoreThanThirtyLinesOverSeveralScansShowTheThirtyNewest) {
  for (int scan = 0; scan < 4; ++scan) {
    std::vector<Spot> spots;
    for (int row = 0; row < 10; ++row) {
      spots.push_back({"OK1ABC", at(10, scan * 10 + 9 - row)});
    }
    ASSERT_EQ(scanSpots(spots), 10);
  }

  ASSERT_EQ(listed.size(), 30u);
  EXPECT_EQ(scanner.rowCount(), 30);
  for (int i = 0; i < 30; ++i) {
    EXPECT_TRUE(endsWith(listed[static_cast<std::size_t>(i)], at(10, 39 - i))) << "row " << i;
  }
}

TEST_F(SecondSiteScannerTest, PageWithoutMemberRowsKeepsTheListedRows) {
  ASSERT_EQ(scanSpots({kSpotA}), 1);

  EXPECT_EQ(scanSpots({{"W1AW", at(14, 30)}}), 0);

  EXPECT_EQ(listed, std::vector<std::string>{kLineA});
  EXPECT_EQ(scanner.lastSpotTime(), 0);
}

TEST_F(SecondSiteScannerTest, AfterATestCallEveryMemberRowIsTakenAgainInFront) {
  ASSERT_EQ(scanSpots({kSpotA, kSpotB}), 2);
  scanner.setLastSpotTime(-1);

  EXPECT_EQ(scanSpots({kSpotA, kSpotB}), 2);

  EXPECT_EQ(listed, (std::vector<std::string>{kLineA, kLineB, kLineA, kLineB}));
}

TEST_F(SecondSiteScannerTest, JanuaryRowsAreTakenAfterDecember) {
  const Spot december{"OK1ABC", at(23, 50, "31 Dec")};
  const Spot january{"OK2XYZ", at(0, 10, "01 Jan")};
  ASSERT_EQ(scanSpots({december}), 1);

  EXPECT_EQ(scanSpots({january, december}), 1);
  EXPECT_TRUE(endsWith(listed[0], "01 Jan 00:10"));
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(1, 0, 0, 10));

  EXPECT_EQ(scanSpots({december}), 0);
}

// Missing markers: the scan raises, lb2 stays cleared, and the remembered
// time and the kept rows are as they were before the scan.
TEST_F(SecondSiteScannerTest, MissingMarkerRaisesAndLeavesTheStateAsItWas) {
  ASSERT_EQ(scanSpots({kSpotA}), 1);
  const Spot newer{"DL1AA", at(14, 30)};
  const std::string good = secondSitePage({newer});
  std::string noNbsp = secondSiteRow(newer);
  for (std::size_t at; (at = noNbsp.find("&nbsp;")) != std::string::npos;) {
    noNbsp.erase(at, 6);
  }
  std::string noRowEnd = secondSiteRow(newer);
  noRowEnd.erase(noRowEnd.find("</tr>"), 5);
  std::string noSpotterLink = secondSiteRow(newer);
  noSpotterLink.replace(noSpotterLink.find("http://"), 7, "/");
  struct Case {
    const char* name;
    std::string page;
  };
  const Case cases[] = {
      {"failed download", ""},
      {"no table", "<html><body><p>Service temporarily unavailable</p></body></html>"},
      {"no table end", good.substr(0, good.find("</table>"))},
      {"table end before the table", "<p></table></p>\n" + good.substr(0, good.find("</table>"))},
      {"header row but no data row", secondSitePageOfRows({})},
      {"member row without its cell ends", secondSitePageOfRows({noNbsp})},
      {"member row without its row end", secondSitePageOfRows({noRowEnd})},
      {"new member row without a spotter link", secondSitePageOfRows({noSpotterLink})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(scanPage(c.page), PageFormatError);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 14, 5));
    EXPECT_EQ(scanner.rowCount(), 1);
    EXPECT_EQ(scanner.history()[0], kLineA);
  }
}

// More than 50 characters between the last row and "</table>" used to send
// the scan after a row that is not there, so a good page gave no hits.
TEST_F(SecondSiteScannerTest, TableWithTrailingContentAfterItsLastRowIsRead) {
  struct Case {
    const char* name;
    std::string afterRows;
  };
  const Case cases[] = {
      {"white space", "\n" + std::string(60, ' ') + "\n"},
      {"closing tbody", "  </tbody>\n" + std::string(48, ' ')},
      {"footer row without a callsign link",
       "<tr><td colspan=\"5\">Showing the last 50 spots. Page made at 14:21 UTC.</td></tr>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scanner.resetRemembered();
    EXPECT_EQ(scanPage(secondSitePage({kSpotA, kSpotB}, c.afterRows)), 2);
    EXPECT_EQ(listed, (std::vector<std::string>{kLineA, kLineB}));
  }
}

// A page longer than the page capacity loses its "</table>": its table then
// ends where the page text does, the rows before the cut are read as usual,
// and the row the cut falls in is as if it were not there. A page that was
// not cut still needs its "</table>".
TEST_F(SecondSiteScannerTest, PageCutAtTheCapacityEndsItsTableAtTheCut) {
  const std::string cutRow = secondSiteRow(kSpotB);
  const std::string filler = secondSiteRow({"W1AW", at(13, 0)});
  // The page's bytes: rows, then cutRow placed so that the capacity ends
  // cutAt characters into it, then the rest of the page.
  const auto pageCutInside = [&](const std::vector<Spot>& before, std::size_t cutAt, std::size_t extra = 1) {
    std::string bytes = secondSitePage(before);
    bytes.erase(bytes.find("</table>"));
    while (bytes.size() + filler.size() + cutAt <= kPageTextCapacity) {
      bytes += filler;
    }
    bytes.append(kPageTextCapacity - cutAt - bytes.size(), ' ');
    bytes += cutRow + "</table>\n</body></html>\n";
    bytes.resize(kPageTextCapacity + extra);
    return bytes;
  };
  const std::size_t beforeRowEnd = cutRow.find("</tr>");
  const std::size_t afterTime = cutRow.find("&nbsp;", cutRow.find("utc")) + 6;
  const int remembered = SpotTime(12, 0, 13, 30);
  struct Case {
    const char* name;
    std::string page;
    int taken;
    std::vector<std::string> listed;
    int lastSpotTime;
  };
  const Case cases[] = {
      {"rows before the cut are taken",
       pageCutInside({kSpotA}, beforeRowEnd),
       1,
       {kLineA},
       SpotTime(12, 0, 14, 5)},
      {"a member row cut after its time sets no time", pageCutInside({}, afterTime), 0, {}, 0},
      {"a cut inside the callsign link", pageCutInside({kSpotA}, 30), 1, {kLineA}, SpotTime(12, 0, 14, 5)},
      {"a cut right after a row end", pageCutInside({kSpotA}, 0), 1, {kLineA}, SpotTime(12, 0, 14, 5)},
      {"far more than the capacity",
       pageCutInside({kSpotA}, beforeRowEnd, 50'000),
       1,
       {kLineA},
       SpotTime(12, 0, 14, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scanner.resetRemembered();
    scanner.setLastSpotTime(remembered);
    EXPECT_EQ(scanPage(c.page), c.taken);
    EXPECT_TRUE(page.cut());
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(scanner.lastSpotTime(), c.lastSpotTime);
  }

  // The same page of exactly the capacity was not cut: it has no table end.
  EXPECT_THROW(scanPage(pageCutInside({kSpotA}, beforeRowEnd, 0)), PageFormatError);
  EXPECT_FALSE(page.cut());
}

TEST_F(SecondSiteScannerTest, LongFrequencyOverwritesTheSpotterAndTheTimeCutsTheComment) {
  const Spot spot{"OK2XYZ", at(14, 5), "10368100.0", "DL1ABC/QRP-SKIMMER",
                  "this comment is longer than thirty-three characters"};
  EXPECT_EQ(scanSpots({spot}), 1);
  EXPECT_EQ(listed, std::vector<std::string>{
                        "DL1ABC/QRP10368100.0 OK2XYZ         this comment is longer than thirt12 Jan 14:05"});
}

// Texts longer than their fields are cut to them; a time text too short to
// hold its fields leaves the row untaken.
TEST_F(SecondSiteScannerTest, OversizedAndShortTextsAreCutOrPassedBy) {
  struct Case {
    const char* name;
    Spot spot;
    int expectedTaken;
    std::string expectedLine;
  };
  const Case cases[] = {
      {"frequency over 19 characters",
       {"OK1ABC", at(14, 5), "14025.0000000000000000", "DL1XX", "CW"},
       1,
       "D14025.0000000000000 OK1ABC         CW                               12 Jan 14:05"},
      {"comment over 999 characters",
       {"OK1ABC", at(14, 5), "14025.0", "DL1XX", std::string(1500, 'x')},
       1,
       "DL1XX        14025.0 OK1ABC         " + std::string(33, 'x') + "12 Jan 14:05"},
      {"time text over 19 characters",
       {"OK1ABC", at(14, 5) + " UTC+0000 (Sunday)", "14025.0", "DL1XX", "CW"},
       1,
       "DL1XX        14025.0 OK1ABC         CW                               12 Jan 14:05 UTC+00"},
      {"callsign over 19 characters",
       {"HB9/OK1ABC/QRPXXXXXXXXXXXX", at(14, 5), "14025.0", "DL1XX", "CW"},
       1,
       kLineA},
      {"time text too short to date", {"OK1ABC", "14:05", "14025.0", "DL1XX", "CW"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scanner.resetRemembered();
    EXPECT_EQ(scanSpots({c.spot}), c.expectedTaken);
    if (c.expectedTaken > 0) {
      EXPECT_EQ(listed, std::vector<std::string>{c.expectedLine});
    } else {
      EXPECT_TRUE(listed.empty());
      EXPECT_EQ(scanner.lastSpotTime(), 0);
    }
  }
}

TEST_F(SecondSiteScannerTest, RowsBeyondTheTableLimitAreNotTaken) {
  std::vector<Spot> spots;
  for (int i = 0; i < 160; ++i) {
    spots.push_back({"OK1ABC", at(12 + (239 - i) / 60, (239 - i) % 60)});
  }

  EXPECT_EQ(scanSpots(spots), kNewLinesRows);

  EXPECT_EQ(scanner.rowCount(), kListedRows);
  EXPECT_TRUE(endsWith(scanner.history()[kNewLinesRows - 1], spots[kNewLinesRows - 1].time));
  EXPECT_EQ(scanner.lastSpotTime(), SpotTime(12, 0, 15, 59));
}

}  // namespace
}  // namespace spotsieve
