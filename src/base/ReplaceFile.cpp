// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file through a temporary file and rename(), with POSIX calls so
// that every step's failure is seen: a full disk shows at write() or fsync(),
// not as a short file found at the next start.
#include "base/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>

namespace spotsieve {
namespace {

namespace fs = std::filesystem;

constexpr int kTempNameTries = 16;

struct Target {
  fs::path path;                  // the file that is really replaced
  std::optional<mode_t> oldMode;  // its permission bits, when it exists
};

// Where the bytes really go: the file itself, or the file a link names.
std::optional<Target> findTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      return Target{fs::path(path), std::nullopt};
    }
    return std::nullopt;  // e.g. a folder on the way is a regular file
  }
  fs::path real(path);
  if (S_ISLNK(info.st_mode)) {
    std::error_code error;
    real = fs::canonical(real, error);
    if (error || ::stat(real.c_str(), &info) != 0) {
      return std::nullopt;  // a dangling link: replacing the link would lose it
    }
  }
  if (!S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  // The rename would go through a read-only file as if it were not; the
  // user's "do not change this" is kept, even where our rights would allow
  // the write (as root).
  if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, real.c_str(), W_OK, AT_EACCESS) != 0) {
    return std::nullopt;
  }
  return Target{real, info.st_mode & 07777};
}

// Makes folder and the missing folders above it, each readable only by the
// user, as a program's own configuration folder should be.
bool makeFolders(const fs::path& folder) {
  if (folder.empty()) {
    return true;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) {
    return S_ISDIR(info.st_mode);
  }
  if (errno != ENOENT || !makeFolders(folder.parent_path())) {
    return false;
  }
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

constexpr std::string_view kTempPrefix = ".spotsieve-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempHexDigits = 16;

std::string tempName() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char name[40];
  std::snprintf(name, sizeof name, ".spotsieve-%016llx.tmp", static_cast<unsigned long long>(generator()));
  return name;
}

// Exactly the names tempName() makes, so no file of the user's is touched.
bool isTempName(std::string_view name) {
  if (name.size() != kTempPrefix.size() + kTempHexDigits + kTempSuffix.size() ||
      !name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) {
    return false;
  }
  const std::string_view digits = name.substr(kTempPrefix.size(), kTempHexDigits);
  return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Writes bytes to a new file in folder; returns its path, or nothing (and no
// file) on failure.
std::optional<fs::path> writeTemporary(const fs::path& folder, std::string_view bytes,
                                       std::optional<mode_t> mode) {
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    const fs::path temp = (folder.empty() ? fs::path(".") : folder) / tempName();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) {
        continue;
      }
      return std::nullopt;
    }
    if (mode) {
      // The old file's bits; failing to copy them does not make the text wrong.
      (void)::fchmod(fd, *mode);
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
      ::unlink(temp.c_str());
      return std::nullopt;
    }
    return temp;
  }
  return std::nullopt;
}

// The rename itself is only durable once the folder is on disk as well; a
// failure here does not undo the replacement, so it is not reported.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void removeStaleTemporaryFiles(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    return;
  }
  const fs::path folder = fs::path(path).parent_path();
  std::error_code error;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
  if (error) {
    return;
  }
  const std::time_t now = std::time(nullptr);
  for (const fs::directory_entry& entry : entries) {
    const fs::path& name = entry.path();
    struct stat info {};
    if (!isTempName(name.filename().string()) || ::lstat(name.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode) || now - info.st_mtime < kStaleTemporarySeconds) {
      continue;
    }
    ::unlink(name.c_str());
  }
}

bool replaceFile(const std::string& path, std::string_view bytes, MissingFolder folder) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    return false;  // the name the system would see is not the name given
  }
  const std::optional<Target> target = findTarget(path);
  if (!target || !target->path.has_filename()) {
    return false;
  }
  const fs::path parent = target->path.parent_path();
  if (folder == MissingFolder::kCreate && !target->oldMode && !makeFolders(parent)) {
    return false;
  }
  const std::optional<fs::path> temp = writeTemporary(parent, bytes, target->oldMode);
  if (!temp) {
    return false;
  }
  if (::rename(temp->c_str(), target->path.c_str()) != 0) {
    ::unlink(temp->c_str());
    return false;
  }
  syncFolder(parent);
  return true;
}

}  // namespace spotsieve
