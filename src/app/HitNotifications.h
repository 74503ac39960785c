// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop notification of a cycle's new spots: a summary with their
// count, and one line per spot with its frequency, mode and spotter. A spot
// that both sites list, or that was told in the last day, is told once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "polling/PollingCycle.h"
#include "sources/SpotFacts.h"
#include "sources/SpotMemory.h"

namespace spotsieve {

class DiagnosticLog;
class MessageTable;
class Notifier;

// The summary (UTF-8) of a notification of spots new spots, in the language
// of the moment.
[[nodiscard]] std::string hitSummary(const MessageTable& messages, std::size_t spots);
// The body (UTF-8): a line per spot, "OK1ABC 14025.0 CW (de DL1XX)", at
// most eight, then how many more, in the language of the moment.
[[nodiscard]] std::string hitBody(const std::vector<SpotFacts>& spots, const MessageTable& messages);

// A cycle listener.
class HitNotifications {
 public:
  // notifier nullptr: nothing is shown. A missing notification service is
  // told to the diagnostic log and through note (the state log).
  HitNotifications(Notifier* notifier, const MessageTable& messages, DiagnosticLog& log,
                   std::function<void(const std::string&)> note = {});

  void operator()(const CycleReport& report);

 private:
  Notifier* m_notifier;
  const MessageTable& m_messages;
  DiagnosticLog& m_log;
  SpotMemory m_told;
  std::function<void(const std::string&)> m_note;
  // A desktop without a notification service is logged once, not per cycle.
  bool m_missingLogged = false;
};

}  // namespace spotsieve
