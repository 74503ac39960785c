// SPDX-License-Identifier: GPL-3.0-or-later
// The window that stays put, offscreen: its place kept in the settings file
// and restored when it is on a screen, the close box to the tray when the
// settings ask for it, polling started by itself at launch, and the File
// menu's switch for that in each language.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <memory>
#include <ostream>
#include <string>

#include "app/window/Controls.h"
#include "app/window/TrayIcon.h"
#include "app/window/Tspotsieve.h"
#include "fakes/UrlPageClient.h"
#include "fakes/WindowFakes.h"

namespace spotsieve {
namespace {

// What the settings file holds in [Form] in these tests.
constexpr const char* kFormValues = "tb1=3\njazyk=0\n";

class WindowStaysTest : public ::testing::Test, protected test::WindowFakes {
 protected:
  // A settings file with the member file and these [Spotsieve] lines.
  void storeSettings(const std::string& own, bool withMembers = true) {
    const std::string members =
        withMembers ? dir.write("club.dip", "1;OK1ABC;Jan\n") : dir.file("missing.dip");
    m_form = "[Form]\neddig=" + members + "\n" + kFormValues;
    dir.write("spotsieve.ini", m_form + "[Spotsieve]\n" + own);
  }

  Tspotsieve& open(TrayUse trayUse = TrayUse::kNone) {
    WindowServices s = services(http, {"first.test", "second.test", "start.test"}, settingsFile());
    s.trayUse = trayUse;
    window = std::make_unique<Tspotsieve>(std::move(s));
    return *window;
  }

  [[nodiscard]] std::string settingsFile() const { return dir.file("spotsieve.ini"); }
  [[nodiscard]] std::string saved() const { return test::TempDir::read(settingsFile()); }
  [[nodiscard]] const std::string& form() const { return m_form; }

  // Runs the application's event loop the way the program does until the
  // loop ends; a loop still running after the guard's time ends with 99.
  static int runUntilQuit(const std::function<void()>& first) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    QTimer::singleShot(0, first);
    return QApplication::exec();
  }

  // A place well inside the first screen's area, away from the layout's.
  static QPoint onScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return area.topLeft() + QPoint(37, 21);
  }

  test::UrlPageClient http;
  std::unique_ptr<Tspotsieve> window;

 private:
  std::string m_form;
};

// ------------------------------------------------------------------- place

TEST_F(WindowStaysTest, KonecKeepsWhereTheUserMovedTheWindow) {
  storeSettings("tray=0\n");
  Tspotsieve& w = open();
  w.show();
  w.move(onScreen());
  QTest::mouseClick(w.Button3, Qt::LeftButton);

  const std::string expected = "[Spotsieve]\ntray=0\nhits_log=1\nx=" + std::to_string(onScreen().x()) +
                               "\ny=" + std::to_string(onScreen().y()) + "\n";
  EXPECT_NE(saved().find(expected), std::string::npos) << saved();
}

TEST_F(WindowStaysTest, TheKeptPlaceIsWhereTheWindowOpensNextTime) {
  storeSettings("x=" + std::to_string(onScreen().x()) + "\ny=" + std::to_string(onScreen().y()) + "\n");
  Tspotsieve& w = open();
  w.show();
  EXPECT_EQ(w.pos(), onScreen());
}

TEST_F(WindowStaysTest, APlaceOffEveryScreenGivesTheLayoutsPlace) {
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  storeSettings("x=" + std::to_string(desktop.right() + 10) + "\ny=40\n");
  Tspotsieve& w = open();
  w.show();
  EXPECT_EQ(w.pos(), QPoint(133, 52));
}

TEST_F(WindowStaysTest, TheCloseBoxKeepsThePlaceButNoOtherSetting) {
  storeSettings("start_polling=0\n");
  Tspotsieve& w = open();
  w.show();
  w.move(onScreen());
  w.tb1->setPosition(7);
  w.StartPolling1->trigger();

  EXPECT_TRUE(w.close());

  EXPECT_EQ(saved(), form() + "[Spotsieve]\nstart_polling=0\nx=" + std::to_string(onScreen().x()) +
                         "\ny=" + std::to_string(onScreen().y()) + "\n");
}

// -------------------------------------------------------------------- tray

TEST_F(WindowStaysTest, WithTheTraySettingTheCloseBoxHidesAndTheProgramGoesOn) {
  storeSettings("tray=1\n");
  Tspotsieve& w = open(TrayUse::kAlways);
  ASSERT_NE(w.tray, nullptr);
  w.show();
  QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

  EXPECT_FALSE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(lastClosed.count(), 0);

  // Still polling from the tray, and the tray gives the window back.
  w.tray->onStart();
  EXPECT_TRUE(w.PollingStarted());
  ASSERT_TRUE(finishCycle(w));
  w.tray->onShow();
  EXPECT_TRUE(w.isVisible());
}

TEST_F(WindowStaysTest, WithoutTheTraySettingTheCloseBoxEndsTheProgram) {
  storeSettings("tray=0\n");
  Tspotsieve& w = open(TrayUse::kAlways);
  w.show();
  EXPECT_EQ(runUntilQuit([&w] { w.close(); }), 0);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowStaysTest, TheTraysQuitEndsTheProgramWhileTheWindowIsInTheTray) {
  storeSettings("tray=1\n");
  Tspotsieve& w = open(TrayUse::kAlways);
  w.show();
  ASSERT_FALSE(w.close());

  EXPECT_EQ(runUntilQuit([&w] { w.tray->onQuit(); }), 0);
  // It ended as the close box ends it: the place kept, nothing else.
  EXPECT_NE(saved().find("[Spotsieve]\ntray=1\nx="), std::string::npos) << saved();
}

// ---------------------------------------------------------- start polling

TEST_F(WindowStaysTest, StartPollingPressesStartOnceWhenTheWindowIsUp) {
  storeSettings("start_polling=1\n");
  Tspotsieve& w = open();
  EXPECT_TRUE(w.StartPolling1->isChecked());
  EXPECT_TRUE(w.MembersLoaded());
  // Not before the window is up.
  QCoreApplication::processEvents();
  EXPECT_TRUE(http.fetched.empty());

  w.show();
  ASSERT_TRUE(QTest::qWaitFor([&w] { return w.PollingStarted(); }, 5000));
  ASSERT_TRUE(finishCycle(w));
  const auto pressed = http.fetched.size();
  EXPECT_GT(pressed, 0U);

  // Shown again from the tray or after minimising: no second press.
  w.hide();
  w.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.program().cycle().running());
  EXPECT_EQ(http.fetched.size(), pressed);
}

TEST_F(WindowStaysTest, StartPollingWithoutTheMemberFileLeavesPollingOff) {
  storeSettings("start_polling=1\n", false);
  Tspotsieve& w = open();
  w.show();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();

  EXPECT_FALSE(w.MembersLoaded());
  EXPECT_FALSE(w.PollingStarted());
  EXPECT_TRUE(http.fetched.empty());
  // Only the failed load speaks.
  EXPECT_EQ(w.lradek->text(), QStringLiteral("Není nahrán seznam Calls!"));
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(WindowStaysTest, TheMenuItemTogglesTheSettingKonecWrites) {
  storeSettings("tray=1\n");
  Tspotsieve& w = open();
  EXPECT_TRUE(w.StartPolling1->isCheckable());
  EXPECT_FALSE(w.StartPolling1->isChecked());
  EXPECT_TRUE(w.File1->actions().contains(w.StartPolling1));

  w.StartPolling1->trigger();
  QTest::mouseClick(w.Button3, Qt::LeftButton);
  EXPECT_NE(saved().find("[Spotsieve]\ntray=1\nhits_log=1\nstart_polling=1\n"), std::string::npos) << saved();

  w.StartPolling1->trigger();
  QTest::mouseClick(w.Button3, Qt::LeftButton);
  EXPECT_NE(saved().find("start_polling=0\n"), std::string::npos) << saved();
}

struct MenuLabelCase {
  const char* name;
  int language;
  QString label;
};

void PrintTo(const MenuLabelCase& c, std::ostream* os) {
  *os << c.name;
}

class StartPollingLabelTest : public WindowStaysTest, public ::testing::WithParamInterface<MenuLabelCase> {};

TEST_P(StartPollingLabelTest, TheLanguageSwitchRelabelsTheMenuItem) {
  const MenuLabelCase& c = GetParam();
  storeSettings("");
  Tspotsieve& w = open();
  // Away and back, so that each language is reached by the switch.
  w.rgjazyk->setItemIndex(c.language == kEnglish ? kGerman : kEnglish);
  w.rgjazyk->setItemIndex(c.language);
  EXPECT_EQ(w.StartPolling1->text(), c.label);
  EXPECT_FALSE(w.StartPolling1->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StartPollingLabelTest,
    ::testing::Values(MenuLabelCase{"Czech", kCzech, QStringLiteral("Spustit sledování po startu")},
                      MenuLabelCase{"English", kEnglish, QStringLiteral("Start polling at launch")},
                      MenuLabelCase{"German", kGerman, QStringLiteral("Abfrage beim Start beginnen")}),
    [](const ::testing::TestParamInfo<MenuLabelCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace spotsieve
