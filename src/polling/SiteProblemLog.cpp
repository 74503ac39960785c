// SPDX-License-Identifier: GPL-3.0-or-later
#include "polling/SiteProblemLog.h"

#include "polling/PassProblem.h"
#include "texts/Cp1250.h"

namespace spotsieve {

namespace {
constexpr const char* kWorkingAgain = "works again";
}  // namespace

void SiteProblemLog::record(const CycleReport& cycle, const MessageTable& messages) {
  recordPass(cycle.first, SpotList::First, messages, m_first);
  recordPass(cycle.second, SpotList::Second, messages, m_second);
}

void SiteProblemLog::recordPass(const PassReport& pass, SpotList list, const MessageTable& messages,
                                std::string& last) {
  // A pass that did not run leaves last as it was, so a site that was not chosen neither repeats
  // its reason nor is reported as working again.
  if (!pass.ran) {
    return;
  }
  std::string reason = cp1250ToUtf8(passProblemText(pass, list, messages));
  // When the message table yields no text but the pass still carries a problem of its own, that
  // raw text is logged instead of nothing.
  if (reason.empty() && !pass.problem.empty()) {
    reason = cp1250ToUtf8(pass.problem);
  }
  // Equal reasons write nothing: two empty ones while all works, or the same fault again. Empty
  // after a reason is the "works again" line.
  if (reason == last) {
    return;
  }
  const std::string site = std::string(siteName(list)) + " site: ";
  if (reason.empty()) {
    m_write(site + kWorkingAgain);
  } else {
    m_write(site + reason + (pass.url.empty() ? "" : " (" + pass.url + ")"));
  }
  last = std::move(reason);
}

}  // namespace spotsieve
