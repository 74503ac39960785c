// One alert repetition over the sound output.
#include "polling/AlertPlayer.h"

#include "base/SoundOutput.h"

namespace spotsieve {

void AlertPlayer::playRepetition(bool beep, bool wav, const WavSound& sound) {
  if (beep) {
    for (const Tone& tone : kAlertTones) {
      m_sound.beep(tone.hz, tone.milliseconds);
    }
  }
  if (wav && sound.WavLoaded) {
    // An image whose load failed is empty; the output plays its default
    // alert for it, as a platform would for a sound it cannot read.
    m_sound.play(sound.image);
  }
}

}  // namespace spotsieve
