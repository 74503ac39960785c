// SPDX-License-Identifier: GPL-3.0-or-later
// A sound output that writes down every call, in order, and returns at once.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "base/SoundOutput.h"

namespace spotsieve::test {

struct SoundCall {
  enum class Kind { kBeep, kPlay };
  Kind kind = Kind::kBeep;
  int hz = 0;                       // beep only
  int milliseconds = 0;             // beep only
  std::vector<std::uint8_t> image;  // play only: the bytes handed over

  static SoundCall beep(int hz, int milliseconds) { return {Kind::kBeep, hz, milliseconds, {}}; }
  static SoundCall play(std::vector<std::uint8_t> image) { return {Kind::kPlay, 0, 0, std::move(image)}; }

  bool operator==(const SoundCall&) const = default;

  // Short enough to read in a failed expectation.
  friend std::ostream& operator<<(std::ostream& out, const SoundCall& call) {
    if (call.kind == Kind::kBeep) {
      return out << "beep(" << call.hz << ", " << call.milliseconds << ")";
    }
    return out << "play(" << call.image.size() << " bytes)";
  }
};

class RecordingSoundOutput : public SoundOutput {
 public:
  void beep(int hz, int milliseconds) override { calls.push_back(SoundCall::beep(hz, milliseconds)); }
  void play(std::span<const std::uint8_t> image) override {
    calls.push_back(SoundCall::play({image.begin(), image.end()}));
  }

  // The three beeps of one repetition of the alert.
  static std::vector<SoundCall> beepSequence() {
    return {SoundCall::beep(800, 1000), SoundCall::beep(1200, 1000), SoundCall::beep(1, 1000)};
  }

  [[nodiscard]] int beeps() const { return count(SoundCall::Kind::kBeep); }
  [[nodiscard]] int plays() const { return count(SoundCall::Kind::kPlay); }

  std::vector<SoundCall> calls;

 private:
  [[nodiscard]] int count(SoundCall::Kind kind) const {
    int n = 0;
    for (const SoundCall& call : calls) {
      n += call.kind == kind ? 1 : 0;
    }
    return n;
  }
};

}  // namespace spotsieve::test
