// One repetition of the alert: the beep sequence and/or the WAV sound.
#pragma once

#include "polling/WavFile.h"

namespace spotsieve {

class SoundOutput;

// The WAV sound as the alerts use it: whether the file could be opened when
// its name was last checked, and the image last loaded (empty when the load
// failed, so nothing incomplete is ever played).
struct WavSound {
  bool WavLoaded = false;
  WavImage image;
};

// The beep sequence of one repetition: pitch in Hz and length in ms.
struct Tone {
  int hz;
  int milliseconds;
};
inline constexpr Tone kAlertTones[] = {{800, 1000}, {1200, 1000}, {1, 1000}};

class AlertPlayer {
 public:
  explicit AlertPlayer(SoundOutput& sound) : m_sound(sound) {}

  // Plays one repetition: the beeps when beep is set, then the WAV image
  // when wav is set and the file was loaded.
  void playRepetition(bool beep, bool wav, const WavSound& sound);

 private:
  SoundOutput& m_sound;
};

}  // namespace spotsieve
