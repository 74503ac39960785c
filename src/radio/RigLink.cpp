// SPDX-License-Identifier: GPL-3.0-or-later
// The rig's state lives with the worker: only its jobs open, tune and
// close it, one at a time.
#include "radio/RigLink.h"

#include <atomic>
#include <utility>

namespace spotsieve {

struct RigLink::State {
  std::function<std::unique_ptr<Rig>()> makeRig;
  std::unique_ptr<Rig> rig;
  bool open = false;
  // The number of the latest tune asked for; older ones not yet begun are
  // dropped.
  std::atomic<unsigned> latest{0};

  ~State() {
    if (rig) {
      rig->close();
    }
  }

  std::string openOnce() {
    if (open) {
      return {};
    }
    if (!rig) {
      rig = makeRig();
    }
    std::string error = rig ? rig->open() : std::string("no radio support in this program");
    if (error.empty()) {
      open = true;
    } else if (rig) {
      rig->close();
    }
    return error;
  }

  std::string tune(const TuneRequest& request) {
    std::string error = openOnce();
    if (!error.empty()) {
      return error;
    }
    error = rig->tune(request);
    if (!error.empty()) {
      rig->close();
      open = false;
    }
    return error;
  }
};

RigLink::RigLink(EventPoster& events, std::function<std::unique_ptr<Rig>()> makeRig, WorkerMode mode)
    : m_state(std::make_shared<State>()), m_worker(events, mode) {
  m_state->makeRig = std::move(makeRig);
}

RigLink::~RigLink() = default;

void RigLink::tune(const TuneRequest& request, std::function<void(const TuneOutcome&)> done) {
  const unsigned number = ++m_state->latest;
  auto outcome = std::make_shared<TuneOutcome>(TuneOutcome{.request = request});
  m_worker.submit(
      [state = m_state, outcome, number] {
        if (number != state->latest.load()) {
          outcome->superseded = true;
          return;
        }
        outcome->error = state->tune(outcome->request);
      },
      [outcome, done = std::move(done)] {
        if (done) {
          done(*outcome);
        }
      });
}

}  // namespace spotsieve
