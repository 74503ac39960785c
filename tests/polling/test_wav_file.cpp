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
  int loadResult;
  WavImage image;  // what the load leaves
};

TEST(WavFileTest, EveryKindOfNameIsCheckedAndLoadedAtOnce) {
  const TempDir dir;
  const WavImage tone = test::makeToneWav({});
  const std::string wav = dir.write("zvuk.wav", std::string(tone.begin(), tone.end()));
  const std::string empty = dir.write("empty.wav", "");
  const std::string fifo = dir.file("fifo.wav");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: one byte over the limit costs no disk.
  const std::string oversized = dir.write("oversized.wav", "");
  std::filesystem::resize_file(oversized, kWavFileMaxBytes + 1);
  const std::string atLimit = dir.write("limit.wav", "");
  std::filesystem::resize_file(atLimit, kWavFileMaxBytes);

  const WavFileCase cases[] = {
      {"a WAV file, byte for byte", wav, true, kWavLoaded, tone},
      {"any bytes are taken unchecked", dir.write("text.wav", "not a sound\n"), true, kWavLoaded,
       WavImage{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '\n'}},
      {"an empty file", empty, true, kWavLoaded, {}},
      {"a file of exactly the limit", atLimit, true, kWavLoaded, WavImage(kWavFileMaxBytes, 0)},
      {"a file over the limit", oversized, true, kWavNoMemoryRow, {}},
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
    EXPECT_EQ(LoadWavFile(c.path, image), c.loadResult);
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
