// The notification text of new hits, and when it is shown.
#include "app/HitNotifications.h"

#include <tuple>

#include "base/DiagnosticLog.h"
#include "base/Notifier.h"
#include "sources/HitRows.h"
#include "texts/Cp1250.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {
constexpr const char* kLogNoNotifications = "notifikace nejsou k dispozici";
}  // namespace

std::string hitSummary(const MessageTable& messages, int hits) {
  return cp1250ToUtf8(messages.text(MessageRow::kNewSpotsTitle)) + ": " + std::to_string(hits);
}

std::string hitBody(const CycleReport& report, const SiteHosts& hosts) {
  std::string body;
  for (const auto& [pass, list, host] : {std::tuple{&report.first, SpotList::First, &hosts.first},
                                         std::tuple{&report.second, SpotList::Second, &hosts.second}}) {
    for (const std::string& row : pass->newRows()) {
      body += cp1250ToUtf8(matchedCallsign(list, row)) + " \u2013 " + *host + "\n";
    }
  }
  if (!body.empty()) {
    body.pop_back();
  }
  return body;
}

HitNotifications::HitNotifications(Notifier* notifier, const MessageTable& messages, const SiteHosts& hosts,
                                   DiagnosticLog& log, std::function<void(const std::string&)> note)
    : m_notifier(notifier), m_messages(messages), m_hosts(hosts), m_log(log), m_note(std::move(note)) {}

void HitNotifications::operator()(const CycleReport& report) {
  if (m_notifier == nullptr) {
    return;
  }
  const int hits = report.newHitCount();
  if (hits == 0) {
    return;
  }
  if (!m_notifier->notify(hitSummary(m_messages, hits), hitBody(report, m_hosts)) && !m_missingLogged) {
    m_missingLogged = true;
    m_log.WriteDiagnosticLine(kLogNoNotifications);
    if (m_note) {
      m_note("no desktop notification service: new hits are not announced on the desktop");
    }
  }
}

}  // namespace spotsieve
