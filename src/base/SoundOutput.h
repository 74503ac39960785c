// SPDX-License-Identifier: GPL-3.0-or-later
// Where the alerts sound: a tone of a given pitch and length, and a sound
// image held in memory (the bytes of a WAV file). Both calls block until
// their sound has ended, so they are made on the alerts' worker, never on
// the event loop's thread.
#pragma once

#include <cstdint>
#include <span>

namespace spotsieve {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // A tone of hz for milliseconds. Below kLowestTone it is silence of that
  // length (the cycle's Beep(1, 1000) closes each repetition with it).
  virtual void beep(int hz, int milliseconds) = 0;
  // Plays the image; one that is no sound this output can decode plays a
  // short default alert tone instead.
  virtual void play(std::span<const std::uint8_t> image) = 0;
  // Cuts the sound in progress at once and silences every later call until
  // resume(): the alerts muted, the program ending. Safe from any thread.
  virtual void interrupt() {}
  virtual void resume() {}
  // The thread that played is ending: what the output kept for it is given
  // back. Called on that thread.
  virtual void threadDone() {}

  static constexpr int kLowestTone = 37;
};

}  // namespace spotsieve
