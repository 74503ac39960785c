// The WAV file, read once and whole.
#include "polling/WavFile.h"

#include "base/FileRead.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {
constexpr std::size_t kWavFileMaxBytes = 16 * 1024 * 1024;
}

bool CanOpenWavFile(const std::string& path) {
  return readWholeFile(path, kWavFileMaxBytes).status != FileReadStatus::kCannotOpen;
}

int LoadWavFile(const std::string& path, WavImage& image) {
  image.clear();
  const FileReadResult read = readWholeFile(path, kWavFileMaxBytes);
  if (read.status == FileReadStatus::kTooLarge) {
    return MessageRow::kNoMemoryForSound;
  }
  if (!read.ok()) {
    return MessageRow::kNotASoundFile;
  }
  image.assign(read.bytes.begin(), read.bytes.end());
  return 0;
}

}  // namespace spotsieve
