// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the member file: the line and field rules, the end of the list,
// input the file format never meant, files that are no member list (devices,
// pipes, oversized files), and the failure path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/PipeFile.h"
#include "fakes/TempDir.h"
#include "members/BaseCallsign.h"
#include "members/MemberTable.h"

namespace spotsieve {
namespace {

using test::PipeFile;
using test::TempDir;
using namespace std::string_literals;
using Members = std::vector<std::string_view>;

// Builds long inputs by concatenation; repeat("G/", 49) is 98 characters.
std::string repeat(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += piece;
  }
  return out;
}

// SemicolonIndex gives the first ';' or, if there is none, the index of the last character, and -1
// on empty text. For example, "OK1ABC" gives 5.
TEST(SemicolonIndex, FindsTheFirstSemicolonOrTheLastCharacter) {
  EXPECT_EQ(SemicolonIndex(""), -1);
  EXPECT_EQ(SemicolonIndex(";"), 0);
  EXPECT_EQ(SemicolonIndex("12;OK1ABC;x"), 2);
  EXPECT_EQ(SemicolonIndex("OK1ABC"), 5);
  EXPECT_EQ(SemicolonIndex("X"), 0);
}

// One file image and the members it must load, in order, as views to compare with activeSlots.
struct FileCase {
  const char* name;
  std::string bytes;
  Members members;
};

// A first field of 987 characters and a field of 9 after it: 997 in all.
const std::string kFirstFieldOf987 = std::string(987, 'x') + ";";

// The second field is the callsign, in base form. Duplicates and a leading space are kept. The
// list stops at an empty line, a line with no ';', a line ending at its first ';', ';;', a lone
// character after the first ';', Ctrl-Z, or a NUL at a line's start. Only the first 997 characters
// of a line count. A field over 99 characters or a base over 9 is skipped.
const FileCase kFileCases[] = {
    {"a header-like first line is a member", "no;call;name\n1;OK1ABC;Jan\n", {"CALL", "OK1ABC"}},
    {"members in base form, file order", "1;sv9/ok1abc/p;x\n2;DL2ABC;y\n", {"OK1ABC", "DL2ABC"}},
    {"empty first field", ";OK1ABC;\n", {"OK1ABC"}},
    {"a space is part of the callsign", "1; OK1ABC;\n", {" OK1ABC"}},
    {"duplicates stay", "1;OK1ABC;\n2;OK1ABC;\n", {"OK1ABC", "OK1ABC"}},
    {"an empty line ends the list", "1;AA1AA\n\n2;BB2BB\n", {"AA1AA"}},
    {"a line without ';' ends the list", "1;AA1AA;\nnotes\n2;BB2BB;\n", {"AA1AA"}},
    {"a line ending in its first ';' ends the list", "1;AA1AA;\n3;\n2;BB2BB;\n", {"AA1AA"}},
    {"';;' ends the list", "1;AA1AA;\n3;;BB\n2;BB2BB;\n", {"AA1AA"}},
    {"8;X ends the list", "1;AA1AA;\n8;X\n2;BB2BB;\n", {"AA1AA"}},
    {"an open field keeps its last character", "7;OK2XYZ\n", {"OK2XYZ"}},
    {"a closed field", "7;OK2XYZ;\n", {"OK2XYZ"}},
    {"an open field of two characters", "9;AB\n2;BB2BB\n", {"AB", "BB2BB"}},
    {"no final line feed", "1;AA1AA;\n2;BB2BB", {"AA1AA", "BB2BB"}},
    {"CR LF line ends", "1;AA1AA\r\n2;BB2BB;\r\n\r\n3;CC3CC\r\n", {"AA1AA", "BB2BB"}},
    {"Ctrl-Z ends the file",
     "1;AA1AA;\n2;BB2BB;\n\x1A"
     "3;CC3CC;\n",
     {"AA1AA", "BB2BB"}},
    {"Ctrl-Z inside a line",
     "1;AA1AA;\n2;BB2BB\x1A"
     "C;\n",
     {"AA1AA", "BB2BB"}},
    {"empty file", "", {}},
    {"only a line feed", "\n1;AA1AA;\n", {}},
    {"a line of exactly 997 characters", kFirstFieldOf987 + "OK1ABCDEF\n2;BB2BB;\n", {"OK1ABCDEF", "BB2BB"}},
    {"997 characters before CR LF", kFirstFieldOf987 + "OK1ABCDEF\r\n2;BB2BB;\n", {"OK1ABCDEF", "BB2BB"}},
    {"a field cut by the line limit is skipped, never shortened",
     "x" + kFirstFieldOf987 + "OK1ABCDEF\n2;BB2BB;\n",
     {"BB2BB"}},
    {"the rest of an over-long line is not a new line",
     "1;OK1ABC;" + std::string(3000, 'x') + "\n2;BB2BB;\n",
     {"OK1ABC", "BB2BB"}},
    {"an over-long line without ';' is skipped", std::string(5000, 'x') + "\n2;BB2BB;\n", {"BB2BB"}},
    {"a field of 99 characters", "1;" + repeat("G/", 49) + "G;\n", {"G"}},
    {"a field over 99 characters is skipped", "1;" + repeat("G/", 49) + "GG;\n2;BB2BB;\n", {"BB2BB"}},
    {"a base of 9 characters", "1;OK1ABCDEF;\n", {"OK1ABCDEF"}},
    {"a base wider than a slot is skipped", "1;OK1ABCDEFG;\n2;DL/OK1ABCDEFG/P;\n3;BB2BB;\n", {"BB2BB"}},
    {"an empty base is skipped", "1;/;\n2;BB2BB;\n", {"BB2BB"}},
    {"a NUL ends the line's text", "1;OK1ABC\0XYZ;\n2;BB2BB;\n"s, {"OK1ABC", "BB2BB"}},
    {"a NUL ends an over-long line's text before the limit",
     "1;OK1ABC\0"s + std::string(2000, 'x') + "\n2;BB2BB;\n",
     {"OK1ABC", "BB2BB"}},
    {"a NUL at the start of a line ends the list", "1;AA1AA;\n\0;BB2BB;\n"s, {"AA1AA"}},
    {"other bytes are kept", "1;ok\xE8\xFF\x80;\n", {"OK\xE8\xFF\x80"}},
};

TEST(LoadMemberFile, LinesAndFields) {
  const TempDir dir;
  for (const auto& c : kFileCases) {
    SCOPED_TRACE(c.name);
    // One directory serves every row; each row overwrites members.dip and loads it into a fresh
    // table.
    const std::string path = dir.write("members.dip", c.bytes);
    MemberTable table;
    const int result = LoadMemberFile(path, table);
    // Success returns the member count plus one, so a file with no members still returns 1, while
    // failure gives 0.
    EXPECT_EQ(result, static_cast<int>(c.members.size()) + 1);
    EXPECT_EQ(table.activeSlots(), c.members);
    // lastMemberIndex is the count minus one: 2 members give 1, an empty list gives -1.
    EXPECT_EQ(table.lastMemberIndex(), static_cast<int>(c.members.size()) - 1);
    // Every load here leaves two empty slots after the members. For 2 members, slots has 4
    // entries, with indexes 2 and 3 empty.
    ASSERT_EQ(table.slots().size(), c.members.size() + 2);
    EXPECT_EQ(table.slots()[c.members.size()], "");
    EXPECT_EQ(table.slots()[c.members.size() + 1], "");
  }
}

// The forms member lists come in: a file with ";" anywhere is read by the
// field rules above, a file without one as one callsign per line.
const FileCase kListFormCases[] = {
    {"semicolon file", "1;OK1ABC;Jan\r\n2;dl/ok2def;Eva\r\n", {"OK1ABC", "OK2DEF"}},
    {"plain list with comments and blanks",
     "# ROZ club, 2024\n\nOK1ABC\n  ok2def/p   Eva\n\t# left: OK3XYZ\r\nDL/OK4GHI\t2019\r\n\n",
     {"OK1ABC", "OK2DEF", "OK4GHI"}},
    {"plain list without a final line feed", "OK1ABC\nOK2DEF", {"OK1ABC", "OK2DEF"}},
    {"plain list skips what no slot holds",
     "OK1ABCDEFG\n/\n" + std::string(150, 'A') + "\nOK2DEF\n",
     {"OK2DEF"}},
    {"plain list: the word of an over-long line is taken when it ends in it",
     "OK1ABC " + std::string(3000, 'x') + "\n" + std::string(3000, 'y') + "\nOK2DEF\n",
     {"OK1ABC", "OK2DEF"}},
    {"plain list ends at Ctrl-Z", "OK1ABC\n\x1A;OK2DEF;\n", {"OK1ABC"}},
    {"0 members: callsigns in the first field", "OK1ABC;\nOK2DEF;\n", {}},
    {"0 members: only comments", "# nobody yet\n\n", {}},
    {"mixed: one ';' makes the field rules apply", "OK1ABC\n1;OK2DEF;Eva\n", {}},
    {"mixed: field lines first, then plain lines end the list", "1;OK2DEF;Eva\nOK1ABC\n", {"OK2DEF"}},
};

// The form is chosen by content alone. Any ';' in the file selects the field rules, so a plain
// line before a field line ends the list with no members.
TEST(LoadMemberFile, EachFormOfListGivesItsMembers) {
  const TempDir dir;
  for (const auto& c : kListFormCases) {
    SCOPED_TRACE(c.name);
    MemberTable table;
    // A list with no members still returns 1 and sets hasTable, which separates it from a failed
    // load returning 0.
    EXPECT_EQ(LoadMemberFile(dir.write("members.dip", c.bytes), table),
              static_cast<int>(c.members.size()) + 1);
    EXPECT_EQ(table.activeSlots(), c.members);
    EXPECT_TRUE(table.hasTable());  // loaded, with or without members
  }
}

// The fixture gives 9: eight entries plus one. The header's CALL, the duplicate OK1ABC and the
// space-led OK5MNO are all loaded as they stand.
TEST(LoadMemberFile, AClubListAsItComes) {
  // Windows-1250, CR LF, a header line, notes after the empty line.
  MemberTable table;
  EXPECT_EQ(LoadMemberFile(SPOTSIEVE_FIXTURES "/members/dig.dip", table), 9);
  EXPECT_EQ(table.activeSlots(),
            (Members{"CALL", "OK1ABC", "OK2DEF", "OK1GHI", "OK3JKL", "OK1ABC", " OK5MNO", "OK2XYZ"}));
  // Spotted forms are reduced with BaseCallsign before lookup, so portable and prefixed calls
  // match the stored base.
  for (const char* spotted : {"OK1ABC", "OK1ABC/P", "DL/OK1ABC", "ok2def", "OK2XYZ"}) {
    SCOPED_TRACE(spotted);
    EXPECT_TRUE(table.isMember(BaseCallsign(spotted)));
  }
  // Lookup is exact: OK2XY is a prefix of a member but not a member, and OK5MNO misses because its
  // slot keeps the leading space.
  EXPECT_FALSE(table.isMember("OK2XY"));
  EXPECT_FALSE(table.isMember("OK9NOT"));
  EXPECT_FALSE(table.isMember("OK5MNO"));
}

// The second load drops both the earlier members and the stored test call, and returns 2 for its
// one member.
TEST(LoadMemberFile, ALoadReplacesTheTableAndDropsTheTestCall) {
  const TempDir dir;
  MemberTable table;
  ASSERT_EQ(LoadMemberFile(dir.write("a.dip", "1;OK1ABC;\n2;DL2ABC;\n"), table), 3);
  table.storeTestCall("OK9ZZZ");
  ASSERT_EQ(LoadMemberFile(dir.write("b.dip", "1;SP9XYZ;\n"), table), 2);
  EXPECT_EQ(table.activeSlots(), (Members{"SP9XYZ"}));
  EXPECT_EQ(table.lastMemberIndex(), 0);
}

TEST(LoadMemberFile, AFileThatCannotBeReadLeavesTheTableAsItWas) {
  const TempDir dir;
  MemberTable table;
  ASSERT_EQ(LoadMemberFile(dir.write("good.dip", "1;OK1ABC;\n2;DL2ABC;\n"), table), 3);
  table.storeTestCall("OK9ZZZ");
  // A copy of every slot, the test call included, to compare after each failed load.
  const std::vector<std::string> before = table.slots();

  // None of these may block or read for ever; each fails as a missing file.
  const PipeFile pipe("1;SP9XYZ;\n");
  const std::string namedPipe = dir.file("no-writer.dip");
  // mkfifo makes a named pipe that nothing writes to; a plain blocking open for reading would wait
  // for a writer.
  ASSERT_EQ(::mkfifo(namedPipe.c_str(), 0600), 0);
  const std::string oversized = dir.write("oversized.dip", "1;SP9XYZ;\n");
  // resize_file pads with zero bytes to one byte past kMemberFileMaxBytes, the smallest size the
  // load has to refuse.
  std::filesystem::resize_file(oversized, kMemberFileMaxBytes + 1);

  // The paths are: a missing file, a directory, a name that matches good.dip only up to an
  // embedded NUL, an endless device, the FIFO, an anonymous pipe, and the oversized file.
  for (const std::string& path : {dir.file("missing.dip"), dir.path().string(), dir.file("good.dip") + "\0x"s,
                                  "/dev/zero"s, namedPipe, pipe.path(), oversized}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(LoadMemberFile(path, table), 0);
    EXPECT_EQ(table.slots(), before);
    // lastMemberIndex stays at 1, so the two members remain in place.
    EXPECT_EQ(table.lastMemberIndex(), 1);
  }
  // The test call still goes to the slot after the members.
  table.storeTestCall("DL5QQ");
  EXPECT_EQ(table.activeSlots(), (Members{"OK1ABC", "DL2ABC", "DL5QQ"}));
}

// The scan command's load also takes a pipe, read once; whatever it cannot
// load it says why, and nothing loads as a list of no members by mistake.
TEST(LoadMemberFile, WithPipesAllowedEveryFailureHasItsReason) {
  const TempDir dir;
  const std::string members = "1;OK1ABC;\n2;DL2ABC;\n";
  const std::string namedPipe = dir.file("no-writer.dip");
  ASSERT_EQ(::mkfifo(namedPipe.c_str(), 0600), 0);
  const std::string oversized = dir.write("oversized.dip", members);
  std::filesystem::resize_file(oversized, kMemberFileMaxBytes + 1);
  // The problem text both size failures must give, built from the cap so the two stay in step.
  const std::string tooLarge = "is larger than " + std::to_string(kMemberFileMaxBytes) + " bytes";

  struct Case {
    const char* name;
    // A factory rather than a PipeFile, so each row's pipe exists only while its own case runs and
    // is read just once.
    std::function<std::unique_ptr<PipeFile>()> pipe;  // when the file is a pipe
    std::string path;                                 // otherwise
    std::string problem;                              // empty: OK1ABC and DL2ABC load
  };
  // With pipes allowed, a pipe carrying members loads like a file. The writerless FIFO is now
  // reported as giving no data, where the earlier test saw only a result of 0.
  const Case cases[] = {
      {"regular file", nullptr, dir.write("club.dip", members), ""},
      {"a shell's <(cat club.dip)", [&] { return std::make_unique<PipeFile>(members); }, "", ""},
      {"a pipe whose writer gave nothing", [] { return std::make_unique<PipeFile>(""); }, "",
       "is a pipe that gave no data"},
      {"a named pipe nobody writes to", nullptr, namedPipe, "is a pipe that gave no data"},
      {"an endless pipe", [] { return std::make_unique<PipeFile>(PipeFile::Endless{}); }, "", tooLarge},
      {"a file over the limit", nullptr, oversized, tooLarge},
      {"an endless device", nullptr, "/dev/zero", "is not a regular file"},
      {"a directory", nullptr, dir.path().string(), "is not a regular file"},
      {"a missing file", nullptr, dir.file("missing.dip"), "cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<PipeFile> pipe = c.pipe ? c.pipe() : nullptr;
    MemberTable table;
    // A member loaded beforehand shows whether a failure left the table untouched.
    table.replace({"SP9XYZ"});

    // FileKinds::kRegularOrPipe admits pipes, and the returned load carries both the result and a
    // problem text.
    const MemberFileLoad load =
        LoadMemberFile(pipe ? pipe->path() : c.path, table, FileKinds::kRegularOrPipe);

    EXPECT_EQ(load.problem, c.problem);
    // An empty problem means success: two members give 3 and replace SP9XYZ. Any problem gives 0
    // and keeps SP9XYZ.
    if (c.problem.empty()) {
      EXPECT_EQ(load.result, 3);
      EXPECT_EQ(table.activeSlots(), (Members{"OK1ABC", "DL2ABC"}));
    } else {
      EXPECT_EQ(load.result, 0);
      EXPECT_EQ(table.activeSlots(), (Members{"SP9XYZ"}));
    }
  }
}

// With no earlier load, a failure leaves hasTable false, unlike a file with no members, which
// still makes a table.
TEST(LoadMemberFile, AMissingFileBeforeAnyLoadLeavesNoTable) {
  const TempDir dir;
  MemberTable table;
  EXPECT_EQ(LoadMemberFile(dir.file("missing.dip"), table), 0);
  EXPECT_FALSE(table.hasTable());
}

// kMaxMembers copies of a valid line, then one more. The load stops at the cap, returns
// kMaxMembers + 1 and leaves OVER out.
TEST(LoadMemberFile, AHugeListEndsAtTheMemberCap) {
  const TempDir dir;
  std::string bytes = repeat("1;K1;\n", kMaxMembers);
  bytes += "2;OVER;\n";
  MemberTable table;
  EXPECT_EQ(LoadMemberFile(dir.write("huge.dip", bytes), table), static_cast<int>(kMaxMembers) + 1);
  EXPECT_EQ(table.lastMemberIndex(), static_cast<int>(kMaxMembers) - 1);
  EXPECT_FALSE(table.isMember("OVER"));
}

}  // namespace
}  // namespace spotsieve
