// The desktop notification of a cycle's new hits: a summary with their
// count, and one line per hit naming the callsign and the site's host.
#pragma once

#include <functional>
#include <string>

#include "polling/PollingCycle.h"
#include "sources/SiteHosts.h"

namespace spotsieve {

class DiagnosticLog;
class MessageTable;
class Notifier;

// The summary (UTF-8) of a cycle with hits new hits, in the language of the
// moment.
[[nodiscard]] std::string hitSummary(const MessageTable& messages, int hits);
// One line per new hit, first site first: "<callsign> – <host>" (UTF-8).
[[nodiscard]] std::string hitBody(const CycleReport& report, const SiteHosts& hosts);

// A cycle listener. The hosts are read at each cycle, so a change in the
// Sites dialog shows in the next notification.
class HitNotifications {
 public:
  // notifier nullptr: nothing is shown. A missing notification service is
  // told to the diagnostic log and through note (the state log).
  HitNotifications(Notifier* notifier, const MessageTable& messages, const SiteHosts& hosts,
                   DiagnosticLog& log, std::function<void(const std::string&)> note = {});

  void operator()(const CycleReport& report);

 private:
  Notifier* m_notifier;
  const MessageTable& m_messages;
  const SiteHosts& m_hosts;
  DiagnosticLog& m_log;
  std::function<void(const std::string&)> m_note;
  // A desktop without a notification service is logged once, not per cycle.
  bool m_missingLogged = false;
};

}  // namespace spotsieve
