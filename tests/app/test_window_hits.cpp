// SPDX-License-Identifier: GPL-3.0-or-later
// The hit lists' actions in the real window, offscreen, on a fake radio and
// a recording browser: double-click and Enter tune, the menu copies the
// call and the row and opens the lookup page, and follows the language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/window/Controls.h"
#include "app/window/HitActions.h"
#include "app/window/Tspotsieve.h"
#include "base/UrlOpener.h"
#include "fakes/FakeRig.h"
#include "fakes/UrlPageClient.h"
#include "fakes/WindowFakes.h"
#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

// Opens the real Tspotsieve window on fake services: a page client, a rig factory that records
// tune requests, and a RecordingOpener that stores URLs instead of launching a browser. One row is
// added to each hit list before each test. Tune requests are read from the shared FakeRigRecord
// under its mutex, polled until enough have arrived. The menu tests get a list's context menu from
// hitActions, trigger its actions by object name, and check the clipboard, the opened URLs and the
// captions in each language.
constexpr int kWaitMs = 10000;
// Stored in cp1250, as list rows are. The non-ASCII name means copyRow must convert the row back
// to UTF-8, and copyCall is expected to give OK1ABC without the /P.
const std::string kFirstRow =
    utf8ToCp1250("DX de DL1XX: 14025.0 OK1ABC/P      CW tnx Jiří                      1405Z       Dec 12");
// The row holds no mode word, yet tuning to it asks the rig for PKTUSB.
const std::string kSecondRow =
    "OM3KFF        7075.2 OK2XYZ         -12 dB                           13 Dec 11:58";

// Reports every open as a success and keeps each URL in the order it was opened.
struct RecordingOpener final : UrlOpener {
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class WindowHitsTest : public testing::Test, protected test::WindowFakes {
 protected:
  void open(const std::string& ownSection) {
    // Turns the rig on and adds one line to the [Spotsieve] section, so each test can choose its
    // lookup template or leave it out.
    const std::string settings =
        dir.write("spotsieve.ini", "[Rig]\nenabled=1\n[Spotsieve]\n" + ownSection + "\n");
    WindowServices s = services(http, {}, settings);
    // Sends every rig the window creates to the shared record, where the tests read the tunes
    // back.
    s.newRig = test::fakeRigFactory(record);
    s.urlOpener = &opener;
    window = std::make_unique<Tspotsieve>(std::move(s));
    dialogs.cancel();
    // The rows go straight into the lists, so no fetch is needed.
    window->addListItem(SpotList::First, kFirstRow);
    window->addListItem(SpotList::Second, kSecondRow);
  }
  bool waitForTunes(std::size_t n) {
    // Locks the record's mutex because tunes are written outside the test's own code. Returns
    // false after kWaitMs, so an ASSERT stops the test before it indexes into the tunes.
    return QTest::qWaitFor(
        [&] {
          const std::lock_guard lock(record->mutex);
          return record->tunes.size() >= n;
        },
        kWaitMs);
  }
  // The action of the menu of a list's first row, by name; nullptr when absent.
  QAction* action(QMenu& menu, const char* name) {
    return menu.findChild<QAction*>(QString::fromLatin1(name));
  }
  std::unique_ptr<QMenu> menuOf(SpotList which) {
    // Passes the row that matches the list, the same one open() added.
    return window->hitActions().menu(which, which == SpotList::First ? kFirstRow : kSecondRow, window.get());
  }

  test::UrlPageClient http;
  std::shared_ptr<test::FakeRigRecord> record = std::make_shared<test::FakeRigRecord>();
  RecordingOpener opener;
  std::unique_ptr<Tspotsieve> window;
};

TEST_F(WindowHitsTest, DoubleClickAndEnterTuneToTheHitAndTheStatusLineSaysSo) {
  open("");
  QListWidget* first = window->lbkolpa;
  const QPoint at = first->visualItemRect(first->item(0)).center();
  // A double-click follows the click that selected the item, as with a mouse.
  QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(first->viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(waitForTunes(1));
  EXPECT_EQ(record->tunes[0], (TuneRequest{.frequencyKhz = 14025.0, .mode = "CW"}));
  // The status line is set after the tune, so it is polled until the text appears.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return window->lsituace->text() == "Naladěno na 14025.0 kHz CW"; }, kWaitMs))
      << window->lsituace->text().toStdString();

  QListWidget* second = window->lb2;
  second->setFocus();
  second->setCurrentRow(0);
  // Return on the current row tunes just as a double-click does.
  QTest::keyClick(second, Qt::Key_Return);
  ASSERT_TRUE(waitForTunes(2));
  EXPECT_EQ(record->tunes[1], (TuneRequest{.frequencyKhz = 7075.2, .mode = "PKTUSB"}));
}

TEST_F(WindowHitsTest, TheMenuTunesCopiesTheCallAndTheRowAndOpensTheLookupPage) {
  // {call} in the template is replaced by the callsign.
  open("lookup_url=https://example.org/db/{call}");
  const std::unique_ptr<QMenu> menu = menuOf(SpotList::First);
  action(*menu, "tuneHit")->trigger();
  ASSERT_TRUE(waitForTunes(1));
  EXPECT_EQ(record->tunes[0].frequencyKhz, 14025.0);

  action(*menu, "copyCall")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "OK1ABC");
  action(*menu, "copyRow")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), cp1250ToUtf8(kFirstRow));

  // The second list's row yields OK2XYZ for the template.
  action(*menuOf(SpotList::Second), "lookUpCall")->trigger();
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/db/OK2XYZ"});
}

TEST_F(WindowHitsTest, WithoutALookupTemplateTheMenuHasNoLookup) {
  open("");
  const std::unique_ptr<QMenu> menu = menuOf(SpotList::First);
  EXPECT_EQ(action(*menu, "lookUpCall"), nullptr);
  // Without a template only three actions remain: tune, copy callsign, copy row.
  EXPECT_EQ(menu->actions().size(), 3);
}

TEST_F(WindowHitsTest, ARightClickOnAHitOpensItsMenuWithoutBlocking) {
  open("lookup_url=https://example.org/db/");
  QListWidget* first = window->lbkolpa;
  const QPoint at = first->visualItemRect(first->item(0)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, first->viewport()->mapToGlobal(at));
  // sendEvent delivers the event at once. The menu must come up as a popup without a blocking
  // exec, or this test would never reach the wait below.
  QApplication::sendEvent(first->viewport(), &event);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kWaitMs));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  action(*menu, "lookUpCall")->trigger();
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/db/OK1ABC"});
  // Closes the popup so it does not stay open after the test.
  menu->close();
}

TEST_F(WindowHitsTest, TheMenuFollowsTheLanguage) {
  open("lookup_url={call}");
  const std::vector<std::vector<const char*>> expected = {
      {"Naladit", "Kopírovat značku", "Kopírovat řádek", "Vyhledat značku"},
      {"Tune", "Copy callsign", "Copy row", "Look up callsign"},
      {"Abstimmen", "Rufzeichen kopieren", "Zeile kopieren", "Rufzeichen nachschlagen"}};
  // The expected captions are picked by the language value, so kCzech, kEnglish and kGerman must
  // be 0, 1 and 2 to match the order of the rows.
  for (const int language : {kEnglish, kGerman, kCzech}) {
    SCOPED_TRACE(language);
    window->rgjazyk->setItemIndex(language);
    const std::unique_ptr<QMenu> menu = menuOf(SpotList::First);
    std::vector<std::string> shown;
    for (const QAction* item : menu->actions()) {
      shown.push_back(item->text().toStdString());
    }
    EXPECT_EQ(shown, std::vector<std::string>(expected[static_cast<std::size_t>(language)].begin(),
                                              expected[static_cast<std::size_t>(language)].end()));
  }
}

}  // namespace
}  // namespace spotsieve
