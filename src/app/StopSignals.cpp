// SPDX-License-Identifier: GPL-3.0-or-later
// The signal handlers of the window-less runs.
#include "app/StopSignals.h"

#include <csignal>

#include "base/EventLoop.h"

namespace spotsieve {

namespace {

// The state a signal handler may touch: the flag, and the loop it wakes
// (whose wake-up is a write(2), safe in a handler).
std::atomic<bool> g_stop{false};
std::atomic<EventLoop*> g_loop{nullptr};

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<EventLoop*>::is_always_lock_free);

extern "C" void requestStop(int) {
  g_stop = true;
  if (EventLoop* loop = g_loop.load()) {
    loop->wakeFromSignal();
  }
}

extern "C" void passBrokenPipe(int) {}

}  // namespace

StopSignals::StopSignals(EventLoop& loop) {
  g_loop = &loop;
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that goes away (| head -1) makes the next write to standard
  // output fail with EPIPE, which the run acts on. Not ignored: an ignored
  // SIGPIPE would be handed on to every program started from here.
  struct sigaction pipe {};
  pipe.sa_handler = passBrokenPipe;
  sigemptyset(&pipe.sa_mask);
  sigaction(SIGPIPE, &pipe, nullptr);
}

StopSignals::~StopSignals() {
  g_loop = nullptr;
}

const std::atomic<bool>& StopSignals::stop() {
  return g_stop;
}

}  // namespace spotsieve
