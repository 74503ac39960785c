// A sound output that records what it was asked to play and returns at once.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/SoundOutput.h"

namespace spotsieve::test {

class RecordingSoundOutput : public SoundOutput {
 public:
  struct Call {
    bool wav = false;  // false: a beep
    int hz = 0;
    int milliseconds = 0;
    std::vector<std::uint8_t> image;
    friend bool operator==(const Call&, const Call&) = default;
  };

  void beep(int hz, int milliseconds) override { calls.push_back({false, hz, milliseconds, {}}); }
  void play(std::span<const std::uint8_t> image) override {
    calls.push_back({true, 0, 0, {image.begin(), image.end()}});
  }

  [[nodiscard]] int beeps() const { return count(false); }
  [[nodiscard]] int plays() const { return count(true); }

  std::vector<Call> calls;

 private:
  [[nodiscard]] int count(bool wav) const {
    int n = 0;
    for (const Call& call : calls) {
      n += call.wav == wav ? 1 : 0;
    }
    return n;
  }
};

}  // namespace spotsieve::test
