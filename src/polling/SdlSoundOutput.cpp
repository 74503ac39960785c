// SPDX-License-Identifier: GPL-3.0-or-later
// SDL2 audio for the alerts. The device is opened at the first sound and kept
// open; sounds are queued (no callback) a second at a time, and each call
// waits until the queue has run dry. When there is no device, or it stops,
// the alerts fall silent for the rest of the run and say why once.
#include "polling/SdlSoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace spotsieve {
namespace {

// Loud enough to be heard across the room, with headroom below full scale.
constexpr double kToneAmplitude = 0.4 * 32767.0;
// A tone that starts or stops at full height clicks; a few milliseconds of
// fade are not heard as such.
constexpr std::uint64_t kFadeMs = 5;
// A whole second goes into the queue at once: one beep then lies there in one
// piece, and a busy machine cannot tear a hole into it.
constexpr std::uint64_t kChunkMs = 1000;
// How far playing may fall behind the sound's own length before the device
// is taken for stuck. A machine busy with other work can hold the device's
// thread back for a couple of seconds without anything being wrong.
constexpr std::uint64_t kStallGraceMs = 5000;
constexpr std::uint32_t kPollMs = 1;
// How much of a decoded image goes into the converter at a time.
constexpr std::size_t kImageChunkBytes = std::size_t{64} * 1024;
// Studio recordings stop here; a higher rate is a broken header, and
// resampling from it would cost time and memory for nothing.
constexpr int kHighestImageRate = 384000;
// Silence behind an image that is resampled, in its own frames for each
// time its rate goes into the device's; twice what the resampler holds back.
constexpr std::uint64_t kResamplerTailFrames = 1024;

std::uint64_t framesFor(std::uint64_t milliseconds, int rate) {
  return milliseconds * static_cast<std::uint64_t>(rate) / 1000;
}

// A sine tone, or silence, of a given number of frames, written out piece by
// piece; a long beep never has to be held in memory whole.
class ToneSamples {
 public:
  ToneSamples(int hz, std::uint64_t frames, int rate, int channels)
      : m_hz(static_cast<std::uint64_t>(std::max(hz, 0))),
        m_audible(hz >= SoundOutput::kLowestTone && hz < rate / 2),
        m_frames(frames),
        m_fadeFrames(std::min(framesFor(kFadeMs, rate), frames / 2)),
        m_rate(static_cast<std::uint64_t>(rate)),
        m_channels(static_cast<std::size_t>(channels)) {}

  std::size_t fill(std::span<std::int16_t> samples) {
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(samples.size() / m_channels, m_frames - m_done));
    for (std::size_t i = 0; i < count; ++i) {
      const std::int16_t value = m_audible ? sample(m_done + i) : 0;
      std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(i * m_channels), m_channels, value);
    }
    m_done += count;
    return count;
  }

 private:
  std::int16_t sample(std::uint64_t frame) const {
    // The phase from whole numbers, so that it stays exact however long the
    // tone lasts.
    const double phase =
        2.0 * std::numbers::pi * static_cast<double>((m_hz * frame) % m_rate) / static_cast<double>(m_rate);
    return static_cast<std::int16_t>(std::lround(kToneAmplitude * envelope(frame) * std::sin(phase)));
  }

  double envelope(std::uint64_t frame) const {
    if (m_fadeFrames == 0) {
      return 1.0;
    }
    const std::uint64_t fromEdge = std::min(frame, m_frames - 1 - frame);
    if (fromEdge >= m_fadeFrames) {
      return 1.0;
    }
    const double rise =
        std::sin(0.5 * std::numbers::pi * static_cast<double>(fromEdge) / static_cast<double>(m_fadeFrames));
    return rise * rise;
  }

  std::uint64_t m_hz;
  bool m_audible;
  std::uint64_t m_frames;
  std::uint64_t m_fadeFrames;
  std::uint64_t m_rate;
  std::size_t m_channels;
  std::uint64_t m_done = 0;
};

// SDL reserves the memory a data chunk's header claims before it reads the
// chunk; a few bytes claiming gigabytes would reserve them. A copy of such
// an image gets the size of what is really there, which is also all that
// can be played.
std::optional<std::vector<std::uint8_t>> withDataSizeClamped(std::span<const std::uint8_t> image) {
  constexpr std::size_t kRiffHeaderBytes = 12;
  constexpr std::size_t kChunkHeaderBytes = 8;
  const auto tagAt = [&image](std::size_t at, const char* tag) {
    return std::memcmp(&image[at], tag, 4) == 0;
  };
  if (image.size() < kRiffHeaderBytes || !tagAt(0, "RIFF") || !tagAt(8, "WAVE")) {
    return std::nullopt;
  }
  std::uint64_t at = kRiffHeaderBytes;
  while (at + kChunkHeaderBytes <= image.size()) {
    const auto chunk = static_cast<std::size_t>(at);
    const std::uint32_t size = static_cast<std::uint32_t>(image[chunk + 4]) |
                               static_cast<std::uint32_t>(image[chunk + 5]) << 8 |
                               static_cast<std::uint32_t>(image[chunk + 6]) << 16 |
                               static_cast<std::uint32_t>(image[chunk + 7]) << 24;
    const std::size_t body = chunk + kChunkHeaderBytes;
    if (tagAt(chunk, "data")) {
      if (size <= image.size() - body) {
        return std::nullopt;
      }
      std::vector<std::uint8_t> copy(image.begin(), image.end());
      const auto real = static_cast<std::uint32_t>(image.size() - body);
      for (int i = 0; i < 4; ++i) {
        copy[chunk + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(real >> (8 * i));
      }
      return copy;
    }
    at = body + static_cast<std::uint64_t>(size) + (size & 1U);
  }
  return std::nullopt;
}

struct WavFree {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
struct StreamFree {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// An image decoded by SDL (every kind of WAV it reads) and converted to the
// device's format a piece at a time, so that a long sound at a low rate is
// never blown up in memory whole.
class ImageSamples {
 public:
  // False when the image is no sound SDL can decode, or none it can convert.
  bool open(std::span<const std::uint8_t> image, int rate, int channels) {
    if (image.empty() || image.size() > static_cast<std::size_t>(INT_MAX)) {
      return false;
    }
    const std::optional<std::vector<std::uint8_t>> clamped = withDataSizeClamped(image);
    if (clamped) {
      image = *clamped;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (memory == nullptr) {
      return false;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(memory, 1, &spec, &buffer, &length) == nullptr) {
      return false;
    }
    m_wav.reset(buffer);
    if (spec.freq > kHighestImageRate) {
      return false;
    }
    // The converter takes whole frames only.
    m_sourceFrameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (m_sourceFrameBytes == 0) {
      return false;
    }
    m_length = length - length % m_sourceFrameBytes;
    m_stream.reset(SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      static_cast<Uint8>(channels), rate));
    if (m_stream == nullptr) {
      return false;
    }
    m_frameBytes = static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    // The sound's own length at the device's rate: the silence put in after
    // it (see below) is never played.
    const std::uint64_t sourceFrames = m_length / m_sourceFrameBytes;
    const auto sourceRate = static_cast<std::uint64_t>(spec.freq);
    const std::uint64_t ownFrames =
        (sourceFrames * static_cast<std::uint64_t>(rate) + sourceRate - 1) / sourceRate;
    m_framesLeft = std::min(ownFrames, framesFor(SdlSoundOutput::kLongestImageMs, rate));
    // The resampler holds back the last few hundred frames of its input,
    // and this SDL's flush does not give them out: silence of a generous
    // length behind the sound pushes its end through.
    if (spec.freq != rate) {
      const std::uint64_t ratio = std::max<std::uint64_t>(
          1, (sourceRate + static_cast<std::uint64_t>(rate) - 1) / static_cast<std::uint64_t>(rate));
      m_tail.assign(static_cast<std::size_t>(kResamplerTailFrames * ratio) * m_sourceFrameBytes,
                    spec.format == AUDIO_U8 ? std::uint8_t{0x80} : std::uint8_t{0});
    }
    return true;
  }

  std::size_t fill(std::span<std::int16_t> samples) {
    const std::size_t frames =
        static_cast<std::size_t>(std::min<std::uint64_t>(samples.size_bytes() / m_frameBytes, m_framesLeft));
    const int wanted = static_cast<int>(frames * m_frameBytes);
    if (wanted == 0) {
      return 0;
    }
    while (SDL_AudioStreamAvailable(m_stream.get()) < wanted && !m_flushed) {
      if (m_put < m_length) {
        const std::size_t piece =
            std::min(m_length - m_put, kImageChunkBytes - kImageChunkBytes % m_sourceFrameBytes);
        if (SDL_AudioStreamPut(m_stream.get(), m_wav.get() + m_put, static_cast<int>(piece)) != 0) {
          return 0;
        }
        m_put += piece;
      } else {
        if (!m_tail.empty() &&
            SDL_AudioStreamPut(m_stream.get(), m_tail.data(), static_cast<int>(m_tail.size())) != 0) {
          return 0;
        }
        SDL_AudioStreamFlush(m_stream.get());
        m_flushed = true;
      }
    }
    const int got = SDL_AudioStreamGet(m_stream.get(), samples.data(), wanted);
    if (got <= 0) {
      return 0;
    }
    const std::size_t done = static_cast<std::size_t>(got) / m_frameBytes;
    m_framesLeft -= done;
    return done;
  }

 private:
  std::unique_ptr<Uint8, WavFree> m_wav;
  std::size_t m_length = 0;
  std::size_t m_sourceFrameBytes = 0;
  std::size_t m_put = 0;
  bool m_flushed = false;
  std::unique_ptr<SDL_AudioStream, StreamFree> m_stream;
  std::vector<std::uint8_t> m_tail;
  std::size_t m_frameBytes = 0;
  std::uint64_t m_framesLeft = 0;
};

}  // namespace

SdlSoundOutput::SdlSoundOutput(Reporter reporter, std::ostream& errors)
    : m_reporter(std::move(reporter)), m_errors(errors) {}

SdlSoundOutput::~SdlSoundOutput() {
  release();
}

void SdlSoundOutput::threadDone() {
  SDL_TLSCleanup();
}

void SdlSoundOutput::beep(int hz, int milliseconds) {
  if (milliseconds <= 0 || m_interrupted || !ready()) {
    return;
  }
  tone(hz, framesFor(static_cast<std::uint64_t>(milliseconds), m_format.rate));
}

void SdlSoundOutput::play(std::span<const std::uint8_t> image) {
  if (m_interrupted || !ready()) {
    return;
  }
  ImageSamples samples;
  if (!samples.open(image, m_format.rate, m_format.channels)) {
    // As a platform whose default sound is not suppressed does: something
    // sounds, and it is never the bytes taken for samples.
    tone(kDefaultToneHz, framesFor(kDefaultToneMs, m_format.rate));
    return;
  }
  playFrom([&samples](std::span<std::int16_t> out) { return samples.fill(out); });
}

std::optional<SdlSoundOutput::DeviceFormat> SdlSoundOutput::deviceFormat() const {
  if (m_state != State::kOpen) {
    return std::nullopt;
  }
  return m_format;
}

bool SdlSoundOutput::ready() {
  if (m_state != State::kUnopened) {
    return m_state == State::kOpen;
  }
  // The window owns the process's signals; SDL is here for sound only.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Spotsieve");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    giveUp("nelze spustit zvuk: ", "no audio driver could be started", SDL_GetError());
    return false;
  }
  m_subsystemUp = true;

  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = nullptr;
  SDL_AudioSpec obtained{};
  // No changes allowed: the samples are made in this one format, and SDL
  // converts for hardware that wants another.
  m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (m_device == 0) {
    giveUp("nelze otevrit zvukove zarizeni: ", "the sound device cannot be opened", SDL_GetError());
    return false;
  }
  m_format = DeviceFormat{obtained.freq, obtained.channels, SDL_AUDIO_BITSIZE(obtained.format),
                          SDL_AUDIO_ISFLOAT(obtained.format) != 0, obtained.samples};
  SDL_PauseAudioDevice(m_device, 0);
  m_state = State::kOpen;
  return true;
}

void SdlSoundOutput::giveUp(const std::string& logText, const std::string& why, const std::string& reason) {
  release();
  m_state = State::kSilent;
  if (m_reporter) {
    m_reporter(logText + reason);
  }
  m_errors << "spotsieve: " << why << " (" << reason << "); the alerts stay silent\n";
}

void SdlSoundOutput::release() {
  if (m_device != 0) {
    SDL_ClearQueuedAudio(m_device);
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
  }
  if (m_subsystemUp) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystemUp = false;
  }
}

void SdlSoundOutput::tone(int hz, std::uint64_t frames) {
  ToneSamples samples(hz, frames, m_format.rate, m_format.channels);
  playFrom([&samples](std::span<std::int16_t> out) { return samples.fill(out); });
}

void SdlSoundOutput::playFrom(const Fill& fill) {
  const std::size_t channels = static_cast<std::size_t>(m_format.channels);
  const std::size_t frameBytes = channels * sizeof(std::int16_t);
  std::vector<std::int16_t> chunk(static_cast<std::size_t>(framesFor(kChunkMs, m_format.rate)) * channels);
  const auto chunkBytes = static_cast<std::uint32_t>(chunk.size() * sizeof(std::int16_t));

  const std::uint64_t start = SDL_GetTicks64();
  std::uint64_t queuedFrames = 0;
  const auto deadline = [&] {
    return start + queuedFrames * 1000 / static_cast<std::uint64_t>(m_format.rate) + kStallGraceMs;
  };
  for (;;) {
    if (m_interrupted || !waitWhileQueuedAbove(chunkBytes, deadline())) {
      return;
    }
    const std::size_t frames = fill(chunk);
    if (frames == 0) {
      break;
    }
    if (SDL_QueueAudio(m_device, chunk.data(), static_cast<Uint32>(frames * frameBytes)) != 0) {
      giveUp("zvuk nelze zaradit: ", "the sound device refused a sound", SDL_GetError());
      return;
    }
    queuedFrames += frames;
  }
  if (queuedFrames == 0) {
    return;
  }
  // One device buffer of silence after the sound: once the device has taken
  // that too, the sound's last samples have gone out.
  const std::size_t padFrames =
      std::min(static_cast<std::size_t>(m_format.bufferFrames), chunk.size() / channels);
  std::fill_n(chunk.begin(), padFrames * channels, std::int16_t{0});
  if (SDL_QueueAudio(m_device, chunk.data(), static_cast<Uint32>(padFrames * frameBytes)) != 0) {
    giveUp("zvuk nelze zaradit: ", "the sound device refused a sound", SDL_GetError());
    return;
  }
  queuedFrames += padFrames;
  waitWhileQueuedAbove(0, deadline());
}

bool SdlSoundOutput::waitWhileQueuedAbove(std::uint32_t bytes, std::uint64_t deadline) {
  while (SDL_GetQueuedAudioSize(m_device) > bytes) {
    if (m_interrupted) {
      // What is queued is dropped: the sound ends now, not a second later.
      SDL_ClearQueuedAudio(m_device);
      return false;
    }
    const bool stopped = SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED;
    if (stopped || SDL_GetTicks64() > deadline) {
      giveUp("zvukove zarizeni prestalo hrat: ", "the sound device stopped playing",
             stopped ? "disconnected" : "it takes no more samples");
      return false;
    }
    SDL_Delay(kPollMs);
  }
  return true;
}

}  // namespace spotsieve
