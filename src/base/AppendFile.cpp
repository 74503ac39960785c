// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace spotsieve {

namespace {
constexpr mode_t kFolderMode = 0700;  // the files say where and when the user listens
constexpr mode_t kFileMode = 0600;
}  // namespace

// Builds the path one component at a time, so "a/b" tries "a" and then "a/b". A folder that
// already exists is accepted and keeps its own mode; an existing entry that is not a folder gives
// ENOTDIR.
int makePrivateFolders(const std::string& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : std::filesystem::path(folder)) {
    made /= part;
    if (::mkdir(made.c_str(), kFolderMode) == 0) {
      continue;
    }
    // Saved before stat runs, because stat can overwrite errno.
    const int error = errno;
    struct stat status {};
    if (error != EEXIST || ::stat(made.c_str(), &status) != 0) {
      return error;
    }
    if (!S_ISDIR(status.st_mode)) {
      return ENOTDIR;
    }
  }
  return 0;
}

int openForAppend(const std::string& path) {
  constexpr int kFlags = O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK;
  const int fd = ::open(path.c_str(), O_RDWR | kFlags, kFileMode);
  // Retries write-only only when read-write is refused with EACCES; any other failure returns -1
  // with its errno.
  return fd >= 0 || errno != EACCES ? fd : ::open(path.c_str(), O_WRONLY | kFlags, kFileMode);
}

std::string systemError(int error) {
  return std::strerror(error);
}

}  // namespace spotsieve
