// SPDX-License-Identifier: GPL-3.0-or-later
// The first hour in the real window, offscreen: the Sites dialog pointed at
// a real local server (its Test buttons fetch through libcurl off the GUI
// thread), the reasons beside the lists, the member count, and Qt's own
// dialogs in the chosen language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/window/Controls.h"
#include "app/window/QtFileDialogs.h"
#include "app/window/SitesDialog.h"
#include "app/window/Tspotsieve.h"
#include "fakes/ProgramProbe.h"
#include "fakes/SpotPages.h"
#include "fakes/SpotSite.h"
#include "fakes/WindowFakes.h"
#include "sources/CurlHttpClient.h"

namespace spotsieve {
namespace {

using test::at;

class WindowSitesTest : public ::testing::Test, protected test::WindowFakes {
 protected:
  WindowSitesTest() {
    const std::vector<Spot> spots = {{"OK1ABC", at(9, 30)}, {"W1AW", at(9, 29)}, {"G0XYZ", at(9, 27)}};
    site.serve("/html/last.html", firstSitePage(spots));
    site.serve("/top_250_ALL.html", secondSitePage(spots));
    // A plain list, stored as an absolute path, with the built-in hosts.
    const std::string members = dir.write("club.dip", "OK1ABC\nOK2DEF\n");
    const std::string settings = dir.file("config/spotsieve/spotsieve.ini");
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    std::ofstream(settings) << "[Form]\neddig=" << members << "\n";
    WindowServices s = services(http, {}, settings);
    s.newHttpClient = [] { return std::make_unique<CurlHttpClient>(); };
    window = std::make_unique<Tspotsieve>(std::move(s));
    window->show();
  }

  SitesDialog* openSites() {
    window->Weby1->trigger();
    return window->sitesDialog();
  }
  // Runs the event loop until the test's answer has replaced "zkouším…".
  static bool answered(QLabel* result) {
    const QString testing = result->text();
    return QTest::qWaitFor([result, testing] { return result->text() != testing; }, 20000);
  }

  test::SpotSite site;
  CurlGlobal curl;
  CurlHttpClient http;
  std::unique_ptr<Tspotsieve> window;
};

TEST_F(WindowSitesTest, StartedWithTheBuiltInHostsTheWindowSaysTheSitesAreNotSetUp) {
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(window->lpocetclenu->text(), QStringLiteral("Členů: 2"));
  EXPECT_EQ(window->lduvodkolpa->text(), QStringLiteral("web není nastaven: menu File > Weby…"));
  EXPECT_EQ(window->lduvodham->text(), QStringLiteral("web není nastaven: menu File > Weby…"));
  // Right of the site's title, clear of it and of the health mark.
  EXPECT_GT(window->lduvodkolpa->x(), window->lkolpa->x() + window->lkolpa->width());
  EXPECT_LE(window->lduvodkolpa->x() + window->lduvodkolpa->width(), window->lstavkolpa->x());
}

TEST_F(WindowSitesTest, TheSitesDialogTestsEachHostAndOkPutsThemInForce) {
  SitesDialog* dialog = openSites();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->hostField(SiteRole::kFirst)->placeholderText(),
            QStringLiteral("dxcluster.kolpa.example"));
  EXPECT_EQ(dialog->hostField(SiteRole::kFirst)->text(), QString());

  const QString host = QString::fromStdString(site.host());
  struct Row {
    SiteRole role;
    QString typed;
    QString answer;
  };
  const Row rows[] = {
      // Three spots and the line the page's list ends with.
      {SiteRole::kFirst, host, QStringLiteral("v pořádku: 4 řádků spotů")},
      {SiteRole::kSecond, host + QStringLiteral("0"),
       QStringLiteral("není název serveru (host nebo host:port)")},
      {SiteRole::kSecondStart, host, QStringLiteral("v pořádku: 3 řádků tabulky")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed.toStdString());
    dialog->hostField(row.role)->setText(row.typed);
    QTest::mouseClick(dialog->testButton(row.role), Qt::LeftButton);
    if (row.answer != dialog->resultLabel(row.role)->text()) {
      ASSERT_TRUE(answered(dialog->resultLabel(row.role)));
    }
    EXPECT_EQ(dialog->resultLabel(row.role)->text(), row.answer);
  }
  // A page the server does not have.
  site.remove("/top_250_ALL.html");
  dialog->hostField(SiteRole::kSecond)->setText(host);
  QTest::mouseClick(dialog->testButton(SiteRole::kSecondStart), Qt::LeftButton);
  ASSERT_TRUE(answered(dialog->resultLabel(SiteRole::kSecondStart)));
  EXPECT_EQ(dialog->resultLabel(SiteRole::kSecondStart)->text(), QStringLiteral("server odpověděl HTTP 404"));

  dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(window->lkolpa->text(), host);
  EXPECT_EQ(window->lhamradio->text(), host);
  EXPECT_EQ(window->lduvodkolpa->text(), QString());
  EXPECT_EQ(ProgramProbe(window->program()).siteUrls().firstSiteUrl(),
            "http://" + site.host() + "/html/last.html");
  EXPECT_NE(test::TempDir::read(dir.file("config/spotsieve/spotsieve.ini")).find("first=" + site.host()),
            std::string::npos);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(WindowSitesTest, QtsOwnDialogsSpeakTheChosenLanguageAndStillAskBeforeReplacing) {
  // The save dialog's button, without its shortcut mark.
  const auto saveButton = [] { return QCoreApplication::translate("QFileDialog", "&Save").remove(u'&'); };
  window->rgjazyk->setItemIndex(kGerman);
  EXPECT_EQ(saveButton(), QStringLiteral("Speichern"));
  window->rgjazyk->setItemIndex(kEnglish);
  EXPECT_EQ(saveButton(), QStringLiteral("Save"));
  window->rgjazyk->setItemIndex(kCzech);
  EXPECT_EQ(saveButton(), QStringLiteral("Uložit"));

  const auto dialog =
      QtFileDialogs::makeDialog(window.get(), QFileDialog::AcceptSave, "*.cfg", "", "Uložit konfiguraci");
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Uložit konfiguraci"));
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

}  // namespace
}  // namespace spotsieve
