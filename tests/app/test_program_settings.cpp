// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file and the configuration files in the program core: what
// start-up puts into the controls, what Konec writes, the File menu, and
// the sites the settings name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/StateLog.h"
#include "fakes/ProgramHarness.h"
#include "settings/ConfigFile.h"
#include "settings/IniFile.h"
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
  // "dig.dip" differs from the layout's "./dig.dip", yet start-up loads the
  // stored name without asking for it.
  EXPECT_TRUE(h.dialogs.calls.empty());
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
  // The Sites dialog did not change the hosts: [Sites] is not ours to write.
  EXPECT_EQ(written.find("[Sites]"), std::string::npos) << written;
}

TEST_F(ProgramSettingsTest, ASettingsFileThatCannotBeWrittenKeepsTheProgramRunning) {
  h.stateLogPath = h.dir.file("state/spotsieve/spotsieve.log");
  h.start();
  // A regular file where the settings folder should be.
  std::filesystem::remove_all(std::filesystem::path(h.settingsFile()).parent_path());
  h.dir.write("config/spotsieve", "not a folder");
  h.press(ControlEvent::Button3Click);
  EXPECT_TRUE(h.endings.empty());
  ASSERT_EQ(h.errors.messages.size(), 1u);
  EXPECT_EQ(h.errors.messages[0], "Unable to write to " + h.settingsFile());

  // The Sites dialog's OK fails the same way; the user's state log keeps both.
  h.program().handle(SitesApplied{{"dx.example.org", "www.example.net", "www.example.net"}});
  EXPECT_EQ(h.errors.messages.size(), 2u);
  const std::string stateLog = TempDir::read(h.stateLogPath);
  const std::size_t konec =
      stateLog.find(" settings not saved: Unable to write to " + h.settingsFile() + "\n");
  const std::size_t sites = stateLog.find(" sites not saved: Unable to write to " + h.settingsFile() + "\n");
  EXPECT_NE(konec, std::string::npos) << stateLog;
  EXPECT_NE(sites, std::string::npos) << stateLog;
  EXPECT_LT(konec, sites);
}

TEST_F(ProgramSettingsTest, TheSitesOfTheSettingsReachTheUrlsAndCaptions) {
  storeSettings(
      "[Sites]\nfirst=spots.test:8081\nsecond=[::1]:9090\nsecond_start=start.test\n[Form]\nrgpasmo=2\n");
  h.start();
  EXPECT_EQ(h.probe().siteUrls().firstSiteUrl(), "http://spots.test:8081/html/last.html");
  EXPECT_EQ(h.probe().siteUrls().secondSiteUrl(), "http://[::1]:9090/top_250_137_kHz.html");
  EXPECT_EQ(h.program().messages().text(MessageRow::kFirstSiteHost), "spots.test:8081");
  EXPECT_EQ(h.program().messages().text(MessageRow::kSecondSiteConfiguration), "konfigurace [::1]:9090");
}

// ------------------------------------------------------ configuration files

// What the user kept read-only stays as it is: Konec fails as for any file
// it cannot write, and says so.
TEST_F(ProgramSettingsTest, AReadOnlySettingsFileIsKeptAndReported) {
  const std::string kept = "[Form]\ntb1=3\n";
  storeSettings(kept);
  std::filesystem::permissions(h.settingsFile(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
  h.start();
  h.press(ControlEvent::Button3Click);
  EXPECT_TRUE(h.endings.empty());
  EXPECT_EQ(h.errors.messages, std::vector<std::string>{"Unable to write to " + h.settingsFile()});
  EXPECT_EQ(TempDir::read(h.settingsFile()), kept);
}

// A settings file that is there but cannot be read is told once at start,
// with the reason, and is never overwritten.
TEST_F(ProgramSettingsTest, AnUnreadableSettingsFileIsToldAtStartAndKept) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> arrange;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
       "is not a regular file"},
      {"over the bound",
       [](const std::string& path) {
         std::ofstream(path) << "[Form]\n";
         std::filesystem::resize_file(path, kSettingsFileLimit + 1);  // sparse
       },
       "is larger than the limit"},
      {"no read right",
       [](const std::string& path) {
         std::ofstream(path) << "[Form]\n";
         std::filesystem::permissions(path, std::filesystem::perms::owner_write);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "no read right" && ::geteuid() == 0) {
      continue;  // root reads it anyway
    }
    ProgramHarness p;
    p.useSettingsFile();
    p.stateLogPath = p.dir.file("state/spotsieve/spotsieve.log");
    std::filesystem::create_directories(std::filesystem::path(p.settingsFile()).parent_path());
    c.arrange(p.settingsFile());
    p.start();
    EXPECT_NE(TempDir::read(p.stateLogPath)
                  .find(" settings file " + p.settingsFile() + " cannot be read (" + c.reason +
                        "); it will not be overwritten\n"),
              std::string::npos)
        << TempDir::read(p.stateLogPath);
    ASSERT_EQ(p.errors.messages.size(), 1u);
    EXPECT_EQ(p.errors.messages[0], "Soubor nastaven\u00ed " + p.settingsFile() + " nelze \u010d\u00edst (" +
                                        c.reason + "), nebude p\u0159eps\u00e1n");
    p.press(ControlEvent::Button3Click);
    EXPECT_EQ(p.errors.messages.back(), "Unable to write to " + p.settingsFile());
    EXPECT_TRUE(p.endings.empty());
  }
}

// A save cut short by a crash leaves its temporary file; the next save
// clears it away, and nothing else of the folder.
TEST_F(ProgramSettingsTest, AStaleTemporaryFileIsRemovedBeforeTheNextSave) {
  const std::filesystem::path folder = std::filesystem::path(h.settingsFile()).parent_path();
  const std::string stale = h.dir.write("config/spotsieve/.spotsieve-0123456789abcdef.tmp", "[Form]\n");
  const std::string fresh = h.dir.write("config/spotsieve/.spotsieve-fedcba9876543210.tmp", "[Form]\n");
  const std::string users = h.dir.write("config/spotsieve/.spotsieve-notes.tmp", "mine");
  for (const std::string& path : {stale, users}) {
    std::filesystem::last_write_time(path,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  h.start();
  h.press(ControlEvent::Button3Click);
  EXPECT_EQ(h.endings, std::vector<int>{0});
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh));  // perhaps another instance's save in progress
  EXPECT_TRUE(std::filesystem::exists(users));
}

// A path that the settings file could not store is refused where it comes
// in, with a message; Konec then saves as always.
TEST_F(ProgramSettingsTest, APathWithALineBreakIsRefusedWhereItEnters) {
  struct Case {
    const char* name;
    std::function<void(ProgramHarness&)> enter;
  };
  const Case cases[] = {
      {"from the settings file",
       [](ProgramHarness& p) {
         std::ofstream(p.settingsFile(), std::ios::binary) << "[Form]\neddig=club\rlist.dip\n";
         p.start();
       }},
      {"from the member-file dialog",
       [](ProgramHarness& p) {
         p.start();
         p.dialogs.choose(p.dir.file("club\nlist.dip"));
         p.press(ControlEvent::eddigChange);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramHarness p;
    p.useSettingsFile();
    std::filesystem::create_directories(std::filesystem::path(p.settingsFile()).parent_path());
    c.enter(p);
    ASSERT_FALSE(p.errors.messages.empty());
    EXPECT_EQ(p.errors.messages[0].find("Cestu "), 0u) << p.errors.messages[0];
    EXPECT_NE(p.errors.messages[0].find("club\\x0"), std::string::npos) << p.errors.messages[0];
    EXPECT_EQ(p.controls.text(TextControl::eddig).find_first_of("\r\n"), std::string::npos);
    p.press(ControlEvent::Button3Click);
    EXPECT_EQ(p.endings, std::vector<int>{0});
  }
}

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
  EXPECT_EQ(other.probe().siteUrls().firstSiteUrl(), "http://dxcluster.kolpa.example/html/vlf.html");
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

// A file with LF CR line ends puts a carriage return at the start of each
// line after the first; one inside the member file's line too. None of
// them reaches a path, and Konec saves.
TEST_F(ProgramSettingsTest, ACarriageReturnInsideAConfigurationLineNeverBlocksKonec) {
  h.start();
  const std::string members = h.dir.write("members.dip", "1;OK1ABC;Jan\n");
  const std::string membersCr = h.dir.path().string() + "/mem\rbers.dip";
  const std::string config = h.dir.write("lfcr.cfg", "2\n\rtrue\n\rfalse\n\r1\n\r" + membersCr +
                                                         " //soubor dig\n\rzvuk.wav //soubor wav\n\r7\n\r");
  h.dialogs.choose(config);
  h.dialogs.choose(members);
  h.press(ControlEvent::Nactikonfiguraci1Click);
  EXPECT_EQ(h.controls.text(TextControl::eddig), members);
  EXPECT_EQ(h.controls.itemIndex(ItemControl::kterycluster), 2);
  EXPECT_EQ(h.controls.trackBarPosition(), 7);
  EXPECT_TRUE(h.errors.messages.empty());
  h.press(ControlEvent::Button3Click);
  EXPECT_EQ(h.endings, std::vector<int>{0});
  EXPECT_NE(TempDir::read(h.settingsFile()).find("\neddig=" + members + "\n"), std::string::npos);
}

// Start-up loads the member file the settings name, once and without the
// dialog, and says how many members it read; the dialog opens only when the
// user clicks the field, with a title that says what it asks for.
TEST_F(ProgramSettingsTest, AStoredMemberPathIsLoadedAtStartWithoutTheDialog) {
  const std::string members = h.dir.write("roz.dip", "1;OK1ABC;Jan\n2;OK2DEF;Eva\n3;OK3GHI;Ota\n");
  storeSettings("[Form]\neddig=" + members + "\n");
  h.start();
  EXPECT_TRUE(h.dialogs.calls.empty());
  EXPECT_TRUE(h.program().MembersLoaded());
  EXPECT_EQ(h.controls.text(TextControl::eddig), members);
  EXPECT_EQ(h.probe().members().activeSlots().size(), 3u);
  EXPECT_EQ(h.view.memberCount, utf8ToCp1250("Členů: 3"));
  EXPECT_EQ(h.view.error, "");  // no false "Není nahrán seznam Calls!" on the way
  EXPECT_EQ(h.view.notice, "");

  h.controls.setItemIndex(ItemControl::rgjazyk, kGerman);
  h.dialogs.cancel();
  h.press(ControlEvent::eddigChange);
  ASSERT_EQ(h.dialogs.calls.size(), 1u);
  EXPECT_EQ(h.dialogs.calls[0].fileName, members);
  EXPECT_EQ(h.dialogs.calls[0].title, "Mitgliederdatei des ROZ-Clubs wählen");
}

TEST_F(ProgramSettingsTest, WhatEachLoadOfTheMemberFileGaveIsShown) {
  struct Case {
    const char* name;
    std::string file;  // empty: a file that is not there
    const char* count;
    const char* error;
    const char* notice;     // %s: the file's path
    const char* stateLine;  // after "member file <path>"
  };
  const Case cases[] = {
      {"members read", "OK1ABC\nOK2DEF\n", "Členů: 2", "", "", ": 2 members read"},
      {"a list read as empty", "OK1ABC;\n", "Členů: 0", "",
       "%s: 0 členů, značka se čeká ve 2. poli (1;OK1ABC;jméno)", ": 0 members read"},
      {"a file that cannot be loaded", "", "", "Není nahrán seznam Calls!",
       "%s nelze načíst: klikněte na „Soubor ROZ“ na kartě „Nastavení výběru“", " cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        c.file.empty() ? h.dir.file("missing.dip") : h.dir.write(std::string(c.name) + ".dip", c.file);
    storeSettings("[Form]\neddig=" + path + "\n");
    ProgramHarness p;
    p.useSettingsFile();
    std::filesystem::create_directories(std::filesystem::path(p.settingsFile()).parent_path());
    std::filesystem::copy_file(h.settingsFile(), p.settingsFile());
    p.stateLogPath = p.dir.file("state/spotsieve/spotsieve.log");
    p.start();
    std::string notice = c.notice;
    if (const std::size_t at = notice.find("%s"); at != std::string::npos) {
      notice.replace(at, 2, path);
    }
    EXPECT_EQ(p.view.memberCount, utf8ToCp1250(c.count));
    EXPECT_EQ(p.view.error, utf8ToCp1250(c.error));
    EXPECT_EQ(p.view.notice, utf8ToCp1250(notice));
    EXPECT_EQ(p.program().MembersLoaded(), !c.file.empty());
    EXPECT_TRUE(p.dialogs.calls.empty());
    // One line in the user's state log, stamped in UTC.
    const std::string stateLog = TempDir::read(p.stateLogPath);
    EXPECT_EQ(stateLog, stateLogLine(p.clock.now(), "member file " + path + c.stateLine) + "\n");
  }
}

// Konec reads the file again just before it writes: a section, a comment
// and a [Sites] host edited by hand while the program ran are all kept.
TEST_F(ProgramSettingsTest, KonecKeepsWhatWasEditedByHandWhileTheProgramRan) {
  storeSettings("[Form]\ntb1=3\n[Sites]\nfirst=old.example.org\n");
  h.start();
  storeSettings("; edited meanwhile\n[Form]\ntb1=3\n[Sites]\nfirst=new.example.org\n[Rig]\nport=4532\n");
  h.controls.setTrackBarPosition(5);
  h.press(ControlEvent::Button3Click);
  const std::string written = TempDir::read(h.settingsFile());
  EXPECT_EQ(written.find("; edited meanwhile\n[Form]\ntb1=5\n"), 0u) << written;
  EXPECT_NE(written.find("[Sites]\nfirst=new.example.org\n[Rig]\nport=4532\n"), std::string::npos) << written;
}

// The Sites dialog's OK: the hosts take effect at once, URLs (with the band
// chosen) and captions, and [Sites] is written at once; Konec writes them
// again.
TEST_F(ProgramSettingsTest, TheSitesDialogsOkWritesSitesAndRebuildsTheUrls) {
  storeSettings("; mine\n[Form]\nrgkolpa=5\n[Rig]\nport=4532\n");
  h.start();
  ASSERT_EQ(h.probe().siteUrls().firstSiteUrl(), "http://dxcluster.kolpa.example/html/vlf.html");
  h.program().handle(SitesApplied{{"dx.example.org:8080", "www.example.net", "start.example.net"}});

  EXPECT_EQ(h.probe().siteUrls().firstSiteUrl(), "http://dx.example.org:8080/html/vlf.html");
  EXPECT_EQ(h.probe().siteUrls().secondSiteUrl(), "http://start.example.net/top_250_ALL.html");
  h.controls.setItemIndex(ItemControl::rgpasmo, 2);
  EXPECT_EQ(h.probe().siteUrls().secondSiteUrl(), "http://www.example.net/top_250_137_kHz.html");
  ASSERT_FALSE(h.view.captionRuns.empty());
  const std::vector<CaptionChange> expected = {{"lkolpa", -1, "dx.example.org:8080"},
                                               {"lhamradio", -1, "www.example.net"},
                                               {"TabSheet4", -1, "konfigurace www.example.net"}};
  EXPECT_EQ(h.view.captionRuns.back(), expected);
  EXPECT_EQ(h.view.firstProblem, "");  // configured now

  const std::string sites =
      "[Sites]\nfirst=dx.example.org:8080\nsecond=www.example.net\nsecond_start=start.example.net\n";
  EXPECT_EQ(TempDir::read(h.settingsFile()), "; mine\n[Form]\nrgkolpa=5\n[Rig]\nport=4532\n\n" + sites);
  h.press(ControlEvent::Button3Click);
  EXPECT_NE(TempDir::read(h.settingsFile()).find(sites), std::string::npos);
}

TEST_F(ConfigFileMenuTest, AnOversizeFileIsRefusedAndChangesNoControl) {
  setExample();
  const FormValues before = h.controls.values();
  const std::string huge = h.dir.write("huge.cfg", "");
  std::filesystem::resize_file(huge, kConfigFileLimit + 1);
  h.dialogs.choose(huge);
  h.press(ControlEvent::Nactikonfiguraci1Click);
  EXPECT_EQ(h.controls.values(), before);
  ASSERT_EQ(h.errors.messages.size(), 1u);
  EXPECT_EQ(h.errors.messages[0], "Konfigurační soubor " + huge + " je větší než 1 MiB; nenačten");
  EXPECT_EQ(h.dialogs.calls.back().title, "Načíst konfiguraci");
}

}  // namespace
}  // namespace spotsieve
