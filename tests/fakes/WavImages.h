// SPDX-License-Identifier: GPL-3.0-or-later
// WAV images made on the spot: a RIFF header and the samples of a sine tone,
// in the sample encodings the sound tests play.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace spotsieve::test {

// The sample encodings makeToneWav can write; each one sets the header's byte width and format
// tag, and how a sample value is stored.
enum class WavSamples { kUnsigned8, kSigned16, kFloat32, kMuLaw };

// Settings for one tone image. The defaults give 8-bit mono 440 Hz at 11025 Hz for a quarter
// second, so makeToneWav({}) yields 2756 one-byte frames after the 44-byte header.
struct WavTone {
  int rate = 11025;
  WavSamples samples = WavSamples::kUnsigned8;
  double seconds = 0.25;
  // The number of entries sets the channel count. Samples are interleaved in this order, so hz[0]
  // becomes the first channel.
  std::vector<int> hz = {440};  // one pitch per channel
};

namespace detail {

// Appends size raw bytes. Callers pass the tag's own length, so a literal's terminating NUL is
// never written.
inline void put(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}
// Little-endian, as RIFF is.
inline void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Writes the low byte first: 2792 as 4 bytes becomes E8 0A 00 00. With bytes set to 2, the upper
  // half of value is dropped.
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// G.711 mu-law, the telephone companding that WAV files also carry.
inline std::uint8_t muLaw(double value) {
  constexpr int kBias = 0x84;
  constexpr int kClip = 32635;
  // Scales to 16-bit range: 0.5 gives 16384 after lround.
  int pcm = static_cast<int>(std::lround(32767.0 * value));
  const int sign = pcm < 0 ? 0x80 : 0;
  // Works on the magnitude clipped to kClip, then adds kBias, so even silence has a set bit for
  // the exponent search below.
  pcm = std::min(sign != 0 ? -pcm : pcm, kClip) + kBias;
  int exponent = 7;
  // The exponent is the position of the highest set bit from bit 14 down to bit 7. For 16384 +
  // 132, bit 14 is set, giving 7; silence (132 alone) falls through to 0.
  for (int mask = 0x4000; (pcm & mask) == 0 && exponent > 0; mask >>= 1) {
    --exponent;
  }
  const int mantissa = (pcm >> (exponent + 3)) & 0x0F;
  // Sign, exponent and four mantissa bits are packed and inverted as G.711 stores them. Silence
  // gives 0xFF; 0.5 gives exponent 7 and mantissa 0, so 0x8F.
  return static_cast<std::uint8_t>(~(sign | (exponent << 4) | mantissa));
}

}  // namespace detail

// A canonical 44-byte header followed by the samples, at half of full scale.
inline std::vector<std::uint8_t> makeToneWav(const WavTone& tone) {
  const int channels = static_cast<int>(tone.hz.size());
  const int bytesPerSample = tone.samples == WavSamples::kSigned16  ? 2
                             : tone.samples == WavSamples::kFloat32 ? 4
                                                                    : 1;
  const int encoding = tone.samples == WavSamples::kFloat32 ? 3 : tone.samples == WavSamples::kMuLaw ? 7 : 1;
  // Truncates: 0.25 s at 11025 Hz is 2756.25, so 2756 frames.
  const auto frames = static_cast<std::uint32_t>(tone.seconds * tone.rate);
  const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels * bytesPerSample);

  std::vector<std::uint8_t> out;
  detail::put(out, "RIFF", 4);
  // The RIFF size counts everything after its own field: the 36 remaining header bytes plus the
  // data.
  detail::putLe(out, 36 + dataBytes, 4);
  detail::put(out, "WAVEfmt ", 8);
  detail::putLe(out, 16, 4);
  detail::putLe(out, static_cast<std::uint32_t>(encoding), 2);  // PCM 1, IEEE float 3, mu-law 7
  detail::putLe(out, static_cast<std::uint32_t>(channels), 2);
  detail::putLe(out, static_cast<std::uint32_t>(tone.rate), 4);
  // Byte rate and block align follow from the other fields: 16-bit stereo at 22050 Hz gives 88200
  // and 4.
  detail::putLe(out, static_cast<std::uint32_t>(tone.rate * channels * bytesPerSample), 4);
  detail::putLe(out, static_cast<std::uint32_t>(channels * bytesPerSample), 2);
  detail::putLe(out, static_cast<std::uint32_t>(8 * bytesPerSample), 2);
  detail::put(out, "data", 4);
  detail::putLe(out, dataBytes, 4);

  // Each frame gets one sample per channel in hz order, which is the interleaving WAV expects.
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (const int hz : tone.hz) {
      const double value = 0.5 * std::sin(2.0 * std::numbers::pi * hz * i / tone.rate);
      switch (tone.samples) {
        case WavSamples::kUnsigned8:
          // Half of full scale around the 8-bit midpoint: samples run from 65 to 192, and zero
          // becomes 128.
          out.push_back(static_cast<std::uint8_t>(std::lround(128.0 + 127.0 * value)));
          break;
        case WavSamples::kSigned16:
          // The int16 cast keeps the two's complement pattern, so -16384 goes out as 00 C0.
          detail::putLe(
              out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767.0 * value))), 2);
          break;
        case WavSamples::kMuLaw:
          out.push_back(detail::muLaw(value));
          break;
        case WavSamples::kFloat32: {
          const auto f = static_cast<float>(value);
          std::uint32_t bits = 0;
          // memcpy moves the float's bit pattern into an integer, so putLe can write it
          // little-endian like the header fields.
          std::memcpy(&bits, &f, sizeof bits);
          detail::putLe(out, bits, 4);
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace spotsieve::test
