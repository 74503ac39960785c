// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV file's check and load: every kind of name gives its answer at once,
// and a failed load never leaves an old or partial image to be played.
#include "polling/WavFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fakes/TempDir.h"
#include "fakes/WavImages.h"

namespace spotsieve {
namespace {

using test::TempDir;

struct WavFileCase {
  const char* name;
  std::string path;
  bool openable;
  WavLoadResult loadResult;
  WavImage image;  // what the load leaves
  std::size_t limit = kWavFileMaxBytes;
};

// The bound itself, tried on small files: a copy of 256 MiB would only
// slow the test down.
constexpr std::size_t kSmallLimit = 4096;

TEST(WavFileTest, EveryKindOfNameIsCheckedAndLoadedAtOnce) {
  const TempDir dir;
  const WavImage tone = test::makeToneWav({});
  const std::string wav = dir.write("zvuk.wav", std::string(tone.begin(), tone.end()));
  const std::string empty = dir.write("empty.wav", "");
  const std::string fifo = dir.file("fifo.wav");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: one byte over the limit costs no disk, and is refused before
  // anything is read.
  const std::string oversized = dir.write("oversized.wav", "");
  std::filesystem::resize_file(oversized, kWavFileMaxBytes + 1);
  const std::string atLimit = dir.write("limit.wav", std::string(kSmallLimit, 'x'));
  const std::string pastLimit = dir.write("past.wav", std::string(kSmallLimit + 1, 'x'));
  // A few minutes of studio sound, which a smaller bound used to refuse.
  constexpr std::size_t kLongSound = std::size_t{17} * 1024 * 1024;
  const std::string longSound = dir.write("long.wav", "");
  std::filesystem::resize_file(longSound, kLongSound);

  const WavFileCase cases[] = {
      {"a WAV file, byte for byte", wav, true, kWavLoaded, tone},
      {"any bytes are taken unchecked", dir.write("text.wav", "not a sound\n"), true, kWavLoaded,
       WavImage{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '\n'}},
      {"an empty file", empty, true, kWavLoaded, {}},
      {"a file of exactly the limit", atLimit, true, kWavLoaded, WavImage(kSmallLimit, 'x'), kSmallLimit},
      {"a file one byte over the limit", pastLimit, true, kWavTooLargeRow, {}, kSmallLimit},
      {"a file of 17 MiB", longSound, true, kWavLoaded, WavImage(kLongSound, 0)},
      {"a file over 256 MiB", oversized, true, kWavTooLargeRow, {}},
      {"a missing file", dir.file("missing.wav"), false, kWavNotReadRow, {}},
      {"an empty name", "", false, kWavNotReadRow, {}},
      {"a name with a NUL", wav + std::string(1, '\0') + "x", false, kWavNotReadRow, {}},
      {"a directory", dir.path().string(), false, kWavNotReadRow, {}},
      {"an endless device", "/dev/zero", false, kWavNotReadRow, {}},
      {"a named pipe without writer", fifo, false, kWavNotReadRow, {}},
  };
  for (const WavFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanOpenWavFile(c.path), c.openable);
    WavImage image{1, 2, 3};  // what an earlier load left
    EXPECT_EQ(LoadWavFile(c.path, image, c.limit), c.loadResult);
    EXPECT_TRUE(image == c.image) << "image of " << image.size() << " bytes";
  }
}

TEST(WavFileTest, ASecondLoadReplacesTheFirstImage) {
  const TempDir dir;
  const WavImage first = test::makeToneWav({.hz = {440}});
  const WavImage second =
      test::makeToneWav({.rate = 22050, .samples = test::WavSamples::kSigned16, .hz = {440, 660}});
  const std::string path = dir.file("zvuk.wav");

  WavImage image;
  dir.write("zvuk.wav", std::string(first.begin(), first.end()));
  ASSERT_EQ(LoadWavFile(path, image), kWavLoaded);
  EXPECT_EQ(image, first);

  dir.write("zvuk.wav", std::string(second.begin(), second.end()));
  ASSERT_EQ(LoadWavFile(path, image), kWavLoaded);
  EXPECT_EQ(image, second);
}

}  // namespace
}  // namespace spotsieve
