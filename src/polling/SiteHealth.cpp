// SPDX-License-Identifier: GPL-3.0-or-later
// The sites' health: a pass's outcome and the runs of failing passes.
#include "polling/SiteHealth.h"

#include <algorithm>

#include "texts/MessageTable.h"

namespace spotsieve {

std::optional<Health> passHealth(const PassReport& pass) {
  if (!pass.ran) {
    return std::nullopt;
  }
  if (!pass.fetched) {
    return Health::kNotReachable;
  }
  // A page that came whole but holds nothing the scan knows is what a
  // changed layout looks like: the site answers, and we read nothing.
  return pass.readable ? Health::kWorking : Health::kUnreadable;
}

std::optional<MessageRow> healthMessageRow(Health health) {
  switch (health) {
    case Health::kNotReachable:
      return MessageRow::kSiteNotReachable;
    case Health::kUnreadable:
      return MessageRow::kSiteUnreadable;
    case Health::kWorking:
      break;
  }
  return std::nullopt;
}

std::string_view healthName(Health health) {
  switch (health) {
    case Health::kNotReachable:
      return "not reachable";
    case Health::kUnreadable:
      return "unreadable";
    case Health::kWorking:
      break;
  }
  return "working";
}

bool SiteHealth::record(const PassReport& pass) {
  const std::optional<Health> outcome = passHealth(pass);
  if (!outcome) {
    return false;
  }
  const Health before = m_shown;
  if (*outcome == Health::kWorking) {
    m_failingPasses = 0;
    m_sameKindPasses = 0;
    m_lastFailure = Health::kWorking;
    m_shown = Health::kWorking;
    return before != m_shown;
  }

  // The runs only matter up to the threshold; holding them there keeps a
  // site that fails for months from counting past what an int holds.
  m_failingPasses = std::min(m_failingPasses + 1, kFailingCyclesShown);
  m_sameKindPasses = *outcome == m_lastFailure ? std::min(m_sameKindPasses + 1, kFailingCyclesShown) : 1;
  m_lastFailure = *outcome;
  if (m_sameKindPasses >= kFailingCyclesShown ||
      (m_shown == Health::kWorking && m_failingPasses >= kFailingCyclesShown)) {
    m_shown = *outcome;
  }
  return before != m_shown;
}

}  // namespace spotsieve
