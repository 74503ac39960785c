// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that it is either wholly the old one or wholly the new
// one: the bytes go to a fresh file in the same folder, which then takes the
// old file's place in one rename. A failed write leaves the old file as it
// was and no temporary file behind.
#pragma once

#include <string>
#include <string_view>

namespace spotsieve {

enum class MissingFolder {
  kFail,    // a file the user picked: its folder must be there
  kCreate,  // the program's own file: make its folder (and parents), private to the user
};

// Replaces the contents of the file at path with bytes. A symbolic link is
// followed, so the link stays and the file it names is replaced. An existing
// file keeps its permission bits; a new one gets the usual ones (umask).
// Returns false when anything fails, including when path names something
// other than a regular file (a directory, a device, a dangling link).
// A file the user made read-only (no write right for us) is not replaced
// either, though its folder would allow it.
[[nodiscard]] bool replaceFile(const std::string& path, std::string_view bytes,
                               MissingFolder folder = MissingFolder::kFail);

// Writes all of bytes to fd, going on after a short write or an interrupted
// one; false with errno set when the system refuses.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes);

// A temporary file of ours older than this beside a file is left over from a
// save that never ended; a younger one may be another instance's save.
inline constexpr int kStaleTemporarySeconds = 60;

// Removes the temporary files replaceFile left beside path (in path's
// folder) when the program ended in the middle of a save.
void removeStaleTemporaryFiles(const std::string& path);

}  // namespace spotsieve
