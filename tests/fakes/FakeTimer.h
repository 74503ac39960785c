// SPDX-License-Identifier: GPL-3.0-or-later
// A timer that only remembers its interval and every interval it was given,
// with the real timers' rule that setting the current interval changes
// nothing.
#pragma once

#include <vector>

#include "base/Timer.h"

namespace spotsieve::test {

class FakeTimer : public Timer {
 public:
  explicit FakeTimer(int interval = 1000) : m_interval(interval) {}

  void setInterval(int milliseconds) override {
    if (milliseconds != m_interval) {
      m_interval = milliseconds;
      changes.push_back(milliseconds);
    }
  }
  [[nodiscard]] int interval() const override { return m_interval; }

  std::vector<int> changes;

 private:
  int m_interval;
};

}  // namespace spotsieve::test
