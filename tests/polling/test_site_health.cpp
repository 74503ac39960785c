// SPDX-License-Identifier: GPL-3.0-or-later
// The sites' health: runs of pass outcomes and the state they show, and
// real cycles against sites whose pages stop coming or change their layout.
#include "polling/SiteHealth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/ProgramHarness.h"
#include "fakes/SpotPages.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

using test::at;

// One pass of a run: Good, NotReachable, Unreadable, or Skipped (the site
// was not chosen in that cycle).
enum Outcome { G, N, U, S };

PassReport pass(Outcome outcome) {
  PassReport p;
  p.ran = outcome != S;
  p.fetched = outcome == G || outcome == U;
  p.scanned = p.fetched;
  p.readable = outcome == G;
  return p;
}

constexpr Health W = Health::kWorking;
constexpr Health NR = Health::kNotReachable;
constexpr Health UR = Health::kUnreadable;

struct RunCase {
  const char* name;
  std::vector<Outcome> passes;
  std::vector<Health> shown;  // after each pass
};

const RunCase kRuns[] = {
    {"three unreachable passes show it", {N, N, N, N}, {W, W, NR, NR}},
    {"three unreadable passes show it", {U, U, U}, {W, W, UR}},
    {"a good pass breaks the run", {N, N, G, N, N, G}, {W, W, W, W, W, W}},
    {"the first good pass clears it", {U, U, U, U, G, U}, {W, W, UR, UR, W, W}},
    {"a pass that did not run neither counts nor breaks the run",
     {N, S, N, S, S, N, S},
     {W, W, W, W, W, NR, NR}},
    {"mixed failures show the kind of the third", {N, U, N}, {W, W, NR}},
    {"the kind shown changes after three of the other kind",
     {N, N, N, U, U, U, N},
     {W, W, NR, NR, NR, UR, UR}},
    {"a site that flips between the kinds keeps its text", {U, N, U, N, U, N}, {W, W, UR, UR, UR, UR}},
    {"back to working, the run starts anew", {N, N, N, G, N, N, N}, {W, W, NR, W, W, W, NR}},
};

TEST(SiteHealth, RunsOfPassesGiveTheShownState) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.passes.size(), c.shown.size());
    SiteHealth health;
    Health before = W;
    for (std::size_t i = 0; i < c.passes.size(); ++i) {
      SCOPED_TRACE("pass " + std::to_string(i + 1));
      const bool changed = health.record(pass(c.passes[i]));
      EXPECT_EQ(health.state(), c.shown[i]);
      // Reported as a change exactly when the shown state moved, so a
      // front end that prints changes prints each once.
      EXPECT_EQ(changed, c.shown[i] != before);
      before = health.state();
    }
  }
}

TEST(SiteHealth, APassIsToldByWhatCameAndWhatTheScanFound) {
  struct Case {
    const char* name;
    PassReport report;
    std::optional<Health> expected;
  };
  PassReport notRun;
  PassReport failedDownload;
  failedDownload.ran = true;
  failedDownload.problem = "no \"<table>\" in the page";  // an empty page has no table either
  PassReport tableMissing;
  tableMissing.ran = tableMissing.fetched = true;
  tableMissing.problem = "no \"<table>\" in the page";
  PassReport noSpotLines = tableMissing;
  noSpotLines.scanned = true;
  noSpotLines.problem.clear();
  PassReport good = noSpotLines;
  good.readable = true;
  const Case cases[] = {
      {"not chosen", notRun, std::nullopt},
      {"the download failed", failedDownload, NR},
      {"the second site's table is missing", tableMissing, UR},
      {"the first site's page holds no spot line", noSpotLines, UR},
      {"read", good, W},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(passHealth(c.report), c.expected);
  }
}

TEST(SiteHealth, EachFailingStateHasItsTextInEveryLanguage) {
  EXPECT_EQ(healthMessageRow(W), std::nullopt);
  for (const Health health : {NR, UR}) {
    const std::optional<MessageRow> row = healthMessageRow(health);
    ASSERT_TRUE(row.has_value()) << healthName(health);
    for (const int language : {kCzech, kEnglish, kGerman}) {
      EXPECT_FALSE(messageText(*row, language).empty()) << healthName(health) << " in " << language;
    }
  }
  EXPECT_NE(healthMessageRow(NR), healthMessageRow(UR));
}

// Real cycles of the program core; the pages change between them the way a
// site's would.
class SiteHealthCycleTest : public ::testing::Test {
 protected:
  SiteHealthCycleTest() : h(SiteHosts{"first.test", "second.test", "start.test"}) {
    h.members("1;OK1ABC;Jan\n");
    serveGoodPages();
    h.start();
    h.probe().cycle().onCycleReport = [this](const CycleReport& report) {
      const SitesHealthChange change = health.record(report);
      changes.push_back({change.first, change.second});
    };
  }

  static std::vector<Spot> spots() {
    std::vector<Spot> list;
    for (int minute = 59; minute >= 0; --minute) {
      list.push_back({minute % 7 == 0 ? "OK1ABC" : "DL" + std::to_string(minute) + "XX", at(14, minute)});
    }
    return list;
  }
  void serveGoodPages() {
    h.http.serve(kFirstUrl, firstSitePage(spots()));
    h.http.serve(kSecondUrl, secondSitePage(spots()));
  }
  // The same pages, byte for byte as long, in a layout the scanners do not
  // know: the first site's lines in another tag, the second site's table
  // renamed.
  void serveChangedLayout() {
    std::string first = firstSitePage(spots());
    for (std::size_t at = first.find("<span "); at != std::string::npos; at = first.find("<span ", at)) {
      first.replace(at, 6, "<font ");
    }
    std::string second = secondSitePage(spots());
    for (std::size_t at = second.find("table"); at != std::string::npos; at = second.find("table", at)) {
      second.replace(at, 5, "tabel");
    }
    ASSERT_EQ(first.size(), firstSitePage(spots()).size());
    h.http.serve(kFirstUrl, first);
    h.http.serve(kSecondUrl, second);
  }
  void cycle() { h.press(ControlEvent::kuk); }

  static inline const std::string kFirstUrl = "http://first.test/html/last.html";
  static inline const std::string kSecondUrl = "http://start.test/top_250_ALL.html";

  test::ProgramHarness h;
  SitesHealth health;
  // Per cycle, whether each site's shown state changed.
  std::vector<std::pair<bool, bool>> changes;
};

TEST_F(SiteHealthCycleTest, ASiteWhoseLayoutChangedIsUnreadableAfterThreeCyclesAndWorksAgainAtOnce) {
  h.press(ControlEvent::startovacitlacitkoClick);  // a good cycle
  serveChangedLayout();
  cycle();
  cycle();
  EXPECT_EQ(health.first().state(), W);
  cycle();
  EXPECT_EQ(health.first().state(), UR);
  EXPECT_EQ(health.second().state(), UR);
  cycle();
  serveGoodPages();
  cycle();
  EXPECT_EQ(health.first().state(), W);
  EXPECT_EQ(health.second().state(), W);
  // Each change reported once: in the third failing cycle and the first good one.
  const std::vector<std::pair<bool, bool>> expected = {{false, false}, {false, false}, {false, false},
                                                       {true, true},   {false, false}, {true, true}};
  EXPECT_EQ(changes, expected);
}

TEST_F(SiteHealthCycleTest, ASiteThatStopsAnsweringIsNotReachable) {
  h.http.serve(kFirstUrl, "Service Unavailable", 503);
  h.press(ControlEvent::startovacitlacitkoClick);
  cycle();
  cycle();
  EXPECT_EQ(health.first().state(), NR);
  EXPECT_EQ(health.second().state(), W);
}

TEST_F(SiteHealthCycleTest, ASiteLeftOutOfTheCyclesKeepsItsState) {
  h.http.serve(kSecondUrl, "", 404);
  h.press(ControlEvent::startovacitlacitkoClick);
  cycle();
  cycle();
  ASSERT_EQ(health.second().state(), NR);
  h.controls.setItemIndex(ItemControl::kterycluster, kFirstSiteOnly);
  serveGoodPages();
  cycle();
  EXPECT_EQ(health.second().state(), NR);
  h.controls.setItemIndex(ItemControl::kterycluster, kBothSites);
  cycle();
  EXPECT_EQ(health.second().state(), W);
}

}  // namespace
}  // namespace spotsieve
