// SPDX-License-Identifier: GPL-3.0-or-later
// The alerts' sound through SDL2 audio: sine tones and WAV images decoded
// from memory, each call returning when its sound has been played.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "base/SoundOutput.h"
#include "polling/WavFile.h"

namespace spotsieve {

class SdlSoundOutput final : public SoundOutput {
 public:
  // Told once why the alerts stay silent (no audio driver, no device, a
  // device that stopped); meant for the diagnostic log.
  using Reporter = std::function<void(const std::string&)>;

  // The samples the device takes, as SDL granted them.
  struct DeviceFormat {
    int rate = 0;
    int channels = 0;
    int sampleBits = 0;
    bool floatSamples = false;  // otherwise signed integers in the machine's byte order
    int bufferFrames = 0;
  };

  // Asked of the device; SDL converts for the hardware when it differs.
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;

  // What an image plays when it is no sound SDL can decode (or is empty):
  // one short tone, pitched apart from the beep sequence's 800 and 1200 Hz.
  static constexpr int kDefaultToneHz = 1000;
  static constexpr int kDefaultToneMs = 300;

  // A longer image is cut here: a file that would play for hours (a
  // sample rate of a few hertz is enough for that) must not stop the polling.
  static constexpr int kLongestImageMs = kLongestSoundSeconds * 1000;

  explicit SdlSoundOutput(Reporter reporter = {}, std::ostream& errors = std::cerr);
  ~SdlSoundOutput() override;
  SdlSoundOutput(const SdlSoundOutput&) = delete;
  SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

  // A sine tone with short fades, so that it starts and ends without a
  // click. Below kLowestTone, and at or above half the device's rate where
  // no tone of that pitch can be made, it is silence of the same length.
  void beep(int hz, int milliseconds) override;
  void play(std::span<const std::uint8_t> image) override;
  // The queued samples are dropped within a millisecond or two.
  void interrupt() override { m_interrupted = true; }
  void resume() override { m_interrupted = false; }
  // SDL keeps its error text per thread, and frees it only for threads of
  // its own.
  void threadDone() override;

  // The device's format once it is open: nothing before the first sound,
  // and nothing when there is no device.
  [[nodiscard]] std::optional<DeviceFormat> deviceFormat() const;

 private:
  // Writes the next samples of a sound (interleaved, in the device's
  // format) into the span and returns how many frames it wrote; 0 at the end.
  using Fill = std::function<std::size_t(std::span<std::int16_t> samples)>;

  bool ready();
  void giveUp(const std::string& logText, const std::string& why, const std::string& reason);
  void release();
  void tone(int hz, std::uint64_t frames);
  void playFrom(const Fill& fill);
  bool waitWhileQueuedAbove(std::uint32_t bytes, std::uint64_t deadline);

  Reporter m_reporter;
  std::ostream& m_errors;
  enum class State { kUnopened, kOpen, kSilent } m_state = State::kUnopened;
  bool m_subsystemUp = false;
  std::uint32_t m_device = 0;
  DeviceFormat m_format;
  std::atomic<bool> m_interrupted{false};
};

}  // namespace spotsieve
