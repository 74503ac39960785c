// The WAV file's check and load. Both go through non-blocking opens and look
// at what the name really is, so that a named pipe or a device typed into the
// field (it is checked at every keystroke) can never hang the window.
#include "polling/WavFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "base/FileRead.h"

namespace spotsieve {

bool CanOpenWavFile(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    return false;  // the name the system would see is not the name given
  }
  // Looking first keeps devices from being opened at all: opening some of
  // them has effects of its own.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  // The open itself tells about the rights; O_NONBLOCK in case the name was
  // swapped for a pipe since the look.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return false;
  }
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

int LoadWavFile(const std::string& path, WavImage& image) {
  // The old image goes first: whatever happens below, it is not played again
  // in place of the file now chosen.
  WavImage().swap(image);
  try {
    const FileReadResult file = readWholeFile(path, kWavFileMaxBytes);
    if (file.ok()) {
      image.assign(file.bytes.begin(), file.bytes.end());
      return kWavLoaded;
    }
    return file.status == FileReadStatus::kTooLarge ? kWavNoMemoryRow : kWavNotReadRow;
  } catch (const std::bad_alloc&) {
    WavImage().swap(image);
    return kWavNoMemoryRow;
  }
}

}  // namespace spotsieve
