// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV file's check and load. Both go through non-blocking opens and look
// at what the name really is, so that a named pipe or a device typed into the
// field (it is checked at every keystroke) can never hang the window.
#include "polling/WavFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string_view>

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

namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kByteRateOffset = 8;  // in the fmt chunk's body

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

std::optional<double> wavSeconds(std::span<const std::uint8_t> image) {
  if (image.size() < kRiffHeaderBytes || !tagAt(image, 0, "RIFF") || !tagAt(image, 8, "WAVE")) {
    return std::nullopt;
  }
  std::uint32_t byteRate = 0;
  // Chunks are walked in 64 bits, so a size near 4 GiB cannot wrap around.
  std::uint64_t at = kRiffHeaderBytes;
  while (at + kChunkHeaderBytes <= image.size()) {
    const auto chunk = static_cast<std::size_t>(at);
    const std::uint32_t size = littleEndian32(image, chunk + 4);
    const std::size_t body = chunk + kChunkHeaderBytes;
    if (tagAt(image, chunk, "fmt ") && body + kByteRateOffset + 4 <= image.size()) {
      byteRate = littleEndian32(image, body + kByteRateOffset);
    } else if (tagAt(image, chunk, "data")) {
      if (byteRate == 0) {
        return std::nullopt;
      }
      // A data chunk that claims more than the file holds plays what is there.
      const std::uint64_t data = std::min<std::uint64_t>(size, image.size() - body);
      return static_cast<double>(data) / byteRate;
    }
    at = body + static_cast<std::uint64_t>(size) + (size & 1U);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

WavLoadResult LoadWavFile(const std::string& path, WavImage& image, std::size_t limit) {
  // The old image goes first: whatever happens below, it is not played again
  // in place of the file now chosen.
  WavImage().swap(image);
  try {
    const FileReadResult file = readWholeFile(path, limit);
    if (file.ok()) {
      image.assign(file.bytes.begin(), file.bytes.end());
      return kWavLoaded;
    }
    return file.status == FileReadStatus::kTooLarge ? kWavTooLargeRow : kWavNotReadRow;
  } catch (const std::bad_alloc&) {
    WavImage().swap(image);
    return kWavNoMemoryRow;
  }
}

}  // namespace spotsieve
