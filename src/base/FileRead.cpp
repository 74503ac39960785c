// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads with POSIX calls: open without blocking, look at what the
// name really is, then read to the end or to one byte past the limit.
#include "base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace spotsieve {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int get() const { return m_fd; }

 private:
  int m_fd;
};

bool kindAllowed(mode_t mode, FileKinds kinds) {
  if (S_ISREG(mode)) {
    return true;
  }
  return kinds == FileKinds::kRegularOrPipe && S_ISFIFO(mode);
}

constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

}  // namespace

FileReadResult readWholeFile(const std::string& path, std::size_t limit, FileKinds kinds) {
  FileReadResult result;
  if (path.empty() || path.find('\0') != std::string::npos) {
    return result;  // the name the system would see is not the name given
  }
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a
  // writer for ever.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    return result;
  }
  if (!kindAllowed(info.st_mode, kinds)) {
    result.status = FileReadStatus::kWrongKind;
    return result;
  }
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > limit) {
    result.status = FileReadStatus::kTooLarge;
    return result;
  }
  // A pipe's writer may still be busy: from here on reads wait for data.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    result.status = FileReadStatus::kReadError;
    return result;
  }

  std::string bytes;
  if (S_ISREG(info.st_mode)) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  // A file may grow while it is read: one byte past the limit tells.
  char chunk[kReadChunk];
  for (;;) {
    const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
    const ssize_t got = ::read(fd.get(), chunk, want);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      result.status = FileReadStatus::kReadError;
      return result;
    }
    if (got == 0) {
      break;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
    if (bytes.size() > limit) {
      result.status = FileReadStatus::kTooLarge;
      return result;
    }
  }
  result.status = FileReadStatus::kOk;
  result.bytes = std::move(bytes);
  return result;
}

const char* describe(FileReadStatus status) {
  switch (status) {
    case FileReadStatus::kOk:
      return "read";
    case FileReadStatus::kCannotOpen:
      return "cannot be opened";
    case FileReadStatus::kWrongKind:
      return "is not a regular file";
    case FileReadStatus::kTooLarge:
      return "is larger than the limit";
    case FileReadStatus::kReadError:
      return "cannot be read";
  }
  return "cannot be read";
}

}  // namespace spotsieve
