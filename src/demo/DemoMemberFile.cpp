// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the demo member file beside the executable or in the install
// layout, and reading its callsigns through the member-file loader.
#include "demo/DemoMemberFile.h"

#include <system_error>

#include "members/MemberTable.h"

namespace spotsieve {

// An empty path, when the link cannot be read, makes findDemoMemberFile report nothing.
std::filesystem::path executableDir() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

std::vector<std::filesystem::path> demoMemberFileCandidates(const std::filesystem::path& exeDir) {
  const std::filesystem::path name(kDemoMemberFileName);
  // The folder of the executable is tried first, then the install layout: from /usr/bin the second
  // is /usr/bin/../share/spotsieve/name, which lexically_normal turns into
  // /usr/share/spotsieve/name.
  return {exeDir / name, exeDir / ".." / "share" / "spotsieve" / name};
}

std::optional<std::filesystem::path> findDemoMemberFile(const std::filesystem::path& exeDir) {
  if (exeDir.empty()) {
    return std::nullopt;
  }
  for (const std::filesystem::path& candidate : demoMemberFileCandidates(exeDir)) {
    std::error_code error;
    // An error, such as an unreadable folder, counts as no file, and the next candidate is tried.
    if (std::filesystem::is_regular_file(candidate, error)) {
      return candidate.lexically_normal();
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> loadDemoMemberCalls(const std::filesystem::path& file) {
  MemberTable table;
  if (LoadMemberFile(file.string(), table) == 0 || table.lastMemberIndex() < 0) {
    return std::nullopt;
  }
  const auto& slots = table.slots();
  // The slots from 0 through lastMemberIndex are copied, so a last index of 2 gives three calls.
  return std::vector<std::string>(slots.begin(), slots.begin() + table.lastMemberIndex() + 1);
}

}  // namespace spotsieve
