// SPDX-License-Identifier: GPL-3.0-or-later
// The demo member file that ships with the program: where it is found at run
// time and the member callsigns in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spotsieve {

inline constexpr std::string_view kDemoMemberFileName = "demo-members.dip";

// The folder of the running executable, read from /proc/self/exe; empty when
// it cannot be read.
[[nodiscard]] std::filesystem::path executableDir();

// Where the file is looked for, in this order: beside the executable (the
// build folder), then <exe dir>/../share/spotsieve (an installed program).
[[nodiscard]] std::vector<std::filesystem::path> demoMemberFileCandidates(
    const std::filesystem::path& exeDir);

// The first candidate that is a regular file; nothing when none is.
[[nodiscard]] std::optional<std::filesystem::path> findDemoMemberFile(
    const std::filesystem::path& exeDir = executableDir());

// The member callsigns of a member file (base form, file order), loaded with
// the program's own member-file rules; nothing when it cannot be loaded or
// holds no member.
[[nodiscard]] std::optional<std::vector<std::string>> loadDemoMemberCalls(const std::filesystem::path& file);

}  // namespace spotsieve
