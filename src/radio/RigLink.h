// SPDX-License-Identifier: GPL-3.0-or-later
// The program's line to the radio: tunes run on a worker of their own, so
// the event loop never waits for the radio, and each outcome comes back to
// the loop as an event. The rig is opened by the first tune and kept open;
// a call that fails closes it, and the next tune opens it again (a rigctld
// restarted, a radio switched back on).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Worker.h"
#include "radio/Rig.h"

namespace spotsieve {

class EventPoster;

struct TuneOutcome {
  TuneRequest request;
  std::string error;  // why it failed (English); empty when tuned
  // A later tune was asked for before this one began: it was not sent, as
  // the radio would have left the frequency at once.
  bool superseded = false;
};

class RigLink {
 public:
  // makeRig runs on the worker, once, at the first tune.
  RigLink(EventPoster& events, std::function<std::unique_ptr<Rig>()> makeRig,
          WorkerMode mode = WorkerMode::kThread);
  ~RigLink();
  RigLink(const RigLink&) = delete;
  RigLink& operator=(const RigLink&) = delete;

  // done runs on the loop's thread with the outcome, unless the link has
  // gone by then.
  void tune(const TuneRequest& request, std::function<void(const TuneOutcome&)> done);

 private:
  struct State;
  std::shared_ptr<State> m_state;
  // Last, so that its thread ends before the rig is closed.
  Worker m_worker;
};

}  // namespace spotsieve
