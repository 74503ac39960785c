// SPDX-License-Identifier: GPL-3.0-or-later
// The alerts of one cycle: the beep sequence and/or the WAV sound, once per
// repetition, played on the alerts' worker.
#pragma once

#include <atomic>
#include <memory>

#include "polling/WavFile.h"

namespace spotsieve {

class SoundOutput;

// The WAV sound as the alerts use it: whether the file could be opened when
// its name was last checked, and the image last loaded (empty when the load
// failed, so nothing incomplete is ever played). The image is shared with
// an alert run in progress, which a new load does not disturb.
struct WavSound {
  bool WavLoaded = false;
  std::shared_ptr<const WavImage> image = std::make_shared<const WavImage>();
};

// The beep sequence of one repetition: pitch in Hz and length in ms.
struct Tone {
  int hz;
  int milliseconds;
};
inline constexpr Tone kAlertTones[] = {{800, 1000}, {1200, 1000}, {1, 1000}};

// What a cycle's alert step plays, fixed when the step begins.
struct AlertPlan {
  int repetitions = 0;
  bool beep = false;  // chbeep
  bool wav = false;   // chzvuk
  WavSound sound;
};

class AlertPlayer {
 public:
  explicit AlertPlayer(SoundOutput& sound) : m_sound(sound) {}

  // Plays one repetition: the beeps when beep is set, then the WAV image
  // when wav is set and the file was loaded.
  void playRepetition(bool beep, bool wav, const WavSound& sound);
  // Plays the plan's repetitions; blocks while they sound. Stops before the
  // next sound once muted is set (mute() also cuts the one sounding).
  void play(const AlertPlan& plan, const std::atomic<bool>& muted);
  // Safe from any thread while play() runs elsewhere.
  void cutSound();

 private:
  SoundOutput& m_sound;
  const std::atomic<bool>* m_muted = nullptr;
};

}  // namespace spotsieve
