// SPDX-License-Identifier: GPL-3.0-or-later
// A hit's tune: the spot's frequency and the mode its mode gives, sent to
// the radio through a RigLink made at the first tune; what came of it shown
// in the status line and written to the state log. With the radio switched
// off in [Rig] the status line says how to switch it on, and nothing is
// opened.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/Worker.h"
#include "radio/Rig.h"
#include "radio/RigLink.h"
#include "settings/RigSettings.h"
#include "sources/SpotList.h"

namespace spotsieve {

class CycleView;
class EventPoster;
class MessageTable;

// "14025.0 kHz CW", or "14025.0 kHz" for a tune that keeps the mode.
[[nodiscard]] std::string tuneText(const TuneRequest& request);

// The radio's settings and the parts a tune works with.
struct RigTuningParts {
  RigSettings settings;
  std::string settingsPath;  // named when the radio is off
  RigFactory newRig;         // nullptr: no radio can be made
  EventPoster& events;
  WorkerMode workMode;
  CycleView& view;
  const MessageTable& messages;
  // One line of the state log; problem tells a failure from a fact.
  std::function<void(bool problem, const std::string& line)> note;
  // The error boundary an outcome is shown within.
  std::function<void(const std::function<void()>&)> dispatch;
};

class RigTuning {
 public:
  explicit RigTuning(RigTuningParts parts) : m_parts(std::move(parts)) {}

  // Tunes to the spot of a row of a list, read at now; a row without a
  // frequency tunes nothing.
  void tune(SpotList list, const std::string& row, std::time_t now);
  // Tunes to a request as given.
  void tune(const TuneRequest& request);

 private:
  void show(const TuneOutcome& outcome);

  RigTuningParts m_parts;
  std::unique_ptr<RigLink> m_link;
};

}  // namespace spotsieve
