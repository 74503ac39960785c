// SPDX-License-Identifier: GPL-3.0-or-later
// File-system helpers the tests of files share: what a folder holds, a file's
// permission bits, and a sparse file of any size that costs no disk.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace spotsieve::test {

// The names in folder, sorted: a failed write must leave no stray file.
inline std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline mode_t permissionBits(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

inline bool makeSparseFile(const std::string& path, off_t size) {
  std::ofstream(path, std::ios::binary).put('x');
  return ::truncate(path.c_str(), size) == 0;
}

inline constexpr off_t kHundredMegabytes = 100L * 1024 * 1024;

}  // namespace spotsieve::test
