// SPDX-License-Identifier: GPL-3.0-or-later
// The loop waits in poll(2) on an eventfd: a post or a signal writes to it,
// and the timeout is the time until the next timer is due.
#include "base/EventLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace spotsieve {

namespace {
using SteadyClock = std::chrono::steady_clock;
}  // namespace

LoopTimer::LoopTimer(EventLoop& loop, std::function<void()> onTimer, int interval)
    : m_loop(loop), m_onTimer(std::move(onTimer)) {
  m_loop.add(this);
  setInterval(interval);
}

LoopTimer::~LoopTimer() {
  m_loop.remove(this);
}

void LoopTimer::setInterval(int milliseconds) {
  const int interval = std::max(0, milliseconds);
  if (interval == m_interval) {
    return;
  }
  m_interval = interval;
  m_due = SteadyClock::now() + std::chrono::milliseconds(interval);
}

EventLoop::EventLoop() : m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (m_wakeFd < 0) {
    throw std::runtime_error("cannot create the event loop's wake-up descriptor");
  }
}

EventLoop::~EventLoop() {
  ::close(m_wakeFd);
}

void EventLoop::add(LoopTimer* timer) {
  m_timers.push_back(timer);
}

void EventLoop::remove(LoopTimer* timer) {
  std::erase(m_timers, timer);
}

void EventLoop::wakeFromSignal() noexcept {
  const std::uint64_t one = 1;
  // Nothing can be done about a failed write here; the counter is at most
  // full, which wakes the loop just the same.
  [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
}

void EventLoop::post(std::function<void()> event) {
  {
    const std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(event));
  }
  wakeFromSignal();
}

bool EventLoop::runPosted() {
  std::deque<std::function<void()>> events;
  {
    const std::lock_guard lock(m_mutex);
    events.swap(m_posted);
  }
  for (auto& event : events) {
    event();
  }
  return !events.empty();
}

bool EventLoop::runDueTimers() {
  bool ran = false;
  // A timer's handler may stop, restart or destroy timers: each one is
  // looked up again before it fires.
  const std::vector<LoopTimer*> timers = m_timers;
  for (LoopTimer* timer : timers) {
    if (std::find(m_timers.begin(), m_timers.end(), timer) == m_timers.end()) {
      continue;
    }
    if (timer->m_interval > 0 && SteadyClock::now() >= timer->m_due) {
      timer->m_due = SteadyClock::now() + std::chrono::milliseconds(timer->m_interval);
      ran = true;
      if (timer->m_onTimer) {
        timer->m_onTimer();
      }
    }
  }
  return ran;
}

int EventLoop::timeUntilNextTimer(int limit) const {
  int wait = limit;
  const auto now = SteadyClock::now();
  for (const LoopTimer* timer : m_timers) {
    if (timer->m_interval <= 0) {
      continue;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(timer->m_due - now).count();
    const int ms = static_cast<int>(std::clamp<long long>(left, 0, 1'000'000'000));
    wait = wait < 0 ? ms : std::min(wait, ms);
  }
  return wait;
}

void EventLoop::wait(int milliseconds) {
  pollfd wake{m_wakeFd, POLLIN, 0};
  if (::poll(&wake, 1, milliseconds) > 0) {
    std::uint64_t count = 0;
    while (::read(m_wakeFd, &count, sizeof count) > 0) {
    }
  }
}

bool EventLoop::runPending() {
  bool ran = false;
  while (runPosted() || runDueTimers()) {
    ran = true;
  }
  return ran;
}

bool EventLoop::runOnce(std::chrono::milliseconds timeout) {
  if (runPending()) {
    return true;
  }
  wait(timeUntilNextTimer(static_cast<int>(timeout.count())));
  return runPending();
}

void EventLoop::run() {
  m_quit = false;
  while (!m_quit && !(stopRequested && stopRequested())) {
    runPending();
    if (m_quit || (stopRequested && stopRequested())) {
      break;
    }
    wait(timeUntilNextTimer(-1));
  }
}

}  // namespace spotsieve
