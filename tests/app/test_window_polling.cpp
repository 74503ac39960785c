// SPDX-License-Identifier: GPL-3.0-or-later
// Polling in the real window, offscreen: Start against a real HTTP server
// through libcurl fills both lists and announces the hits; the countdown
// bar is painted in its colours tick by tick.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/window/Controls.h"
#include "app/window/QtTimer.h"
#include "app/window/Tspotsieve.h"
#include "fakes/FixedClock.h"
#include "fakes/RecordingErrorDisplay.h"
#include "fakes/RecordingSoundOutput.h"
#include "fakes/ScriptedFileDialogs.h"
#include "fakes/SpotPages.h"
#include "fakes/SpotSite.h"
#include "fakes/TempDir.h"
#include "fakes/WindowFakes.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {
namespace {

using test::at;

class WindowPollingTest : public ::testing::Test, protected test::WindowFakes {
 protected:
  WindowPollingTest() {
    const std::vector<Spot> spots = {
        {"OK1ABC", at(9, 30)}, {"W1AW", at(9, 29)}, {"DL/OK2DEF", at(9, 28)}, {"G0XYZ", at(9, 27)}};
    site.serve("/html/last.html", firstSitePage(spots));
    site.serve("/top_250_ALL.html", secondSitePage(spots));
    const std::string members = dir.write("club.dip", "1;OK1ABC;Jan\n2;OK2DEF;Eva\n");
    window = std::make_unique<Tspotsieve>(services(http, {site.host(), site.host(), site.host()}));
    // The member file is named in the field, as a user would type it.
    dialogs.cancel();
    window->eddig->setText(QString::fromStdString(members));
    window->chbeep->setChecked(true);
    window->show();
  }

  // The bar's bitmap as the window shows it.
  [[nodiscard]] QImage bar() const { return window->pasek->image(); }

  test::SpotSite site;
  CurlGlobal curl;
  CurlHttpClient http;
  std::unique_ptr<Tspotsieve> window;
};

TEST_F(WindowPollingTest, StartFillsBothListsAndAnnouncesEachNewHit) {
  ASSERT_TRUE(window->MembersLoaded());
  QTest::mouseClick(window->startovacitlacitko, Qt::LeftButton);
  ASSERT_TRUE(finishCycle(*window));

  ASSERT_GE(window->lbkolpa->count(), 2);
  EXPECT_TRUE(window->lbkolpa->item(0)->text().contains(QStringLiteral("OK1ABC")));
  EXPECT_TRUE(window->lbkolpa->item(1)->text().contains(QStringLiteral("DL/OK2DEF")));
  ASSERT_EQ(window->lb2->count(), 2);
  EXPECT_TRUE(window->lb2->item(0)->text().contains(QStringLiteral("OK1ABC")));
  EXPECT_TRUE(window->lb2->item(1)->text().contains(QStringLiteral("OK2DEF")));
  EXPECT_EQ(sound.beeps(), 4 * 3);  // two new hits on each site
  EXPECT_EQ(window->startovacitlacitko->text(), QStringLiteral("Aktualizace"));
  EXPECT_EQ(window->lsituace->text(), QString());
  EXPECT_EQ(window->lradek->text(), QString());
  EXPECT_TRUE(errors.messages.empty());

  // Timer1 is armed with the period, Timer2 ticks thirty times a period, and
  // the bar is shown in its start colour.
  EXPECT_TRUE(window->Timer1->isActive());
  EXPECT_EQ(window->Timer1->interval(), 75000);
  EXPECT_EQ(window->Timer2->interval(), 2500);
  EXPECT_TRUE(window->panelcasovace->isVisible());
  EXPECT_EQ(bar().pixelColor(300, 7), QColor(0xFF, 0xFF, 0xBB));

  // The next cycle finds the same pages: nothing new, nothing sounds.
  window->program().handle(ControlEvent::kuk);
  ASSERT_TRUE(finishCycle(*window));
  EXPECT_EQ(sound.beeps(), 4 * 3);
  EXPECT_EQ(site.requests().size(), 4u);
}

TEST_F(WindowPollingTest, TheBarFillsStepByStepAndStaysFullPastItsEnd) {
  QTest::mouseClick(window->startovacitlacitko, Qt::LeftButton);
  ASSERT_TRUE(finishCycle(*window));
  const QColor start(0xFF, 0xFF, 0xBB);
  const QColor progress(0xAA, 0xFF, 0xFF);
  // After k ticks the progress colour runs up to 21 x (k - 1) pixels, the
  // last column of it being the black outline.
  struct Case {
    int ticks;
    int filled;  // progress colour up to, not including, this column
  };
  int done = 0;
  for (const Case c : {Case{1, 0}, Case{2, 20}, Case{10, 188}, Case{27, 545}, Case{28, 553}, Case{35, 553}}) {
    SCOPED_TRACE(c.ticks);
    for (; done < c.ticks; ++done) {
      window->program().handle(ControlEvent::casovacpasku);
    }
    const QImage image = bar();
    ASSERT_EQ(image.width(), 553);
    if (c.filled > 1) {
      EXPECT_EQ(image.pixelColor(0, 7), QColor(Qt::black));  // the outline's left edge
      EXPECT_EQ(image.pixelColor(c.filled / 2, 7), progress);
      EXPECT_EQ(image.pixelColor(c.filled / 2, 0), QColor(Qt::black));
    }
    if (c.filled < 553) {
      // The right edge of the progress, or at 0 the whole bar's left edge.
      EXPECT_EQ(image.pixelColor(c.filled, 7), QColor(Qt::black));
      EXPECT_EQ(image.pixelColor(c.filled + 2, 7), start);
    } else {
      EXPECT_EQ(image.pixelColor(552, 7), progress);  // clipped: no right edge
    }
  }
  // cbcekani hides the bar and its label at once, and shows them again.
  window->cbcekani->setChecked(false);
  EXPECT_FALSE(window->panelcasovace->isVisible());
  EXPECT_FALSE(window->lpauza->isVisible());
  window->cbcekani->setChecked(true);
  EXPECT_TRUE(window->panelcasovace->isVisible());
}

}  // namespace
}  // namespace spotsieve

namespace spotsieve {
namespace {

// Start-up with a settings file that names a local server, German, 50 spots
// and the fourth band of the second site: the window comes up German and
// the first cycle fetches what the stored values make of the URLs. The
// spot count is applied after the band, whose handler built the address
// with the 250 in force then.
TEST(WindowSettingsTest, AStoredSetupPointsTheFirstCycleAtItsSites) {
  test::WindowFakes fakes;
  test::TempDir& dir = fakes.dir;
  test::SpotSite site;
  const std::vector<Spot> spots = {{"OK1ABC", at(9, 30)}};
  site.serve("/html/last.html", firstSitePage(spots));
  site.serve("/top_250_1.8_MHz.html", secondSitePage(spots));
  const std::string members = dir.write("club.dip", "1;OK1ABC;Jan\n");
  const std::string settings = dir.write(
      "spotsieve.ini", "[Sites]\nfirst=" + site.host() + "\nsecond=" + site.host() +
                           "\n[Form]\neddig=" + members + "\njazyk=2\nrgkolikspotu=0\nrgpasmo=3\nchbeep=0\n");
  CurlGlobal curl;
  CurlHttpClient http;
  fakes.dialogs.choose(members);  // the stored member file differs from the layout's: the dialog offers it
  Tspotsieve window(fakes.services(http, {}, settings));
  EXPECT_EQ(window.pg1->tabText(0), QStringLiteral("DX-Cluster"));
  EXPECT_EQ(window.Button3->text(), QStringLiteral("Ende"));
  EXPECT_EQ(window.lkolpa->text(), QString::fromStdString(site.host()));
  EXPECT_EQ(window.rgkolikspotu->itemIndex(), 0);
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Spotsieve verze 2.18")));

  QTest::mouseClick(window.startovacitlacitko, Qt::LeftButton);
  ASSERT_TRUE(test::WindowFakes::finishCycle(window));
  EXPECT_EQ(site.requests(), (std::vector<std::string>{"/html/last.html", "/top_250_1.8_MHz.html"}));
  EXPECT_EQ(window.lb2->count(), 1);
  EXPECT_EQ(window.startovacitlacitko->text(), QStringLiteral("Aktualisieren"));
  EXPECT_TRUE(fakes.errors.messages.empty());
}

}  // namespace
}  // namespace spotsieve
