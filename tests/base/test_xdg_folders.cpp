// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's own files go: the XDG folders, their defaults under
// the home folder, and never a path relative to where the program runs.
#include "base/XdgFolders.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fakes/ScopedEnv.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

// One row: a name, the folder kind, the variable's value (nullptr when unset), the home folder,
// and the expected path, where an empty expected path means none can be named.
struct FolderCase {
  const char* name;
  XdgFolder folder;
  const char* xdgValue;
  const char* home;
  const char* expected;
};

// PrintTo makes gtest show a failing row by its name.
void PrintTo(const FolderCase& c, std::ostream* out) {
  *out << c.name;
}

class XdgFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(XdgFolderTest, NamesTheProgramsFile) {
  const FolderCase& c = GetParam();
  // programFileFrom takes the variable and home as arguments, so the rows need no changes to the
  // environment.
  EXPECT_EQ(programFileFrom(c.folder, "file", c.xdgValue, c.home), c.expected);
}

// The rows show trailing slashes dropped, an unset, empty or relative variable falling back to the
// default under home, root as home giving a single leading slash, and a relative or missing home
// giving an empty result.
INSTANTIATE_TEST_SUITE_P(
    Folders, XdgFolderTest,
    ::testing::Values(
        FolderCase{"ConfigFromTheVariable", XdgFolder::kConfig, "/xdg/config", "/home/u",
                   "/xdg/config/spotsieve/file"},
        FolderCase{"TrailingSlashesDropped", XdgFolder::kData, "/data/me//", "/home/u",
                   "/data/me/spotsieve/file"},
        FolderCase{"ConfigUnderHome", XdgFolder::kConfig, nullptr, "/home/u",
                   "/home/u/.config/spotsieve/file"},
        FolderCase{"DataUnderHome", XdgFolder::kData, "", "/home/u", "/home/u/.local/share/spotsieve/file"},
        FolderCase{"StateUnderHome", XdgFolder::kState, nullptr, "/home/u/",
                   "/home/u/.local/state/spotsieve/file"},
        FolderCase{"RelativeVariableIgnored", XdgFolder::kConfig, "config", "/home/u",
                   "/home/u/.config/spotsieve/file"},
        FolderCase{"RootAsHome", XdgFolder::kData, nullptr, "/", "/.local/share/spotsieve/file"},
        FolderCase{"NoAbsoluteFolderAtAll", XdgFolder::kData, "data", "home/u", ""},
        FolderCase{"NothingSet", XdgFolder::kState, nullptr, nullptr, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& row) { return std::string(row.param.name); });

// With XDG_CONFIG_HOME unset the config file falls under HOME/.config, while the set XDG_DATA_HOME
// is used as is for data.
TEST(XdgFolderEnvironmentTest, TheVariablesOfTheEnvironmentAreRead) {
  const test::TempDir dir;
  const test::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  const test::ScopedEnv data("XDG_DATA_HOME", dir.file("data").c_str());
  const test::ScopedEnv home("HOME", dir.path().c_str());
  EXPECT_EQ(programFile(XdgFolder::kConfig, "spotsieve.ini"), dir.file(".config/spotsieve/spotsieve.ini"));
  EXPECT_EQ(programFile(XdgFolder::kData, "hits.csv"), dir.file("data/spotsieve/hits.csv"));
}

}  // namespace
}  // namespace spotsieve
