// SPDX-License-Identifier: GPL-3.0-or-later
// What a club member who leaves the program running sees without looking
// at its window: one notification per cycle with new hits, and a site's
// health next to its list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/ProgramHarness.h"
#include "fakes/SpotPages.h"
#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

using test::at;
using test::ProgramHarness;

const SiteHosts kHosts{"first.test", "second.test", "start.test"};
const std::string kFirstUrl = "http://first.test/html/last.html";
const std::string kSecondUrl = "http://start.test/top_250_ALL.html";

class DesktopHelpersTest : public ::testing::Test {
 protected:
  DesktopHelpersTest() : h(kHosts) {
    // Before anything builds the program.
    h.stateLogPath = h.dir.file("state/spotsieve/spotsieve.log");
    h.members("1;OK1ABC;Jan\n2;OK2DEF;Eva\n");
    h.http.serve(kFirstUrl, firstSitePage({{"OK1ABC/P", at(14, 3)}, {"DL9ZZ", at(14, 2)}}));
    h.http.serve(kSecondUrl, secondSitePage({{"OK2DEF", at(14, 1)}}));
    h.controls.setChecked(CheckControl::cbdiagnostika, true);
    h.controls.setChecked(CheckControl::chbeep, true);
    h.start();
  }

  ProgramHarness h;
};

TEST_F(DesktopHelpersTest, OneNotificationPerCycleWithNewHits) {
  h.press(ControlEvent::startovacitlacitkoClick);
  ASSERT_EQ(h.notifier.shown.size(), 1u);
  EXPECT_EQ(h.notifier.shown[0].first, "Nové spoty členů: 2");
  EXPECT_EQ(h.notifier.shown[0].second, "OK1ABC 14025.0 CW (de DL1XX)\nOK2DEF 14025.0 CW (de DL1XX)");

  // The same pages again: no new hit, no notification, also when the alert
  // repeats for every listed hit.
  h.controls.setItemIndex(ItemControl::panelopak, kAlertAtEveryDownload);
  h.press(ControlEvent::kuk);
  EXPECT_EQ(h.notifier.shown.size(), 1u);
  EXPECT_GT(h.sound.calls.size(), 0u);

  // A new spot: one more notification, in the language chosen.
  h.controls.setItemIndex(ItemControl::rgjazyk, kEnglish);
  h.http.serve(kSecondUrl, secondSitePage({{"OK2DEF", at(14, 9)}, {"OK2DEF", at(14, 1)}}));
  h.press(ControlEvent::kuk);
  ASSERT_EQ(h.notifier.shown.size(), 2u);
  EXPECT_EQ(h.notifier.shown[1].first, "New spots of members: 1");
}

// One spot that both sites list is one line; nine spots are eight lines and
// how many more, in the language chosen.
TEST_F(DesktopHelpersTest, EachSpotOnceAndNoMoreLinesThanFit) {
  h.press(ControlEvent::startovacitlacitkoClick);
  std::vector<Spot> spots;
  for (int minute = 18; minute >= 10; --minute) {  // newest on top, as the pages list them
    spots.push_back({"OK1ABC", at(14, minute), std::to_string(14000 + 2 * minute) + ".0", "OM3KFF", "tnx"});
  }
  h.controls.setItemIndex(ItemControl::rgjazyk, kGerman);
  h.http.serve(kFirstUrl, firstSitePage(spots));
  // The second site lists the newest of them too.
  h.http.serve(kSecondUrl, secondSitePage({spots[0], {"OK2DEF", at(14, 1)}}));
  h.press(ControlEvent::kuk);

  ASSERT_EQ(h.notifier.shown.size(), 2u);
  const auto& [summary, body] = h.notifier.shown[1];
  EXPECT_EQ(summary.substr(summary.rfind(' ')), " 9");
  EXPECT_EQ(body.substr(0, body.find('\n')), "OK1ABC 14036.0 CW (de OM3KFF)");
  EXPECT_EQ(body.substr(body.rfind('\n') + 1), "+1 weitere");
  EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 8);
}

TEST_F(DesktopHelpersTest, WithoutANotificationServiceTheProgramGoesOnAndLogsItOnce) {
  h.notifier.serviceRunning = false;
  h.press(ControlEvent::startovacitlacitkoClick);
  h.http.serve(kFirstUrl, firstSitePage({{"OK1ABC", at(14, 8)}, {"OK1ABC/P", at(14, 3)}}));
  h.press(ControlEvent::kuk);
  const std::string log = h.log();
  const std::size_t first = log.find("notifikace nejsou k dispozici");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("notifikace nejsou k dispozici", first + 1), std::string::npos);
  EXPECT_TRUE(h.errors.messages.empty());
  // The user's own log says so too, once.
  h.http.serve(kFirstUrl, firstSitePage({{"OK1ABC", at(14, 9)}}));
  h.press(ControlEvent::kuk);
  const std::string stateLog = test::TempDir::read(h.stateLogPath);
  const std::string line = "no desktop notification service: new hits are not announced on the desktop\n";
  const std::size_t told = stateLog.find(line);
  ASSERT_NE(told, std::string::npos) << stateLog;
  EXPECT_EQ(stateLog.find(line, told + 1), std::string::npos) << stateLog;
}

TEST_F(DesktopHelpersTest, ASiteThatChangedItsLayoutShowsAsUnreadableUntilItReadsAgain) {
  const std::string good = firstSitePage({{"OK1ABC/P", at(14, 3)}});
  // The same size, but not one spot line of the layout the scanner reads.
  std::string changed = good;
  for (std::size_t at = changed.find("<span"); at != std::string::npos; at = changed.find("<span", at)) {
    changed.replace(at, 5, "<font");
  }
  ASSERT_EQ(changed.size(), good.size());
  h.http.serve(kFirstUrl, changed);
  h.press(ControlEvent::startovacitlacitkoClick);
  h.press(ControlEvent::kuk);
  EXPECT_EQ(h.view.firstHealth, "");  // two failing cycles are not enough
  h.press(ControlEvent::kuk);
  EXPECT_EQ(h.view.firstHealth, utf8ToCp1250("nečitelná stránka"));
  EXPECT_EQ(h.view.secondHealth, "");

  h.http.serve(kFirstUrl, good);
  h.press(ControlEvent::kuk);
  EXPECT_EQ(h.view.firstHealth, "");
}

}  // namespace
}  // namespace spotsieve
