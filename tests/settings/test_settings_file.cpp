// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: the values of a first start, what stored texts read as
// and what the controls make of them, the file a save leaves, the [Sites]
// hosts, where the file lives, and files that are no settings file at all.
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include "fakes/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>

#include "fakes/FileSystem.h"
#include "fakes/TempDir.h"

namespace spotsieve {

// Because PrintTo sits in the namespace of StoredSettings, gtest finds it by argument-dependent
// lookup. A failed EXPECT_EQ then prints every field and the three hosts.
void PrintTo(const StoredSettings& s, std::ostream* out) {
  *out << "{" << s.kterycluster << ", " << s.chzvuk << ", " << s.chbeep << ", " << s.panelopak << ", \""
       << s.eddig << "\", \"" << s.edwav << "\", " << s.tb1 << ", " << s.rgkolpa << ", " << s.rgpasmo << ", "
       << s.rgkolikspotu << ", " << s.jazyk << ", " << s.pauza << ", [" << s.sites.first << " "
       << s.sites.second << " " << s.sites.secondStart << "]}";
}

namespace {

using test::TempDir;
namespace fs = std::filesystem;

// These are the hosts that readSettings uses for any [Sites] key with no valid host. Comparing
// against them tells a host read from the file apart from the built-in one.
const SiteHostDefaults kBuiltInHosts{"first.example", "second.example", "alt.second.example"};

// readText parses text directly, so the reading rules are tested without touching any file.
StoredSettings readText(const std::string& text) {
  return readSettings(IniFile::parse(text), kBuiltInHosts);
}

// The path's folder does not exist. Loading gives the first-start values and, as the last check
// shows, does not create the folder.
TEST(SettingsFileTest, WithoutAFileTheFirstStartValuesApply) {
  const TempDir dir;
  const StoredSettings s = loadSettingsFile(dir.file("spotsieve/spotsieve.ini"), kBuiltInHosts);
  EXPECT_EQ(s.kterycluster, 0);
  EXPECT_TRUE(s.chzvuk);
  EXPECT_TRUE(s.chbeep);
  EXPECT_EQ(s.panelopak, 0);
  EXPECT_EQ(s.eddig, "dig.dip");
  EXPECT_EQ(s.edwav, "zvuk.wav");
  EXPECT_EQ(s.tb1, 15);
  EXPECT_EQ(s.rgkolpa, 0);
  EXPECT_EQ(s.rgpasmo, 0);
  EXPECT_EQ(s.rgkolikspotu, 250);
  EXPECT_EQ(s.jazyk, 0);
  EXPECT_TRUE(s.pauza);
  EXPECT_EQ(s.sites, kBuiltInHosts);
  // 250 is beyond the two items of the group: it selects the last, "250".
  EXPECT_EQ(appliedSettings(s).rgkolikspotu, 1);
  EXPECT_FALSE(fs::exists(dir.path() / "spotsieve"));
}

// Each case stores one line in [Form] and checks two numbers. The stored value is what readInteger
// gave, or the first-start value for rejected text: tb1=12abc gives 15. appliedSettings then
// clamps it to the control: tb1=99 becomes 24, tb1=0 becomes 1, kterycluster=5 becomes 2, and any
// negative selection becomes -1. Booleans treat any nonzero number as true, and text that is not a
// number keeps the default true.
TEST(SettingsFileTest, StoredTextsReadAsTheControlsWouldTakeThem) {
  using Field = std::function<int(const StoredSettings&)>;
  const Field kterycluster = [](const StoredSettings& s) { return s.kterycluster; };
  const Field chzvuk = [](const StoredSettings& s) { return s.chzvuk ? 1 : 0; };
  const Field chbeep = [](const StoredSettings& s) { return s.chbeep ? 1 : 0; };
  const Field panelopak = [](const StoredSettings& s) { return s.panelopak; };
  const Field tb1 = [](const StoredSettings& s) { return s.tb1; };
  const Field rgkolpa = [](const StoredSettings& s) { return s.rgkolpa; };
  const Field rgpasmo = [](const StoredSettings& s) { return s.rgpasmo; };
  const Field rgkolikspotu = [](const StoredSettings& s) { return s.rgkolikspotu; };
  const Field jazyk = [](const StoredSettings& s) { return s.jazyk; };
  const Field pauza = [](const StoredSettings& s) { return s.pauza ? 1 : 0; };

  const struct {
    const char* line;
    Field field;
    int stored;
    int applied;
  } cases[] = {
      {"kterycluster=0x2", kterycluster, 2, 2},
      {"kterycluster=abc", kterycluster, 0, 0},
      {"kterycluster=5", kterycluster, 5, 2},
      {"kterycluster=99999999999", kterycluster, 0, 0},
      {"chzvuk=5", chzvuk, 1, 1},
      {"chzvuk=0", chzvuk, 0, 0},
      {"chbeep=abc", chbeep, 1, 1},
      {"chbeep=0x0", chbeep, 0, 0},
      {"panelopak=-2", panelopak, -2, -1},
      {"tb1=0", tb1, 0, 1},
      {"tb1=99", tb1, 99, 24},
      {"tb1=12abc", tb1, 15, 15},
      {"rgkolpa=40", rgkolpa, 40, 28},
      {"rgpasmo=26", rgpasmo, 26, 25},
      {"rgkolikspotu=0", rgkolikspotu, 0, 0},
      {"rgkolikspotu=7", rgkolikspotu, 7, 1},
      {"jazyk=2", jazyk, 2, 2},
      {"jazyk=-1", jazyk, -1, -1},
      {"jazyk=-7", jazyk, -7, -1},
      {"pauza=0", pauza, 0, 0},
      {"pauza=-3", pauza, 1, 1},
      {"pauza=", pauza, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const StoredSettings s = readText(std::string("[Form]\n") + c.line + "\n");
    EXPECT_EQ(c.field(s), c.stored);
    EXPECT_EQ(c.field(appliedSettings(s)), c.applied);
  }
}

// writeSettings fills an empty IniFile with [Form] and its twelve keys in a fixed order, then a
// blank line and [Sites] with three keys. The unchanged members show the first-start values, and a
// host with an IP address and port is stored as given.
TEST(SettingsFileTest, AFreshFileHoldsEveryKeyInOrder) {
  StoredSettings s;
  s.kterycluster = 2;
  s.chbeep = false;
  s.eddig = "./dig.dip";
  s.jazyk = -1;
  s.sites = {"127.0.0.1:8080", "second.example", "alt.second.example"};
  IniFile ini;
  ASSERT_TRUE(writeSettings(ini, s));
  EXPECT_EQ(ini.serialize(),
            "[Form]\n"
            "kterycluster=2\n"
            "chzvuk=1\n"
            "chbeep=0\n"
            "panelopak=0\n"
            "eddig=./dig.dip\n"
            "edwav=zvuk.wav\n"
            "tb1=15\n"
            "rgkolpa=0\n"
            "rgpasmo=0\n"
            "rgkolikspotu=250\n"
            "jazyk=-1\n"
            "pauza=1\n"
            "\n"
            "[Sites]\n"
            "first=127.0.0.1:8080\n"
            "second=second.example\n"
            "second_start=alt.second.example\n");
}

// The fixture is a file a user edited: CR LF, a comment, a hand-written
// value in hex, names in other cases, a key twice, a section of its own and
// a host that is no host.
TEST(SettingsFileTest, AnEditedFileReadsAndSavesKeepingTheUsersLines) {
  // Copying the fixture into the temporary folder means the save below changes only the copy.
  const TempDir dir;
  const std::string path =
      dir.write("spotsieve.ini", TempDir::read(SPOTSIEVE_FIXTURES "/settings/spotsieve.ini"));

  // Loading keeps the stored numbers unclamped: tb1 reads 99 although the control's range ends at
  // 24. Hosts are read from the lowercase [sites] header because section names ignore case.
  StoredSettings s = loadSettingsFile(path, kBuiltInHosts);
  EXPECT_EQ(s.kterycluster, 2);
  EXPECT_TRUE(s.chzvuk);
  EXPECT_FALSE(s.chbeep);
  EXPECT_EQ(s.eddig, "/home/ok1abc/ROZ club/dig.dip");
  EXPECT_EQ(s.edwav, "zvuk.wav");
  EXPECT_EQ(s.tb1, 99);
  EXPECT_EQ(s.rgkolikspotu, 0);
  EXPECT_EQ(s.jazyk, 2);
  EXPECT_EQ(s.sites, (SiteHostSettings{"127.0.0.1:8080", "second.example", "alt.second.example"}));

  // After two changes, the save rewrites only the first tb1 line and the jazyk line. Keys missing
  // from [Form] are appended after its last key line, in writeSettings order, before the blank
  // line. The comments, the second tb1, [Window] and the [sites] spelling stay, and every line
  // keeps CR LF.
  s.tb1 = 24;
  s.jazyk = 1;
  ASSERT_TRUE(saveSettingsFile(path, s).ok);
  EXPECT_EQ(TempDir::read(path),
            "; Spotsieve settings, edited by hand\r\n"
            "[Form]\r\n"
            "kterycluster=2\r\n"
            "chzvuk=1\r\n"
            "chbeep=0\r\n"
            "# the list of the club\r\n"
            "eddig=/home/ok1abc/ROZ club/dig.dip\r\n"
            "tb1=24\r\n"
            "tb1=3\r\n"
            "rgkolikspotu=0\r\n"
            "jazyk=1\r\n"
            "panelopak=0\r\n"
            "edwav=zvuk.wav\r\n"
            "rgkolpa=0\r\n"
            "rgpasmo=0\r\n"
            "pauza=1\r\n"
            "\r\n"
            "[Window]\r\n"
            "left=120\r\n"
            "\r\n"
            "[sites]\r\n"
            "first=127.0.0.1:8080\r\n"
            "second=second.example\r\n"
            "second_start=alt.second.example\r\n");
}

// Each case changes the default settings one way, saves to a fresh folder, loads again and needs
// every field to compare equal. Long paths, blanks at the ends, quotes, an empty path, high bytes,
// -1 selections, false booleans and other valid hosts must all survive. A new TempDir per case
// keeps one save from feeding the next.
TEST(SettingsFileTest, SavedValuesComeBackWhole) {
  const std::string longPath = "/home/ok1abc/" + std::string(120, 'd') + "/roz club/dig.dip";
  const struct {
    const char* name;
    std::function<void(StoredSettings&)> change;
  } cases[] = {
      {"a path longer than 99 characters", [&](StoredSettings& s) { s.eddig = longPath; }},
      {"paths with blanks, also at the ends", [](StoredSettings& s) { s.edwav = " my sounds/zvuk.wav "; }},
      {"paths in quotes", [](StoredSettings& s) { s.eddig = "\"dig.dip\""; }},
      {"an empty path", [](StoredSettings& s) { s.eddig.clear(); }},
      {"Windows-1250 bytes", [](StoredSettings& s) { s.eddig = "/home/\xE8lenov\xE9/dig.dip"; }},
      {"no selection anywhere",
       [](StoredSettings& s) {
         // The chained assignment sets all six selection members to -1.
         s.kterycluster = s.panelopak = s.rgkolpa = s.rgpasmo = s.rgkolikspotu = s.jazyk = -1;
       }},
      {"booleans off", [](StoredSettings& s) { s.chzvuk = s.chbeep = s.pauza = false; }},
      {"other hosts",
       [](StoredSettings& s) {
         s.sites = {"a.example:81", "[::1]:8080", "b-c.example"};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    const std::string path = dir.file("spotsieve/spotsieve.ini");
    StoredSettings s;
    // Starting from kBuiltInHosts means the hosts read back match the hosts written, even where
    // loading falls back.
    s.sites = kBuiltInHosts;
    c.change(s);
    ASSERT_TRUE(saveSettingsFile(path, s).ok);
    EXPECT_EQ(loadSettingsFile(path, kBuiltInHosts), s);
  }
}

// The eddig value has line breaks, so writeSettings refuses it and the whole save fails with the
// usual message. The text after the line feed never becomes lines of its own, and the file keeps
// its old bytes.
TEST(SettingsFileTest, APathThatIsNotOneLineFailsTheSaveAndKeepsTheFile) {
  const TempDir dir;
  const std::string path = dir.write("spotsieve.ini", "[Form]\ntb1=3\n");
  StoredSettings s;
  s.eddig = "dig.dip\n[Form]\nkterycluster=2";
  const IniSaveResult result = saveSettingsFile(path, s);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Unable to write to " + path);
  EXPECT_EQ(TempDir::read(path), "[Form]\ntb1=3\n");
}

// Accepted here: names, dotted addresses and bracketed IPv6, each with an optional port from 1 to
// 65535 and no leading zero. Rejected: empty text, blanks, slashes, @, ?, a second colon outside
// brackets, unclosed brackets and non-hex inside them. readSettings takes each host from the file
// only when isValidHost accepts it, and otherwise uses the built-in host for that key.
TEST(SettingsFileTest, OnlyRealHostsAreTakenFromTheFile) {
  const struct {
    const char* text;
    bool host;
  } cases[] = {
      {"dxcluster.example", true},
      {"dxcluster.example:8080", true},
      {"127.0.0.1:1", true},
      {"[::1]", true},
      {"[::1]:65535", true},
      {"my_host", true},
      {"", false},
      {"a b", false},
      {"a/b", false},
      {"a:", false},
      {"a:0", false},
      {"a:65536", false},
      {"a:08", false},
      {":80", false},
      {"a:b:80", false},
      {"[]", false},
      {"[::1", false},
      {"[::1]x", false},
      {"user@host", false},
      {"host?x", false},
      {"[g::1]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isValidHost(c.text), c.host);
    const StoredSettings s = readText(std::string("[Sites]\nfirst=") + c.text + "\nsecond=" + c.text + "\n");
    EXPECT_EQ(s.sites.first, c.host ? c.text : kBuiltInHosts.first);
    EXPECT_EQ(s.sites.second, c.host ? c.text : kBuiltInHosts.second);
    // The text has no second_start key, so that host must come from kBuiltInHosts.
    EXPECT_EQ(s.sites.secondStart, kBuiltInHosts.secondStart);
  }
}

using test::ScopedEnv;

// With XDG_CONFIG_HOME unset, settingsFilePath builds the path from HOME as
// .config/spotsieve/spotsieve.ini. When XDG_CONFIG_HOME is set, it uses that folder instead. The
// first save creates the folders there and leaves no spotsieve.ini in the working directory.
TEST(SettingsFilePathTest, TheFirstSaveCreatesTheFileInTheConfigFolderNotHere) {
  const TempDir dir;
  const ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  const ScopedEnv home("HOME", dir.path().c_str());
  const std::string path = settingsFilePath();
  EXPECT_EQ(path, dir.file(".config/spotsieve/spotsieve.ini"));
  ASSERT_TRUE(saveSettingsFile(path, StoredSettings{}).ok);
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_FALSE(fs::exists("spotsieve.ini"));

  const ScopedEnv config("XDG_CONFIG_HOME", dir.file("xdg").c_str());
  EXPECT_EQ(settingsFilePath(), dir.file("xdg/spotsieve/spotsieve.ini"));
}

// The fixed seed 2718 gives the same bytes on every run, so a failure can be repeated. Each byte
// is the low 8 bits of one generator output.
std::string randomBytes(std::size_t size) {
  std::mt19937 generator(2718);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(generator() & 0xFF);
  }
  return bytes;
}

// Any file that is not a usable settings file loads as the first-start values with the built-in
// hosts. A save replaces readable files, even garbage or truncated ones. It refuses a directory
// and a file over kSettingsFileLimit, and leaves them as they were.
TEST(SettingsFileTest, FilesThatAreNoSettingsFileGiveTheDefaults) {
  const TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::string huge = dir.file("huge.ini");
  // A sparse file reaches 100 MB of size while taking little disk, so it exceeds the limit without
  // writing that much data.
  ASSERT_TRUE(test::makeSparseFile(huge, test::kHundredMegabytes));
  const struct {
    const char* name;
    std::string path;
    bool overwritable;  // whether a save may replace it
  } cases[] = {
      {"empty", dir.write("empty.ini", ""), true},
      {"binary garbage", dir.write("binary.ini", randomBytes(4096)), true},
      {"truncated header", dir.write("truncated1.ini", "[Fo"), true},
      {"truncated line", dir.write("truncated2.ini", "[Form]\nkterycluster"), true},
      {"numbers out of range", dir.write("range.ini", "[Form]\ntb1=99999999999\njazyk=-2147483649\n"), true},
      {"one line of a megabyte",
       dir.write("long.ini", "[Form]\ntb1=" + std::string(kSettingsFileLimit - 20, '7')), true},
      {"a directory", dir.file("folder"), false},
      {"100 MB", huge, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(loadSettingsFile(c.path, kBuiltInHosts), StoredSettings{.sites = kBuiltInHosts});
    // The huge file is never read back, to avoid holding 100 MB in memory.
    const std::string before = fs::is_regular_file(c.path) && c.path != huge ? TempDir::read(c.path) : "";
    const IniSaveResult saved = saveSettingsFile(c.path, StoredSettings{});
    EXPECT_EQ(saved.ok, c.overwritable);
    if (!c.overwritable) {
      EXPECT_EQ(saved.message, "Unable to write to " + c.path);
      if (c.path != huge) {
        EXPECT_EQ(fs::is_regular_file(c.path) ? TempDir::read(c.path) : "", before);
      }
    }
  }
  // The unchanged size shows that the refused save did not truncate or replace the huge file.
  EXPECT_EQ(fs::file_size(huge), static_cast<std::uintmax_t>(test::kHundredMegabytes));
}

}  // namespace
}  // namespace spotsieve
