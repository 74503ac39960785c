// SPDX-License-Identifier: GPL-3.0-or-later
// The event loop of the window-less runs and of the core's tests: posted
// events and timers, run on one thread. Between them the loop sleeps until
// the next timer is due, an event is posted or a signal wakes it; it never
// wakes just to look.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/EventPoster.h"
#include "base/Timer.h"

namespace spotsieve {

class EventLoop;

// A timer of an EventLoop, with the window timers' rules (see Timer). It
// fires on the loop's thread; after firing it counts its interval anew.
class LoopTimer final : public Timer {
 public:
  LoopTimer(EventLoop& loop, std::function<void()> onTimer, int interval = 0);
  ~LoopTimer() override;
  LoopTimer(const LoopTimer&) = delete;
  LoopTimer& operator=(const LoopTimer&) = delete;

  void setInterval(int milliseconds) override;
  [[nodiscard]] int interval() const override { return m_interval; }
  void setOnTimer(std::function<void()> onTimer) { m_onTimer = std::move(onTimer); }

 private:
  friend class EventLoop;
  using TimePoint = std::chrono::steady_clock::time_point;

  EventLoop& m_loop;
  std::function<void()> m_onTimer;
  int m_interval = 0;
  TimePoint m_due{};
};

class EventLoop final : public EventPoster {
 public:
  EventLoop();
  ~EventLoop() override;
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  void post(std::function<void()> event) override;

  // Runs events and timers until quit() or until stopRequested says so.
  void run();
  // Ends run() once the event in progress is done; from the loop's thread.
  void quit() { m_quit = true; }
  // Asked after every wake; a signal handler sets what it reads and calls
  // wakeFromSignal.
  std::function<bool()> stopRequested;
  // Wakes run() from a signal handler: only a write(2), which is safe there.
  void wakeFromSignal() noexcept;

  // Runs the events posted so far and the timers due now, and then what
  // those posted in turn, without waiting; false when nothing was there.
  bool runPending();
  // Waits up to timeout for something to run and runs it; false when the
  // time passed with nothing to do.
  bool runOnce(std::chrono::milliseconds timeout);

 private:
  friend class LoopTimer;
  void add(LoopTimer* timer);
  void remove(LoopTimer* timer);
  bool runPosted();
  bool runDueTimers();
  // Milliseconds until the next timer is due (-1: none), at most limit.
  [[nodiscard]] int timeUntilNextTimer(int limit) const;
  void wait(int milliseconds);

  int m_wakeFd = -1;
  std::mutex m_mutex;
  std::deque<std::function<void()>> m_posted;
  std::vector<LoopTimer*> m_timers;
  bool m_quit = false;
};

}  // namespace spotsieve
