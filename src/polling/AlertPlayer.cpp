// SPDX-License-Identifier: GPL-3.0-or-later
// The alert repetitions over the sound output.
#include "polling/AlertPlayer.h"

#include "base/SoundOutput.h"

namespace spotsieve {

void AlertPlayer::playRepetition(bool beep, bool wav, const WavSound& sound) {
  const auto stopped = [this] { return m_muted != nullptr && m_muted->load(); };
  if (beep) {
    for (const Tone& tone : kAlertTones) {
      if (stopped()) {
        return;
      }
      m_sound.beep(tone.hz, tone.milliseconds);
    }
  }
  if (wav && sound.WavLoaded && !stopped()) {
    // An image whose load failed is empty; the output plays its default
    // alert for it, as a platform would for a sound it cannot read.
    m_sound.play(*sound.image);
  }
}

void AlertPlayer::play(const AlertPlan& plan, const std::atomic<bool>& muted) {
  m_muted = &muted;
  m_sound.resume();
  for (int repetition = 0; repetition < plan.repetitions && !muted; ++repetition) {
    playRepetition(plan.beep, plan.wav, plan.sound);
  }
  m_muted = nullptr;
}

void AlertPlayer::cutSound() {
  m_sound.interrupt();
}

}  // namespace spotsieve
