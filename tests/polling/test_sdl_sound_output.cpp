// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL sound output, heard through SDL's disk driver: the samples it
// writes show each sound's pitch (by its zero crossings) and its length.
#include "polling/SdlSoundOutput.h"

#include <gtest/gtest.h>

#include "fakes/ScopedEnv.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/TempDir.h"
#include "fakes/WavImages.h"
#include "polling/WavFile.h"

namespace spotsieve {
namespace {

using test::TempDir;
using test::WavSamples;

constexpr int kRate = SdlSoundOutput::kRate;
// A sound ends where this much quiet begins; far longer than the moment a
// tone spends near zero, shorter than the silence the output puts after
// every sound.
constexpr std::size_t kGapFrames = kRate / 100;
constexpr int kQuiet = 64;  // of 32767

using test::ScopedEnv;

// Frames [begin, end) of a recording.
struct Segment {
  std::size_t begin = 0;
  std::size_t end = 0;
  [[nodiscard]] double seconds() const { return static_cast<double>(end - begin) / kRate; }
};

// What the disk driver wrote: interleaved signed 16-bit samples.
struct Recording {
  std::vector<std::int16_t> samples;
  std::size_t channels = 1;

  [[nodiscard]] std::size_t frames() const { return samples.size() / channels; }
  [[nodiscard]] int at(std::size_t frame, std::size_t channel) const {
    return samples[frame * channels + channel];
  }
  [[nodiscard]] bool quiet(std::size_t frame) const {
    for (std::size_t c = 0; c < channels; ++c) {
      if (std::abs(at(frame, c)) > kQuiet) {
        return false;
      }
    }
    return true;
  }

  // The stretches of sound, split wherever kGapFrames of quiet lie between.
  [[nodiscard]] std::vector<Segment> sounds() const {
    std::vector<Segment> found;
    std::size_t quietRun = 0;
    for (std::size_t f = 0; f < frames(); ++f) {
      if (quiet(f)) {
        ++quietRun;
        continue;
      }
      if (found.empty() || quietRun >= kGapFrames) {
        found.push_back({f, f + 1});
      }
      found.back().end = f + 1;
      quietRun = 0;
    }
    return found;
  }

  // Cycles per second, from the upward passes from below -kQuiet to above
  // kQuiet: the whole cycles between the first pass and the last.
  [[nodiscard]] double pitch(const Segment& segment, std::size_t channel) const {
    std::optional<std::size_t> first;
    std::size_t last = 0;
    int passes = 0;
    bool low = false;
    for (std::size_t f = segment.begin; f < segment.end; ++f) {
      const int value = at(f, channel);
      if (value < -kQuiet) {
        low = true;
      } else if (value > kQuiet && low) {
        first = first.value_or(f);
        last = f;
        ++passes;
        low = false;
      }
    }
    if (passes < 2) {
      return 0.0;
    }
    return (passes - 1) / (static_cast<double>(last - *first) / kRate);
  }
};

// Every sound of a test goes to a file of its own through the disk driver.
class DiskAudioTest : public ::testing::Test {
 protected:
  // Runs the calls on a fresh output and returns what the device was given.
  Recording record(const std::function<void(SdlSoundOutput&)>& calls) {
    const std::string path = m_dir.file("sound-" + std::to_string(m_files++) + ".raw");
    const ScopedEnv file("SDL_DISKAUDIOFILE", path);
    std::vector<std::string> reports;
    std::ostringstream errors;
    Recording recording;
    {
      SdlSoundOutput output([&reports](const std::string& text) { reports.push_back(text); }, errors);
      calls(output);
      const std::optional<SdlSoundOutput::DeviceFormat> format = output.deviceFormat();
      EXPECT_TRUE(format.has_value());
      if (format) {
        EXPECT_EQ(format->rate, kRate);
        EXPECT_EQ(format->sampleBits, 16);
        EXPECT_FALSE(format->floatSamples);
        recording.channels = static_cast<std::size_t>(format->channels);
      }
    }  // the device is closed, the file complete
    EXPECT_EQ(reports, std::vector<std::string>{});
    EXPECT_EQ(errors.str(), "");
    const std::string bytes = TempDir::read(path);
    recording.samples.resize(bytes.size() / sizeof(std::int16_t));
    std::memcpy(recording.samples.data(), bytes.data(), recording.samples.size() * sizeof(std::int16_t));
    return recording;
  }

 private:
  TempDir m_dir;
  int m_files = 0;
  const ScopedEnv m_driver{"SDL_AUDIODRIVER", "disk"};
  // At 0 the driver writes silence as fast as it can whenever nothing is
  // queued, so the idle milliseconds between two calls would weigh as
  // seconds of silence; at 4 ms per device buffer of 21 ms it runs at about
  // five times real time.
  const ScopedEnv m_delay{"SDL_DISKAUDIODELAY", "4"};
};

TEST_F(DiskAudioTest, TheBeepSequenceSoundsOneSecondEachThenOneSecondOfSilence) {
  // Two repetitions, as two hits give; one device carries them all.
  const Recording recording = record([](SdlSoundOutput& output) {
    for (int repetition = 0; repetition < 2; ++repetition) {
      output.beep(800, 1000);
      output.beep(1200, 1000);
      output.beep(1, 1000);
    }
  });
  const std::vector<Segment> sounds = recording.sounds();
  ASSERT_EQ(sounds.size(), 4u);
  const int pitches[] = {800, 1200, 800, 1200};
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    SCOPED_TRACE("sound " + std::to_string(i));
    EXPECT_NEAR(sounds[i].seconds(), 1.0, 0.005) << "length in seconds";
    for (std::size_t c = 0; c < recording.channels; ++c) {
      EXPECT_NEAR(recording.pitch(sounds[i], c), pitches[i], pitches[i] * 0.01) << "pitch in Hz";
    }
  }
  const double gapBetweenTones = static_cast<double>(sounds[1].begin - sounds[0].end) / kRate;
  const double gapAfterSilence = static_cast<double>(sounds[2].begin - sounds[1].end) / kRate;
  // The idle moments between calls add a little silence of the driver's
  // own, more on a busy machine; the bounds leave room for that.
  EXPECT_LT(gapBetweenTones, 1.0);
  EXPECT_GE(gapAfterSilence, 1.0);
  // The second of silence is samples the device played: a wait beside the
  // device would leave about five seconds here, as the driver runs at five
  // times real time.
  EXPECT_LT(gapAfterSilence, 3.0);
}

TEST_F(DiskAudioTest, AToneRisesAndFallsWithoutAClick) {
  const Recording recording = record([](SdlSoundOutput& output) { output.beep(800, 200); });
  const std::vector<Segment> sounds = recording.sounds();
  ASSERT_EQ(sounds.size(), 1u);
  const auto loudest = [&recording](std::size_t begin, std::size_t end) {
    int peak = 0;
    for (std::size_t f = begin; f < end; ++f) {
      peak = std::max(peak, std::abs(recording.at(f, 0)));
    }
    return peak;
  };
  const std::size_t millisecond = kRate / 1000;
  const Segment& tone = sounds[0];
  const int full = loudest(tone.begin, tone.end);
  EXPECT_GT(full, 8000);
  // The first and last millisecond stay low; by five the tone is full.
  EXPECT_LT(loudest(tone.begin, tone.begin + millisecond), full / 4);
  EXPECT_LT(loudest(tone.end - millisecond, tone.end), full / 4);
  EXPECT_GT(loudest(tone.begin + 5 * millisecond, tone.begin + 7 * millisecond), full * 9 / 10);
}

struct ImageCase {
  const char* name;
  WavImage image;
  int leftHz;
  int rightHz;
  double seconds;
};

WavImage fixture(const char* name) {
  WavImage image;
  EXPECT_EQ(LoadWavFile(std::string(SPOTSIEVE_FIXTURES) + "/sounds/" + name, image), kWavLoaded);
  return image;
}

WavImage claimingGigabytes() {
  WavImage image = test::makeToneWav({});
  const std::uint8_t claimed[] = {0xc4, 0x0a, 0x00, 0x9f};                // 2.6 GB
  std::copy(std::begin(claimed), std::end(claimed), image.begin() + 40);  // the data chunk's size
  return image;
}

TEST_F(DiskAudioTest, WavImagesPlayAtTheirPitchAndLength) {
  const ImageCase cases[] = {
      {"a data chunk that claims more than the file holds plays what is there", claimingGigabytes(), 440, 440,
       0.25},
      {"8-bit mono at 11025 Hz", test::makeToneWav({}), 440, 440, 0.25},
      {"16-bit stereo at 22050 Hz keeps its channels apart",
       test::makeToneWav({.rate = 22050, .samples = WavSamples::kSigned16, .hz = {440, 660}}), 440, 660,
       0.25},
      {"32-bit float mono at 44100 Hz",
       test::makeToneWav({.rate = 44100, .samples = WavSamples::kFloat32, .seconds = 0.5, .hz = {550}}), 550,
       550, 0.5},
      {"mu-law mono at 8000 Hz",
       test::makeToneWav({.rate = 8000, .samples = WavSamples::kMuLaw, .hz = {440}}), 440, 440, 0.25},
      {"16-bit mono at 96000 Hz",
       test::makeToneWav({.rate = 96000, .samples = WavSamples::kSigned16, .hz = {2000}}), 2000, 2000, 0.25},
      {"16-bit mono at the device's own rate",
       test::makeToneWav({.rate = kRate, .samples = WavSamples::kSigned16, .hz = {300}}), 300, 300, 0.25},
      {"the fixture file", fixture("tone-440hz-8bit-mono.wav"), 440, 440, 0.25},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Recording recording = record([&c](SdlSoundOutput& output) { output.play(c.image); });
    const std::vector<Segment> sounds = recording.sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0].seconds(), c.seconds, 0.005) << "length in seconds";
    ASSERT_EQ(recording.channels, 2u);
    EXPECT_NEAR(recording.pitch(sounds[0], 0), c.leftHz, c.leftHz * 0.01) << "left pitch in Hz";
    EXPECT_NEAR(recording.pitch(sounds[0], 1), c.rightHz, c.rightHz * 0.01) << "right pitch in Hz";
  }
}

WavImage randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  WavImage bytes(count);
  for (std::uint8_t& b : bytes) {
    b = static_cast<std::uint8_t>(random());
  }
  return bytes;
}

struct NoSoundCase {
  const char* name;
  WavImage image;
};

TEST_F(DiskAudioTest, AnImageThatIsNoSoundPlaysTheDefaultToneAndNeverItsBytes) {
  const WavImage wav = test::makeToneWav({});
  WavImage riffThenNoise(wav.begin(), wav.begin() + 12);  // "RIFF", size, "WAVE"
  const WavImage noise = randomBytes(4096, 2);
  riffThenNoise.insert(riffThenNoise.end(), noise.begin(), noise.end());
  WavImage unknownEncoding = wav;
  unknownEncoding[20] = 0x34;  // format tag 0x1234
  unknownEncoding[21] = 0x12;
  const std::string text = "1;OK1ABC;Jan\n";

  const NoSoundCase cases[] = {
      {"random bytes", randomBytes(4096, 1)},
      {"a header cut short", WavImage(wav.begin(), wav.begin() + 30)},
      {"an empty image", {}},
      {"a RIFF header and noise", riffThenNoise},
      {"an encoding nobody knows", unknownEncoding},
      {"a text file", WavImage(text.begin(), text.end())},
      {"a rate no recording has", test::makeToneWav({.rate = 10'000'000, .seconds = 0.001, .hz = {1000}})},
  };
  for (const NoSoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Recording recording = record([&c](SdlSoundOutput& output) { output.play(c.image); });
    const std::vector<Segment> sounds = recording.sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0].seconds(), SdlSoundOutput::kDefaultToneMs / 1000.0, 0.005) << "length in seconds";
    for (std::size_t ch = 0; ch < recording.channels; ++ch) {
      EXPECT_NEAR(recording.pitch(sounds[0], ch), SdlSoundOutput::kDefaultToneHz,
                  SdlSoundOutput::kDefaultToneHz * 0.01)
          << "pitch in Hz";
    }
  }
}

// 4.8 KB declaring 8 Hz: ten minutes of sound, of which the first minute
// plays.
TEST_F(DiskAudioTest, ASoundLongerThanAMinutePlaysItsFirstMinute) {
  const ScopedEnv asFastAsItCan("SDL_DISKAUDIODELAY", "0");
  const WavImage image = test::makeToneWav({.rate = 8, .seconds = 600, .hz = {1}});
  ASSERT_EQ(image.size(), 44u + 4800u);
  EXPECT_EQ(wavSeconds(image), 600.0);
  const Recording recording = record([&image](SdlSoundOutput& output) { output.play(image); });
  const std::vector<Segment> sounds = recording.sounds();
  ASSERT_FALSE(sounds.empty());
  // The driver runs as fast as it can here, so on a busy machine it may run
  // dry now and then and write silence in between: the sound is what counts.
  double played = 0;
  for (const Segment& sound : sounds) {
    played += sound.seconds();
  }
  EXPECT_NEAR(played, kLongestSoundSeconds, 0.5) << "seconds of sound";
}

TEST_F(DiskAudioTest, AnInterruptedSoundStopsWithoutPlayingWhatWasQueued) {
  const WavImage image = test::makeToneWav({.rate = 8, .seconds = 600, .hz = {1}});
  const Recording recording = record([&image](SdlSoundOutput& output) {
    // Interrupted from another thread (Mute, a signal) a tenth of a second in.
    std::thread stopper([&output] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      output.interrupt();
    });
    output.play(image);
    stopper.join();
  });
  const std::vector<Segment> sounds = recording.sounds();
  ASSERT_FALSE(sounds.empty());
  const double played = static_cast<double>(sounds.back().end - sounds.front().begin) / kRate;
  // Two seconds are queued when the first wait begins.
  EXPECT_LT(played, 2.0) << "seconds of sound";
}

struct NoDeviceCase {
  const char* name;
  std::string driver;
  std::string file;
};

TEST(NoSoundDeviceTest, EveryCallIsSilentAndTheReasonIsToldOnce) {
  const TempDir dir;
  const NoDeviceCase cases[] = {
      {"no such audio driver", "nosuchdriver", dir.file("never.raw")},
      {"a device that cannot be opened", "disk", dir.file("missing-folder/never.raw")},
  };
  for (const NoDeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    const ScopedEnv file("SDL_DISKAUDIOFILE", c.file);
    std::vector<std::string> reports;
    std::ostringstream errors;
    {
      SdlSoundOutput output([&reports](const std::string& text) { reports.push_back(text); }, errors);
      for (int repetition = 0; repetition < 3; ++repetition) {
        output.beep(800, 1000);
        output.beep(1200, 1000);
        output.beep(1, 1000);
        output.play(test::makeToneWav({}));
        output.play({});
      }
      EXPECT_FALSE(output.deviceFormat().has_value());
    }
    EXPECT_EQ(reports.size(), 1u);
    const std::string told = errors.str();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find("the alerts stay silent"), std::string::npos) << told;
    EXPECT_FALSE(std::filesystem::exists(c.file));
  }
}

}  // namespace
}  // namespace spotsieve
