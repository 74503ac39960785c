// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM end a window-less run after its current step: the
// handler sets a flag and wakes the run's event loop.
#pragma once

#include <atomic>

namespace spotsieve {

class EventLoop;

class StopSignals {
 public:
  // Catches the signals, waking loop, until destroyed.
  explicit StopSignals(EventLoop& loop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Set once a signal came.
  [[nodiscard]] static const std::atomic<bool>& stop();
};

}  // namespace spotsieve
