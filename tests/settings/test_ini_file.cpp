// SPDX-License-Identifier: GPL-3.0-or-later
// The INI file as users edit it: the number rule, what a lookup finds, what a
// write changes (and that nothing else changes), loading and saving.
#include "settings/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <optional>

#include "fakes/FileSystem.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::TempDir;
namespace fs = std::filesystem;
// These two limits are the ends of the accepted range. One step past either end falls back:
// 2147483648, -2147483649 and 0x80000000 all give 77.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// readInteger must accept each text whole or return the fallback 77, which no accepted case
// yields. So "12abc" and "1 2" give 77, not 12 or 1. Blanks and tabs around the number are
// allowed. A sign is allowed only before decimal digits, so "-0x2" and "--1" fall back. Hex needs
// at least one digit right after 0x or 0X.
TEST(ReadIntegerTest, DecimalHexWithTheZeroXRuleOrTheFallback) {
  const struct {
    const char* text;
    int expected;  // with the fallback 77
  } cases[] = {
      {"0", 0},
      {"2", 2},
      {"-1", -1},
      {"+3", 3},
      {"  7\t", 7},
      {"0x2", 2},
      {"0X1f", 31},
      {"0x7fffffff", kIntMax},
      {"2147483647", kIntMax},
      {"-2147483648", kIntMin},
      {"abc", 77},
      {"", 77},
      {"12abc", 77},
      {"1 2", 77},
      {"0x", 77},
      {"0x-1", 77},
      {"0xg", 77},
      {"0x 2", 77},
      {"-0x2", 77},
      {"--1", 77},
      {"-", 77},
      {"2147483648", 77},
      {"-2147483649", 77},
      {"0x80000000", 77},
      {"99999999999999999999999", 77},
  };
  // SCOPED_TRACE puts the text of the failing case into the report, since every case goes through
  // the same EXPECT_EQ.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readInteger(c.text, 77), c.expected);
  }
}

// A file as a user might have edited it.
const std::string kEditedFile =
    "top=before any section\n"
    "[Form]\n"
    "kterycluster=1\n"
    "  ChZvuk  =  0  \n"
    "\tpanelopak\t=\t1\t\n"
    "; eddig=commented.dip\n"
    "# edwav=commented.wav\n"
    "eddig=\"  blanks kept  \"\n"
    "edwav='x.wav'\n"
    "tb1=5\n"
    "TB1=6\n"
    "empty=\n"
    "no equals sign here\n"
    "=no key\n"
    "url=a=b\n"
    "[ form ]\n"
    "jazyk=2\n"
    "kterycluster=9\n"
    "[Other] words after the header\r\n"
    "key=other\r\n"
    "[Broken\n"
    "broken=1";

// Lookup ignores case in section and key names and the blanks and tabs around them. It strips one
// pair of double or single quotes but keeps the blanks inside them. For a repeated key or a
// repeated section, only the first counts. "[ form ]" is a second Form section, so its jazyk is
// never found and its kterycluster=9 loses to 1.
TEST(IniFileTest, LookupsFollowTheRulesUsersExpect) {
  const IniFile ini = IniFile::parse(kEditedFile);
  const struct {
    const char* name;
    const char* section;
    const char* key;
    // std::nullopt means the key was not found. This differs from "", which a key with an empty
    // value returns.
    std::optional<std::string> expected;
  } cases[] = {
      {"plain key", "Form", "kterycluster", "1"},
      {"names in any case, blanks around", "FORM", "chzvuk", "0"},
      {"tabs around name and value", "form", "panelopak", "1"},
      {"quotes keep blanks at the ends", "Form", "eddig", "  blanks kept  "},
      {"single quotes", "Form", "edwav", "x.wav"},
      {"the first of a key twice", "Form", "tb1", "5"},
      {"an empty value is a value", "Form", "empty", ""},
      {"the value runs past a second =", "Form", "url", "a=b"},
      {"a line without = is no key", "Form", "no equals sign here", std::nullopt},
      {"a commented key is no key", "Form", "; eddig", std::nullopt},
      {"only the first section of a name", "Form", "jazyk", std::nullopt},
      {"header with words after it, CR LF", "Other", "key", "other"},
      {"[ without ] is no header", "Other", "broken", "1"},
      {"no such section", "Broken", "broken", std::nullopt},
      {"lines before any section", "", "top", std::nullopt},
      {"missing key", "Form", "rgkolpa", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ini.get(c.section, c.key), c.expected);
  }
}

// serialize must give back the parsed text byte for byte. That includes a missing final line feed,
// a lone CR, CR CR LF, runs of blank lines, an empty text and NUL bytes. So a load followed by a
// save without any set leaves a file unchanged.
TEST(IniFileTest, ParsingAndWritingBackChangesNoByte) {
  // The explicit length 3 keeps both NUL bytes; a plain char literal would end at the first one.
  const std::string texts[] = {
      kEditedFile,
      "",
      "a",
      "\n",
      "\r",
      "a\r\r\n",
      "x\r\n\r\n",
      "[Form]\na=1\r\n\n\n",
      std::string("\0\n\0", 3),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IniFile::parse(text).serialize(), text);
  }
}

// set rewrites the first matching line in place, with the key spelled as passed: "TB1 = 5" becomes
// "tb1=7". Later duplicates stay. A new key goes last among the keys of the first section of its
// name, before trailing blank lines. A new section goes at the end after one blank line, or
// without one in an empty file. Values with blanks at either end, or wrapped in quotes, get an
// extra pair of double quotes that lookup strips again.
TEST(IniFileTest, AWriteChangesOnlyItsLine) {
  const struct {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"the first appearance is rewritten in place", "; c\n[Form]\nTB1 = 5\n; note\ntb1=6\n[Other]\nx=1\n",
       "form", "tb1", "7", "; c\n[Form]\ntb1=7\n; note\ntb1=6\n[Other]\nx=1\n"},
      {"a new key ends its section, before the blank line", "[Form]\na=1\n\n[Other]\nx=1\n", "Form", "b", "2",
       "[Form]\na=1\nb=2\n\n[Other]\nx=1\n"},
      {"a new key goes to the first section of its name", "[Form]\na=1\n[form]\nb=2\n", "Form", "b", "3",
       "[Form]\na=1\nb=3\n[form]\nb=2\n"},
      {"a new key after a header with a comment", "[Form] ; main\n", "Form", "a", "1",
       "[Form] ; main\na=1\n"},
      {"a new section at the end, after a blank line", "[Other]\nx=1", "Form", "a", "1",
       "[Other]\nx=1\n\n[Form]\na=1\n"},
      {"a new section in an empty file", "", "Form", "a", "1", "[Form]\na=1\n"},
      {"a value with blanks at its ends is quoted", "", "Form", "eddig", " a b ",
       "[Form]\neddig=\" a b \"\n"},
      {"a value in quotes gets another pair", "", "Form", "eddig", "\"q\"", "[Form]\neddig=\"\"q\"\"\n"},
      {"blanks inside need no quotes", "", "Form", "eddig", "/a b/c", "[Form]\neddig=/a b/c\n"},
      {"a CR LF line is rewritten with CR LF", "[Form]\r\na=1\r\nb=1\n", "Form", "a", "5",
       "[Form]\r\na=5\r\nb=1\n"},
      {"an LF line is rewritten with LF", "[Form]\r\na=1\r\nb=1\n", "Form", "b", "5",
       "[Form]\r\na=1\r\nb=5\n"},
      {"new lines end like the first line", "; win\r\n[Form]\na=1", "Form", "b", "2",
       "; win\r\n[Form]\na=1\nb=2\r\n"},
      {"a new section in a CR LF file", "[Other]\r\nx=1\r\n", "Form", "a", "1",
       "[Other]\r\nx=1\r\n\r\n[Form]\r\na=1\r\n"},
      {"a last line without line feed stays so", "[Form]\na=1", "Form", "a", "2", "[Form]\na=2"},
      {"a line after it gives it one", "[Form]\na=1", "Form", "b", "2", "[Form]\na=1\nb=2\n"},
  };
  // Each case parses its own text, so writes from earlier cases never pile up. ASSERT_TRUE stops
  // before comparing text when set refuses the write.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini = IniFile::parse(c.before);
    ASSERT_TRUE(ini.set(c.section, c.key, c.value));
    EXPECT_EQ(ini.serialize(), c.after);
  }
}

// set returns false for any key or section that would not read back as the same single line. That
// covers line breaks, an = in the key, an empty key, blanks around a name, a key starting with ;
// or [, and a ] in the section.
TEST(IniFileTest, TextThatIsNotOneLineIsRefusedAndNothingChanges) {
  const std::string before = "[Form]\na=1\n";
  const struct {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
  } cases[] = {
      {"line feed in the value", "Form", "a", "x\ny=2"},
      {"carriage return in the value", "Form", "a", "x\ry"},
      {"= in the key", "Form", "a=b", "1"},
      {"empty key", "Form", "", "1"},
      {"key with blanks around", "Form", " a", "1"},
      {"key like a comment", "Form", ";a", "1"},
      {"key like a header", "Form", "[a", "1"},
      {"] in the section", "Fo]rm", "a", "1"},
      {"line break in the section", "Form\n[X", "a", "1"},
      {"section with blanks around", " Form", "a", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini = IniFile::parse(before);
    EXPECT_FALSE(ini.set(c.section, c.key, c.value));
    // Comparing with the parsed text shows the refusal happens before any line is changed or
    // added.
    EXPECT_EQ(ini.serialize(), before);
  }
}

// Each value goes through the full round trip: write, serialize, parse again and read. Quoting
// must carry blanks and quotes at the ends, =, [x], a leading ; or #, a lone tab, 3000 bytes, high
// bytes and an embedded NUL. "fallback" is not among the values, so a lost key would show.
TEST(IniFileTest, EveryStorableValueReadsBackUnchanged) {
  const std::string values[] = {
      "",         " lead",
      "trail ",   "\"both\"",
      "'single'", "\"",
      "'x\"",     "a=b",
      "[x]",      ";not a comment",
      "#x",       "two  blanks",
      "\t",       std::string(3000, 'p'),
      "\xE1\xED", std::string("nul\0inside", 10),
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    IniFile ini;
    ASSERT_TRUE(ini.writeString("Spotsieve", "value", value));
    EXPECT_EQ(IniFile::parse(ini.serialize()).readString("Spotsieve", "value", "fallback"), value);
  }
}

// writeInteger writes decimal and writeBool writes 1 or 0. The keys are appended in call order to
// one [Spotsieve] section. The reads return their default only for a missing key.
TEST(IniFileTest, TypedReadsAndWrites) {
  IniFile ini;
  ASSERT_TRUE(ini.writeInteger("Spotsieve", "number", -12));
  ASSERT_TRUE(ini.writeBool("Spotsieve", "on", true));
  ASSERT_TRUE(ini.writeBool("Spotsieve", "off", false));
  EXPECT_EQ(ini.serialize(), "[Spotsieve]\nnumber=-12\non=1\noff=0\n");
  EXPECT_EQ(ini.readInteger("Spotsieve", "number", 5), -12);
  EXPECT_EQ(ini.readInteger("Spotsieve", "missing", 5), 5);
  EXPECT_TRUE(ini.readBool("Spotsieve", "on", false));
  EXPECT_FALSE(ini.readBool("Spotsieve", "off", true));
  EXPECT_TRUE(ini.readBool("Spotsieve", "missing", true));
  EXPECT_EQ(ini.readString("Spotsieve", "missing", "dflt"), "dflt");
}

// loadIniFile returns kNoFile for a missing file, or a missing folder, and a save may then create
// it. A path that exists but is no regular file within the limit gives kUnreadable and must not be
// overwritten. A FIFO with no writer must also come back as kUnreadable, so loading must not wait
// for a writer.
TEST(IniFileTest, LoadingTellsANewFileFromOneThatCannotBeRead) {
  const TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::string regular = dir.write("spotsieve.ini", "[Form]\ntb1=3\n");
  // 2000 bytes is over the limit of 1000 passed to loadIniFile below.
  const std::string big = dir.write("big.ini", std::string(2000, 'x'));
  fs::create_symlink("nowhere", dir.path() / "dangling");
  const std::string fifo = dir.file("fifo");
  // mkfifo creates the named pipe with mode 0600. The ASSERT stops here if it cannot be made,
  // before any case runs.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  const struct {
    const char* name;
    std::string path;
    IniLoadStatus expected;
  } cases[] = {
      {"a file", regular, IniLoadStatus::kLoaded},
      {"no file", dir.file("missing.ini"), IniLoadStatus::kNoFile},
      {"no folder either", dir.file("spotsieve/spotsieve.ini"), IniLoadStatus::kNoFile},
      {"a directory", dir.file("folder"), IniLoadStatus::kUnreadable},
      {"larger than the limit", big, IniLoadStatus::kUnreadable},
      {"a link to nothing", dir.file("dangling"), IniLoadStatus::kUnreadable},
      {"a device", "/dev/zero", IniLoadStatus::kUnreadable},
      {"a named pipe without a writer", fifo, IniLoadStatus::kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IniLoadResult result = loadIniFile(c.path, 1000);
    EXPECT_EQ(result.status, c.expected);
    // mayOverwrite is true exactly when the status is kLoaded or kNoFile.
    EXPECT_EQ(result.mayOverwrite(), c.expected != IniLoadStatus::kUnreadable);
    if (c.expected == IniLoadStatus::kLoaded) {
      EXPECT_EQ(result.ini.get("Form", "tb1"), "3");
    } else {
      // Every status other than kLoaded comes with an empty IniFile, so no part of a failed read
      // is kept.
      EXPECT_TRUE(result.ini.lines().empty());
    }
  }
}

// updateIniFile loads the file, runs the callback and saves. The new [Form] section follows a
// blank line and takes the file's CR LF ending, while the comment and [Window] stay as they were.
TEST(IniFileTest, UpdatingKeepsTheRestOfTheFile) {
  const TempDir dir;
  const std::string path = dir.write("spotsieve.ini", "; mine\r\n[Window]\r\nleft=1\r\n");
  const IniSaveResult result =
      updateIniFile(path, [](IniFile& ini) { return ini.writeInteger("Form", "tb1", 4); });
  ASSERT_TRUE(result.ok);
  EXPECT_TRUE(result.message.empty());
  EXPECT_EQ(TempDir::read(path), "; mine\r\n[Window]\r\nleft=1\r\n\r\n[Form]\r\ntb1=4\r\n");
}

// Each case must fail with the same message and leave the old file as it was. With storable false,
// the callback reports failure after a write that succeeded, so an IniFile already changed in
// memory must still not be saved. A file over the 1000-byte limit is refused rather than replaced
// by one holding only tb1.
TEST(IniFileTest, AFailedSaveSaysUnableToWriteAndLeavesTheOldFile) {
  const TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::string blocker = dir.write("blocker", "not a folder\n");
  const std::string big = dir.write("big.ini", "[Form]\n" + std::string(2000, ';') + "\n");
  const std::string small = dir.write("small.ini", "[Form]\ntb1=3\n");

  const struct {
    const char* name;
    std::string path;
    bool storable;
  } cases[] = {
      {"a directory in place of the file", dir.file("folder"), true},
      {"the folder is a regular file", blocker + "/spotsieve.ini", true},
      {"a file too large to read is not overwritten", big, true},
      {"a value that cannot be stored", small, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Paths that are not regular files give an empty before, and their content is then not
    // compared.
    const std::string before = fs::is_regular_file(c.path) ? TempDir::read(c.path) : "";
    const IniSaveResult result = updateIniFile(
        c.path, [&c](IniFile& ini) { return ini.writeInteger("Form", "tb1", 9) && c.storable; }, 1000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Unable to write to " + c.path);
    if (!before.empty()) {
      EXPECT_EQ(TempDir::read(c.path), before);
    }
  }
  // After all cases, the folder is still empty and the temporary folder holds only its four
  // entries. So no failed save left a temporary or partial file behind.
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
  EXPECT_EQ(test::folderEntries(dir.path()),
            (std::vector<std::string>{"big.ini", "blocker", "folder", "small.ini"}));
}

// saveIniFile creates the missing folders config and spotsieve before it writes the file.
TEST(IniFileTest, TheFirstSaveMakesTheFolder) {
  const TempDir dir;
  const std::string path = dir.file("config/spotsieve/spotsieve.ini");
  IniFile ini;
  ASSERT_TRUE(ini.writeInteger("Form", "tb1", 2));
  ASSERT_TRUE(saveIniFile(path, ini).ok);
  EXPECT_EQ(TempDir::read(path), "[Form]\ntb1=2\n");
}

}  // namespace
}  // namespace spotsieve
