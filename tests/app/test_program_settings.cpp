// The settings file and the configuration files in the program core: what
// start-up puts into the controls, what Konec writes, the File menu, and
// the sites the settings name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fakes/ProgramHarness.h"
#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

using test::ProgramHarness;
using test::TempDir;

std::string fixture(const std::string& name) {
  return TempDir::read(std::string(SPOTSIEVE_FIXTURES) + "/settings/" + name);
}

class ProgramSettingsTest : public ::testing::Test {
 protected:
  ProgramSettingsTest() {
    h.useSettingsFile();
    std::filesystem::create_directories(std::filesystem::path(h.settingsFile()).parent_path());
  }
  void storeSettings(const std::string& text) { std::ofstream(h.settingsFile(), std::ios::binary) << text; }

  ProgramHarness h;
};

TEST_F(ProgramSettingsTest, WithoutAFileTheFirstStartStateApplies) {
  h.start();
  const FormControls& c = h.controls;
  EXPECT_EQ(c.itemIndex(ItemControl::kterycluster), 0);
  EXPECT_TRUE(c.checked(CheckControl::chzvuk));
  EXPECT_TRUE(c.checked(CheckControl::chbeep));
  EXPECT_EQ(c.itemIndex(ItemControl::panelopak), 0);
  EXPECT_EQ(c.text(TextControl::eddig), "dig.dip");
  EXPECT_EQ(c.text(TextControl::edwav), "zvuk.wav");
  EXPECT_EQ(c.trackBarPosition(), 15);
  EXPECT_EQ(c.itemIndex(ItemControl::rgkolpa), 0);
  EXPECT_EQ(c.itemIndex(ItemControl::rgpasmo), 0);
  EXPECT_EQ(c.itemIndex(ItemControl::rgkolikspotu), 1);  // "250"
  EXPECT_EQ(c.itemIndex(ItemControl::rgjazyk), 0);
  EXPECT_TRUE(c.checked(CheckControl::cbcekani));
  // "dig.dip" differs from the layout's "./dig.dip": the member-file dialog
  // opened once, offering the stored name.
  ASSERT_EQ(h.dialogs.calls.size(), 1u);
  EXPECT_EQ(h.dialogs.calls[0].fileName, "dig.dip");
  EXPECT_TRUE(h.view.captionRuns.empty());  // Czech stays the design's captions
}

TEST_F(ProgramSettingsTest, StoredValuesReachTheControlsAsTheControlsTakeThem) {
  struct Case {
    const char* name;
    std::string form;  // lines of [Form]
    std::function<void(ProgramHarness&)> check;
  };
  const Case cases[] = {
      {"hexadecimal", "kterycluster=0x2",
       [](ProgramHarness& p) { EXPECT_EQ(p.controls.itemIndex(ItemControl::kterycluster), 2); }},
      {"not a number", "kterycluster=abc",
       [](ProgramHarness& p) { EXPECT_EQ(p.controls.itemIndex(ItemControl::kterycluster), 0); }},
      {"50 spots", "rgkolikspotu=0",
       [](ProgramHarness& p) { EXPECT_EQ(p.controls.itemIndex(ItemControl::rgkolikspotu), 0); }},
      {"beyond the spot counts", "rgkolikspotu=7",
       [](ProgramHarness& p) { EXPECT_EQ(p.controls.itemIndex(ItemControl::rgkolikspotu), 1); }},
      {"track bar below", "tb1=0",
       [](ProgramHarness& p) {
         EXPECT_EQ(p.controls.trackBarPosition(), 1);
         EXPECT_EQ(p.program().cycle().RefreshPeriod(), 5000);
       }},
      {"track bar beyond", "tb1=99", [](ProgramHarness& p) { EXPECT_EQ(p.controls.trackBarPosition(), 24); }},
      {"any other number checks", "chzvuk=5",
       [](ProgramHarness& p) { EXPECT_TRUE(p.controls.checked(CheckControl::chzvuk)); }},
      {"German", "jazyk=2",
       [](ProgramHarness& p) {
         EXPECT_EQ(p.program().messages().languageIndex(), kGerman);
         ASSERT_EQ(p.view.captionRuns.size(), 1u);
         EXPECT_EQ(p.view.captionRuns[0][0].text, "DX-Cluster");
       }},
      {"a language below 0 is Czech", "jazyk=-1",
       [](ProgramHarness& p) {
         EXPECT_EQ(p.controls.itemIndex(ItemControl::rgjazyk), 0);
         EXPECT_EQ(p.program().messages().languageIndex(), kCzech);
         EXPECT_TRUE(p.view.captionRuns.empty());
       }},
      {"countdown off", "pauza=0",
       [](ProgramHarness& p) { EXPECT_FALSE(p.controls.checked(CheckControl::cbcekani)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness p;
    p.useSettingsFile();
    std::filesystem::create_directories(std::filesystem::path(p.settingsFile()).parent_path());
    std::ofstream(p.settingsFile()) << "[Form]\n" << c.form << "\n";
    p.start();
    c.check(p);
  }
}

TEST_F(ProgramSettingsTest, KonecWritesAllTwelveKeysAndKeepsWhatElseTheFileHolds) {
  storeSettings("; my notes\n[Window]\nleft=120\n[Form]\ntb1=3\n");
  h.start();
  h.controls.setItemIndex(ItemControl::rgpasmo, 4);
  h.controls.setItemIndex(ItemControl::rgjazyk, kEnglish);
  h.press(ControlEvent::Button3Click);

  EXPECT_EQ(h.endings, std::vector<int>{0});
  const std::string written = TempDir::read(h.settingsFile());
  EXPECT_EQ(written.find("; my notes\n[Window]\nleft=120\n[Form]\n"), 0u) << written;
  // A key the file held keeps its place; the others follow in their order.
  EXPECT_NE(written.find("[Form]\ntb1=3\nkterycluster=0\nchzvuk=1\nchbeep=1\npanelopak=0\neddig=dig.dip\n"
                         "edwav=zvuk.wav\nrgkolpa=0\nrgpasmo=4\nrgkolikspotu=1\njazyk=1\npauza=1\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("[Sites]\nfirst=dxcluster.kolpa.example\nsecond=www.ham-radio.example\n"
                         "second_start=dx.ham-radio.example\n"),
            std::string::npos)
      << written;
}

TEST_F(ProgramSettingsTest, ASettingsFileThatCannotBeWrittenKeepsTheProgramRunning) {
  h.start();
  // A regular file where the settings folder should be.
  std::filesystem::remove_all(std::filesystem::path(h.settingsFile()).parent_path());
  h.dir.write("config/spotsieve", "not a folder");
  h.press(ControlEvent::Button3Click);
  EXPECT_TRUE(h.endings.empty());
  ASSERT_EQ(h.errors.messages.size(), 1u);
  EXPECT_EQ(h.errors.messages[0], "Unable to write to " + h.settingsFile());
}

TEST_F(ProgramSettingsTest, TheSitesOfTheSettingsReachTheUrlsAndCaptions) {
  storeSettings(
      "[Sites]\nfirst=spots.test:8081\nsecond=[::1]:9090\nsecond_start=start.test\n[Form]\nrgpasmo=2\n");
  h.start();
  EXPECT_EQ(h.program().siteUrls().firstSiteUrl(), "http://spots.test:8081/html/last.html");
  EXPECT_EQ(h.program().siteUrls().secondSiteUrl(), "http://[::1]:9090/top_250_137_kHz.html");
  EXPECT_EQ(h.program().messages().text(8), "spots.test:8081");
  EXPECT_EQ(h.program().messages().text(5), "konfigurace [::1]:9090");
}

// ------------------------------------------------------ configuration files

class ConfigFileMenuTest : public ::testing::Test {
 protected:
  ConfigFileMenuTest() { h.start(); }
  void setExample() {
    FormControls& c = h.controls;
    c.setItemIndex(ItemControl::kterycluster, 2);
    c.setChecked(CheckControl::chzvuk, true);
    c.setChecked(CheckControl::chbeep, false);
    c.setItemIndex(ItemControl::panelopak, 1);
    c.setItemIndex(ItemControl::rgpasmo, 3);
  }

  ProgramHarness h;
};

TEST_F(ConfigFileMenuTest, SaveWritesTheExampleFileByteForByte) {
  setExample();
  const std::string path = h.dir.file("mine.cfg");
  h.dialogs.choose(path);
  h.press(ControlEvent::Ulonastaven1Click);
  ASSERT_EQ(h.dialogs.calls.back().kind, "save");
  EXPECT_EQ(h.dialogs.calls.back().fileName, "*.cfg");
  EXPECT_EQ(TempDir::read(path), fixture("example.cfg"));
}

TEST_F(ConfigFileMenuTest, ACancelledDialogSavesAndLoadsNothing) {
  setExample();
  h.dialogs.cancel();
  h.press(ControlEvent::Ulonastaven1Click);
  h.dialogs.cancel();
  h.press(ControlEvent::Nactikonfiguraci1Click);
  EXPECT_FALSE(std::filesystem::exists(h.dir.file("*.cfg")));
  EXPECT_EQ(h.controls.itemIndex(ItemControl::kterycluster), 2);
  EXPECT_EQ(h.controls.text(TextControl::eddig), "./dig.dip");
}

TEST_F(ConfigFileMenuTest, WhatIsSavedLoadsBackWithAPathThatHasABlank) {
  setExample();
  std::filesystem::create_directories(h.dir.path() / "ROZ club");
  const std::string members = h.dir.write("ROZ club/dig.dip", "1;OK1ABC;Jan\n");
  h.controls.setItemIndex(ItemControl::rgkolpa, 5);
  h.controls.setTrackBarPosition(7);
  h.dialogs.choose(members);  // the member-file dialog of eddigChange
  h.controls.setText(TextControl::eddig, members);
  ASSERT_TRUE(h.program().MembersLoaded());
  const std::string path = h.dir.file("round.cfg");
  h.dialogs.choose(path);
  h.press(ControlEvent::Ulonastaven1Click);

  ProgramHarness other;
  other.start();
  other.dialogs.choose(path);
  other.dialogs.choose(members);  // the member file's dialog offers the loaded path
  other.press(ControlEvent::Nactikonfiguraci1Click);
  EXPECT_EQ(other.controls.values().kterycluster, 2);
  EXPECT_TRUE(other.controls.values().chzvuk);
  EXPECT_FALSE(other.controls.values().chbeep);
  EXPECT_EQ(other.controls.values().panelopak, 1);
  EXPECT_EQ(other.controls.values().eddig, members);
  EXPECT_EQ(other.controls.values().tb1, 7);
  EXPECT_EQ(other.controls.values().rgkolpa, 5);
  EXPECT_EQ(other.controls.values().rgpasmo, 3);
  EXPECT_TRUE(other.program().MembersLoaded());
  EXPECT_EQ(other.program().siteUrls().firstSiteUrl(), "http://dxcluster.kolpa.example/html/vlf.html");
}

TEST_F(ConfigFileMenuTest, HandEditedAndShortFilesApplyAsWritten) {
  h.controls.setChecked(CheckControl::chbeep, true);
  const std::string edited = h.dir.write("edited.cfg", "7\ntrue\nTrue  // beep\n");
  h.dialogs.choose(edited);
  h.press(ControlEvent::Nactikonfiguraci1Click);
  EXPECT_EQ(h.controls.itemIndex(ItemControl::kterycluster), 2);  // 7 is beyond the last item
  EXPECT_TRUE(h.controls.checked(CheckControl::chzvuk));
  EXPECT_FALSE(h.controls.checked(CheckControl::chbeep));  // only "true" checks
  // Lines 4 to 10 are missing: their empty values apply.
  EXPECT_EQ(h.controls.itemIndex(ItemControl::panelopak), 0);
  EXPECT_EQ(h.controls.text(TextControl::eddig), "");
  EXPECT_EQ(h.controls.trackBarPosition(), 1);
  EXPECT_EQ(h.view.error, cp1250ToUtf8("") + utf8ToCp1250("Není nahrán seznam Calls!"));
}

}  // namespace
}  // namespace spotsieve
