// SPDX-License-Identifier: GPL-3.0-or-later
// The notification text of new spots, and when it is shown.
#include "app/HitNotifications.h"

#include "base/DiagnosticLog.h"
#include "base/Notifier.h"
#include "polling/CycleHits.h"
#include "polling/SpotNotice.h"
#include "texts/Cp1250.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {
constexpr const char* kLogNoNotifications = "notifikace nejsou k dispozici";
}  // namespace

std::string hitSummary(const MessageTable& messages, std::size_t spots) {
  return cp1250ToUtf8(messages.text(MessageRow::kNewSpotsTitle)) + ": " + std::to_string(spots);
}

std::string hitBody(const std::vector<SpotFacts>& spots, const MessageTable& messages) {
  // The rows are Windows-1250: so is every line, until the whole body is
  // converted at once.
  return cp1250ToUtf8(spotNoticeBody(spots, messages.text(MessageRow::kMoreSpots)));
}

HitNotifications::HitNotifications(Notifier* notifier, const MessageTable& messages, DiagnosticLog& log,
                                   std::function<void(const std::string&)> note)
    : m_notifier(notifier), m_messages(messages), m_log(log), m_note(std::move(note)) {}

void HitNotifications::operator()(const CycleReport& report) {
  if (m_notifier == nullptr || report.newHitCount() == 0) {
    return;
  }
  const std::vector<SpotFacts> spots = spotsToTell(cycleHits(report), m_told, report.time);
  if (spots.empty()) {
    return;
  }
  if (!m_notifier->notify(hitSummary(m_messages, spots.size()), hitBody(spots, m_messages)) &&
      !m_missingLogged) {
    m_missingLogged = true;
    m_log.WriteDiagnosticLine(kLogNoNotifications);
    if (m_note) {
      m_note("no desktop notification service: new hits are not announced on the desktop");
    }
  }
}

}  // namespace spotsieve
