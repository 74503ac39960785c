// SPDX-License-Identifier: GPL-3.0-or-later
// Where work finished off the event loop's thread reports back: the event is
// run later on the loop's thread, between its other events. The window posts
// through Qt's queue, the headless run and the tests through EventLoop.
#pragma once

#include <functional>

namespace spotsieve {

class EventPoster {
 public:
  virtual ~EventPoster() = default;
  // Runs event on the loop's thread at a later turn. Safe from any thread.
  virtual void post(std::function<void()> event) = 0;
};

}  // namespace spotsieve
