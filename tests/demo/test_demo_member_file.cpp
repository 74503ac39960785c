// SPDX-License-Identifier: GPL-3.0-or-later
// The demo member file: the shipped file loads with the program's own rules,
// is looked for beside the executable before the install layout, and the
// build puts a copy beside the program.
#include "demo/DemoMemberFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fakes/TempDir.h"
#include "members/BaseCallsign.h"

namespace spotsieve {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// SPOTSIEVE_DEMO_MEMBERS is the shipped file's path, given by the build. Each call must equal its
// own BaseCallsign, so no member is written with a prefix or suffix. Copying the calls into a set
// would shrink it if any call were duplicated.
TEST(DemoMemberFileTest, TheShippedFileHoldsTenDistinctMembers) {
  const auto calls = loadDemoMemberCalls(SPOTSIEVE_DEMO_MEMBERS);
  ASSERT_TRUE(calls);
  EXPECT_EQ(calls->size(), 10u);
  EXPECT_EQ(std::set<std::string>(calls->begin(), calls->end()).size(), calls->size());
  for (const std::string& call : *calls) {
    EXPECT_EQ(BaseCallsign(call), call);
  }
}

TEST(DemoMemberFileTest, AFileThatCannotBeLoadedGivesNoMembers) {
  TempDir dir;
  EXPECT_FALSE(loadDemoMemberCalls(dir.path() / "missing.dip"));
  // Both a path that does not exist and a file whose first line is blank come back empty, even
  // though a member line follows the blank.
  EXPECT_FALSE(loadDemoMemberCalls(dir.write("empty.dip", "\n1;OK1ABC;Jan\n")));  // the list ends at once
}

struct PlaceCase {
  const char* name;
  bool besideExe;
  bool inShare;
  const char* expected;  // relative to the prefix; empty: not found
};

TEST(DemoMemberFileTest, BesideTheExecutableComesBeforeTheInstallLayout) {
  const PlaceCase cases[] = {
      {"beside the executable", true, false, "bin/demo-members.dip"},
      {"installed under share", false, true, "share/spotsieve/demo-members.dip"},
      {"both: the one beside wins", true, true, "bin/demo-members.dip"},
      {"nowhere", false, false, ""},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir prefix;
    // Both folders exist in every case, so only which files are written decides the result.
    fs::create_directories(prefix.path() / "bin");
    fs::create_directories(prefix.path() / "share" / "spotsieve");
    if (c.besideExe) {
      prefix.write("bin/demo-members.dip", "1;OK1DXA;Jan\n");
    }
    if (c.inShare) {
      prefix.write("share/spotsieve/demo-members.dip", "1;OK1DXA;Jan\n");
    }
    // The bin folder stands for the executable's folder. The install copy is looked for under
    // share/spotsieve in that folder's parent.
    const auto found = findDemoMemberFile(prefix.path() / "bin");
    if (*c.expected == '\0') {
      EXPECT_FALSE(found);
    } else {
      ASSERT_TRUE(found);
      EXPECT_EQ(*found, prefix.path() / c.expected);
    }
  }
}

TEST(DemoMemberFileTest, ADirectoryOfThatNameIsNoFile) {
  TempDir prefix;
  // A folder that bears the file's name is passed over, and an empty executable path finds nothing
  // either.
  fs::create_directories(prefix.path() / "bin" / "demo-members.dip");
  EXPECT_FALSE(findDemoMemberFile(prefix.path() / "bin"));
  EXPECT_FALSE(findDemoMemberFile(fs::path()));
}

TEST(DemoMemberFileTest, TheExecutableDirIsWhereThisTestRuns) {
  // executableDir() must be the folder that holds the running test binary.
  EXPECT_TRUE(fs::is_regular_file(executableDir() / "test_demo_member_file"));
}

TEST(DemoMemberFileTest, TheBuildPutsTheFileBesideTheProgram) {
  const auto found = findDemoMemberFile(SPOTSIEVE_BUILD_DIR);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, fs::path(SPOTSIEVE_BUILD_DIR) / "demo-members.dip");
  // The copy must load to the same calls as the source file, not merely exist.
  EXPECT_EQ(loadDemoMemberCalls(*found), loadDemoMemberCalls(SPOTSIEVE_DEMO_MEMBERS));
}

}  // namespace
}  // namespace spotsieve
