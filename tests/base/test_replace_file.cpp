// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file: all of the new bytes or the old file untouched, links
// and permissions kept, folders made only when asked for.
#include "base/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "fakes/FileSystem.h"
#include "fakes/TempDir.h"

namespace spotsieve {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The 5000-byte old file is longer than the 4-byte new one, so any leftover tail would show, and
// the folder listing proves no temporary file is left beside it.
TEST(ReplaceFileTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  const TempDir dir;
  const std::string path = dir.write("file.cfg", std::string(5000, 'o'));
  fs::permissions(path, fs::perms(0640));

  ASSERT_TRUE(replaceFile(path, "new\n"));
  EXPECT_EQ(TempDir::read(path), "new\n");
  EXPECT_EQ(test::permissionBits(path), 0640u);
  EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"file.cfg"});
}

// The link target is relative and resolves from the link's own folder; afterwards the link is
// still a link, the real file holds the new bytes, and the top folder gains no extra entry.
TEST(ReplaceFileTest, ALinkStaysALinkAndItsFileIsReplaced) {
  const TempDir dir;
  fs::create_directory(dir.path() / "dotfiles");
  const std::string real = dir.write("dotfiles/spotsieve.ini", "old\n");
  const std::string link = dir.file("spotsieve.ini");
  fs::create_symlink("dotfiles/spotsieve.ini", link);

  ASSERT_TRUE(replaceFile(link, "new\n"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempDir::read(real), "new\n");
  EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string>{"dotfiles", "spotsieve.ini"}));
}

// With kFail the call fails without making config at all, while kCreate makes both missing levels,
// each with mode 0700.
TEST(ReplaceFileTest, MakesMissingFoldersOnlyWhenAsked) {
  const TempDir dir;
  const std::string path = dir.file("config/spotsieve/spotsieve.ini");

  EXPECT_FALSE(replaceFile(path, "x\n", MissingFolder::kFail));
  EXPECT_FALSE(fs::exists(dir.path() / "config"));

  ASSERT_TRUE(replaceFile(path, "x\n", MissingFolder::kCreate));
  EXPECT_EQ(TempDir::read(path), "x\n");
  EXPECT_EQ(test::permissionBits(dir.file("config")), 0700u);
  EXPECT_EQ(test::permissionBits(dir.file("config/spotsieve")), 0700u);
}

// Each name is tried with both folder modes; afterwards the regular file keeps its bytes, folder
// stays empty, and the top folder holds just its three entries.
TEST(ReplaceFileTest, NamesThatCannotTakeTheFileFailAndChangeNothing) {
  const TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::string regular = dir.write("regular", "kept\n");
  fs::create_symlink("nowhere", dir.path() / "dangling");

  // Each case is a label for SCOPED_TRACE and the path to try.
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"a directory in place of the file", dir.file("folder")},
      {"a folder on the way is a regular file", regular + "/spotsieve.ini"},
      {"a link to nothing", dir.file("dangling")},
      {"a name ending in a slash", dir.file("folder") + "/"},
      {"an empty name", ""},
      {"a name with a NUL", regular + std::string(1, '\0') + "x"},
      {"a device", "/dev/null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const MissingFolder folder : {MissingFolder::kFail, MissingFolder::kCreate}) {
      EXPECT_FALSE(replaceFile(c.path, "new\n", folder));
    }
  }
  EXPECT_EQ(TempDir::read(regular), "kept\n");
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
  EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string>{"dangling", "folder", "regular"}));
}

// The file-size limit makes write() fail part way, as a full disk does, and
// it holds for root as well.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that going past the limit makes write() fail with an error instead of
  // ending the process; only the soft limit rlim_cur is lowered.
  explicit FileSizeLimit(rlim_t bytes) {
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limited = m_old;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is restored before the old signal handler, undoing the constructor's steps in
  // reverse.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  // Copying is deleted so the saved limit and handler are restored once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

// A 16-byte limit lets the 13-byte old file stand but stops the 4096-byte write part way.
TEST(ReplaceFileTest, AWriteThatFailsPartWayLeavesTheOldFileAndNoTemporary) {
  const TempDir dir;
  const std::string path = dir.write("spotsieve.ini", "[Form]\ntb1=3\n");
  bool replaced = true;
  {
    // The limit lives only inside this block, so it is lifted before the checks below read the
    // folder.
    const FileSizeLimit limit(16);
    replaced = replaceFile(path, std::string(4096, 'n'));
  }
  EXPECT_FALSE(replaced);
  EXPECT_EQ(TempDir::read(path), "[Form]\ntb1=3\n");
  EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string>{"spotsieve.ini"});
}

}  // namespace
}  // namespace spotsieve
