// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the WAV image an alert plays. The header check
// must not crash and never reports a negative length; the sound output
// decodes and plays the image through SDL's disk driver into /dev/null, as
// fast as it can, and must neither crash nor play past the longest sound.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "FuzzSupport.h"
#include "polling/SdlSoundOutput.h"
#include "polling/WavFile.h"

namespace {

spotsieve::SdlSoundOutput& output() {
  // One device for the whole run: opening one per input would cost more
  // than the decoding that is fuzzed.
  static spotsieve::SdlSoundOutput* sound = [] {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    return new spotsieve::SdlSoundOutput;
  }();
  return *sound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const std::uint8_t> image(data, size);
  if (const auto seconds = spotsieve::wavSeconds(image)) {
    spotsieve::fuzz::check(*seconds >= 0.0);
  }
  output().play(image);
  return 0;
}
