// SPDX-License-Identifier: GPL-3.0-or-later
// Configuration files: the file this program writes, byte for byte; what
// hand-edited, short and broken files read as; and the mend that lets a path
// with a blank in it survive a save and a load.
#include "settings/ConfigFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>

#include "fakes/FileSystem.h"
#include "fakes/TempDir.h"

namespace spotsieve {

// Lets gtest print both sides of a failed ConfigValues comparison field by field; it sits in
// spotsieve so that argument-dependent lookup finds it.
void PrintTo(const ConfigValues& v, std::ostream* out) {
  *out << "{" << v.kterycluster << ", " << v.chzvuk << ", " << v.chbeep << ", " << v.panelopak << ", \""
       << v.eddig << "\", \"" << v.edwav << "\", " << v.tb1 << ", " << v.rgkolpa << ", " << v.rgpasmo << ", "
       << v.rgkolikspotu << "}";
}

namespace {

using test::TempDir;
namespace fs = std::filesystem;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Reads a file from the fixtures folder whose path the build passes in SPOTSIEVE_FIXTURES.
std::string fixture(const char* name) {
  return TempDir::read(std::string(SPOTSIEVE_FIXTURES "/settings/") + name);
}

// The values stored in the fixture example.cfg; the first test ties the two together both ways.
ConfigValues exampleValues() {
  ConfigValues v;
  v.kterycluster = 2;
  v.chzvuk = true;
  v.chbeep = false;
  v.panelopak = 1;
  v.eddig = "./dig.dip";
  v.edwav = "./zvuk.wav";
  v.tb1 = 15;
  v.rgkolpa = 0;
  v.rgpasmo = 3;
  v.rgkolikspotu = 1;
  return v;
}

TEST(ConfigFileTest, TheExampleFileByteForByte) {
  const std::string example = fixture("example.cfg");
  ASSERT_FALSE(example.empty());
  // Formatting these values must give the file exactly, and parsing the file must give these
  // values.
  EXPECT_EQ(formatConfigFile(exampleValues()), example);
  EXPECT_EQ(parseConfigFile(example), exampleValues());

  const TempDir dir;
  const std::string path = dir.file("my.cfg");
  // Writing and reading through the file system must give the same bytes and the same values back.
  ASSERT_TRUE(WriteConfigFile(path, exampleValues()));
  EXPECT_EQ(TempDir::read(path), example);
  EXPECT_EQ(ReadConfigFile(path), exampleValues());
}

TEST(ConfigFileTest, SavedValuesLoadBack) {
  // Each case changes the example in one way that must survive WriteConfigFile then
  // ReadConfigFile: blanks inside or around a path, a path that ends like a line's comment, empty
  // or long paths, -1 meaning nothing selected, and both ends of int's range.
  const struct {
    const char* name;
    std::function<void(ConfigValues&)> change;
  } cases[] = {
      {"the example", [](ConfigValues&) {}},
      {"a path with a blank", [](ConfigValues& v) { v.eddig = "/home/ok1abc/ROZ club/dig.dip"; }},
      {"blanks at the ends of a path", [](ConfigValues& v) { v.edwav = " zvuk.wav "; }},
      {"a path that ends like its comment", [](ConfigValues& v) { v.eddig = "a //soubor dig"; }},
      {"the other path's comment", [](ConfigValues& v) { v.eddig = "a //soubor wav"; }},
      {"empty paths", [](ConfigValues& v) { v.eddig = v.edwav = ""; }},
      {"a path longer than 99 characters",
       [](ConfigValues& v) { v.edwav = "/" + std::string(300, 'w') + ".wav"; }},
      {"no selection", [](ConfigValues& v) { v.kterycluster = v.panelopak = v.rgkolpa = v.rgpasmo = -1; }},
      {"both boxes checked", [](ConfigValues& v) { v.chzvuk = v.chbeep = true; }},
      {"extreme numbers", [](ConfigValues& v) { v.tb1 = kIntMax, v.rgkolikspotu = kIntMin; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    const std::string path = dir.file("saved.cfg");
    ConfigValues values = exampleValues();
    c.change(values);
    ASSERT_TRUE(WriteConfigFile(path, values));
    EXPECT_EQ(ReadConfigFile(path), values);
  }
}

// The lines this file lacks read as zero, false or empty rather than failing.
TEST(ConfigFileTest, TheShortFileGivesEmptyValuesForItsMissingLines) {
  const ConfigValues v = parseConfigFile(fixture("short.cfg"));
  EXPECT_EQ(v.kterycluster, 1);
  EXPECT_TRUE(v.chzvuk);
  EXPECT_TRUE(v.chbeep);
  EXPECT_EQ(v.panelopak, 0);
  EXPECT_EQ(v.eddig, "");
  EXPECT_EQ(v.edwav, "");
  EXPECT_EQ(v.tb1, 0);
  // A period of 0 cannot be used, so appliedConfigValues raises it to 1.
  EXPECT_EQ(appliedConfigValues(v).tb1, 1);
  EXPECT_EQ(v.rgkolpa, 0);
  EXPECT_EQ(v.rgpasmo, 0);
  EXPECT_EQ(v.rgkolikspotu, 0);
}

// A path holding a blank is read whole, and lines ending in a line feed alone are accepted.
TEST(ConfigFileTest, AFileWithABlankInAPathAndLineFeedsOnly) {
  const ConfigValues v = parseConfigFile(fixture("blank-in-path.cfg"));
  EXPECT_EQ(v.eddig, "/home/ok1abc/ROZ club/dig.dip");
  EXPECT_EQ(v.edwav, "");
  EXPECT_FALSE(v.chzvuk);
  EXPECT_TRUE(v.chbeep);
  EXPECT_EQ(v.tb1, 24);
  EXPECT_EQ(v.rgkolpa, 28);
  EXPECT_EQ(v.rgpasmo, 25);
  EXPECT_EQ(v.rgkolikspotu, 0);
}

// The example file with one line replaced.
std::string exampleWithLine(std::size_t index, const std::string& line) {
  // Copies each of the example's kConfigLineCount lines with its CR LF, putting line and a CR LF
  // in place of the one at index; index 0 is the first line.
  std::string text;
  const std::string example = fixture("example.cfg");
  std::size_t start = 0;
  for (std::size_t i = 0; i < kConfigLineCount; ++i) {
    const std::size_t end = example.find("\r\n", start) + 2;
    text += i == index ? line + "\r\n" : example.substr(start, end - start);
    start = end;
  }
  return text;
}

// Each case puts one hand-written line into the example file and checks one field read back from
// it.
TEST(ConfigFileTest, LinesAsUsersWriteThem) {
  using Field = std::function<std::string(const ConfigValues&)>;
  const Field kterycluster = [](const ConfigValues& v) { return std::to_string(v.kterycluster); };
  // The value after appliedConfigValues has held it to the choices offered, unlike the raw
  // kterycluster above.
  const Field appliedKterycluster = [](const ConfigValues& v) {
    return std::to_string(appliedConfigValues(v).kterycluster);
  };
  // Only lower-case true followed by blanks or its comment checks the box; True, 1 or truely
  // uncheck it.
  const Field chbeep = [](const ConfigValues& v) { return v.chbeep ? "checked" : "unchecked"; };
  // A path runs up to " //soubor dig"; without that exact comment ending the line, the path ends
  // at its first blank, and a NUL ends it too.
  const Field eddig = [](const ConfigValues& v) { return v.eddig; };
  // Number lines read like readDecimal, except that a leading blank makes the line read as 0 while
  // a tab is skipped.
  const Field tb1 = [](const ConfigValues& v) { return std::to_string(v.tb1); };

  const struct {
    const char* name;
    std::size_t index;
    std::string line;
    Field field;
    std::string expected;
  } cases[] = {
      {"a bare 7 selects the last site item", 0, "7", appliedKterycluster, "2"},
      {"-1 selects nothing", 0, "-1 // ktery DX cluster", kterycluster, "-1"},
      {"digits up to the first other character", 0, "1x // ktery DX cluster", kterycluster, "1"},
      {"a line beginning with a blank is empty", 0, " 2 // ktery DX cluster", kterycluster, "0"},
      {"a tab before the number is skipped", 0, "\t2", kterycluster, "2"},
      {"a huge number", 0, "99999999999999", kterycluster, std::to_string(kIntMax)},
      {"True with a capital T unchecks", 2, "True  // beep", chbeep, "unchecked"},
      {"1 unchecks", 2, "1  // beep", chbeep, "unchecked"},
      {"true without comment checks", 2, "true", chbeep, "checked"},
      {"true followed by more text", 2, "truely  // beep", chbeep, "unchecked"},
      {"an empty member-file path", 4, " //soubor dig", eddig, ""},
      {"a path with blanks and its comment", 4, "C:/ROZ club/dig.dip //soubor dig", eddig,
       "C:/ROZ club/dig.dip"},
      {"a path without its comment is cut at its blank", 4, "C:/ROZ club/dig.dip", eddig, "C:/ROZ"},
      {"another comment is no comment", 4, "C:/ROZ club/dig.dip //soubor wav", eddig, "C:/ROZ"},
      {"blanks after the comment", 4, "a b //soubor dig  ", eddig, "a"},
      {"a path ends at a NUL", 4, std::string("dig\0x.dip //soubor dig", 22), eddig, "dig"},
      {"a path of 5000 characters", 4, std::string(5000, 'p') + " //soubor dig", eddig,
       std::string(5000, 'p')},
      // A line break never reaches a path, which the settings file must store.
      {"a carriage return inside a line is dropped", 4, "a\rb\r\r //soubor dig", eddig, "ab"},
      {"the period", 6, "24 //frekvence", tb1, "24"},
      {"an empty period", 6, "", tb1, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field(parseConfigFile(exampleWithLine(c.index, c.line))), c.expected);
  }
}

// Removes the carriage return of every CR LF, so each line ends in a line feed alone.
TEST(ConfigFileTest, LineFeedsAloneReadAsCarriageReturnAndLineFeed) {
  std::string lineFeeds = fixture("example.cfg");
  // Each find starts again from the front, since the erase shifts everything after it.
  for (std::size_t at = lineFeeds.find("\r\n"); at != std::string::npos; at = lineFeeds.find("\r\n")) {
    lineFeeds.erase(at, 1);
  }
  EXPECT_EQ(parseConfigFile(lineFeeds), exampleValues());
  // Without the last line feed, and with lines after the tenth.
  EXPECT_EQ(parseConfigFile(lineFeeds.substr(0, lineFeeds.size() - 1)), exampleValues());
  EXPECT_EQ(parseConfigFile(lineFeeds + "extra\nlines\n"), exampleValues());
}

// readDecimal follows atol: leading white space is skipped, one optional sign, then digits up to
// the first other character, no hex prefix, and values past int's range held at its maximum or
// minimum.
TEST(ReadDecimalTest, ReadsLikeAtol) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"15", 15},
      {"-1", -1},
      {"+4", 4},
      {" \t\v\f\r\n8", 8},
      {"3x", 3},
      {"x3", 0},
      {"-", 0},
      {"--1", 0},
      {"- 1", 0},
      {"0x10", 0},
      {"007", 7},
      {"2147483647", kIntMax},
      {"2147483648", kIntMax},
      {"-2147483648", kIntMin},
      {"-99999999999999999999", kIntMin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readDecimal(c.text), c.expected);
  }
}

// 4096 bytes from (i * 131 + 7) modulo 256; since 131 is odd, every 256 bytes in a row take each
// byte value once, NUL and line ends among them.
std::string garbage() {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) {
    bytes += static_cast<char>((i * 131 + 7) & 0xFF);
  }
  return bytes;
}

// A file that cannot be read, or is bigger than the limit, reads as default ConfigValues, never as
// partial values.
TEST(ConfigFileTest, FilesThatCannotBeReadGiveEmptyValues) {
  const TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::string huge = dir.file("huge.cfg");
  ASSERT_TRUE(test::makeSparseFile(huge, test::kHundredMegabytes));
  const struct {
    const char* name;
    std::string path;
    std::size_t limit;
  } cases[] = {
      {"missing", dir.file("missing.cfg"), kConfigFileLimit},
      {"no name (a cancelled dialog)", "", kConfigFileLimit},
      {"empty", dir.write("empty.cfg", ""), kConfigFileLimit},
      {"a directory", dir.file("folder"), kConfigFileLimit},
      {"100 MB", huge, kConfigFileLimit},
      {"over a smaller limit", dir.write("example.cfg", fixture("example.cfg")), 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadConfigFile(c.path, c.limit), ConfigValues{});
  }
}

// Whatever the bytes, the applied values stay in range: kterycluster from -1 to 2 and tb1 from 1
// to 24.
TEST(ConfigFileTest, BrokenFilesReadWithoutHarm) {
  const std::string example = fixture("example.cfg");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"binary", garbage()},
      {"truncated in a line", example.substr(0, 100)},
      {"only line ends", "\r\n\n\r\n"},
      {"a line of a megabyte", std::string(kConfigFileLimit, '9')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConfigValues applied = appliedConfigValues(parseConfigFile(c.bytes));
    EXPECT_GE(applied.kterycluster, -1);
    EXPECT_LE(applied.kterycluster, 2);
    EXPECT_GE(applied.tb1, 1);
    EXPECT_LE(applied.tb1, 24);
  }
  // Cut just before the second path: the first path keeps its value, and the lines after the cut
  // read as empty or 0.
  const ConfigValues truncated = parseConfigFile(example.substr(0, example.find("./zvuk")));
  EXPECT_EQ(truncated.eddig, "./dig.dip");
  EXPECT_EQ(truncated.edwav, "");
  EXPECT_EQ(truncated.tb1, 0);
}

// Each failed write must leave old.cfg's bytes as they were.
TEST(ConfigFileTest, AFileThatCannotBeWrittenIsLeftAsItWas) {
  const TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::string old = dir.write("old.cfg", "old\r\n");
  ConfigValues withLineBreak = exampleValues();
  // A line feed in a path would break the one-value-per-line layout, so the write is refused, even
  // over an existing file.
  withLineBreak.eddig = "dig.dip\n7";
  const struct {
    const char* name;
    std::string path;
    ConfigValues values;
  } cases[] = {
      {"a directory", dir.file("folder"), exampleValues()},
      {"a missing folder", dir.file("nowhere/my.cfg"), exampleValues()},
      {"no name", "", exampleValues()},
      {"a path that is not one line", old, withLineBreak},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(WriteConfigFile(c.path, c.values));
  }
  EXPECT_EQ(TempDir::read(old), "old\r\n");
  // Only folder and old.cfg remain, so no failed write left a file behind.
  EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string>{"folder", "old.cfg"}));
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
}

}  // namespace
}  // namespace spotsieve
