// SPDX-License-Identifier: GPL-3.0-or-later
// The sites' health, shown only when it changes.
#include "app/HealthDisplay.h"

#include <optional>

#include <string>

#include "texts/MessageTable.h"

namespace spotsieve {

namespace {
constexpr BgrColour kNotReachableColour = 0x000000D0;  // red
constexpr BgrColour kUnreadableColour = 0x000070E0;    // orange
}  // namespace

// Every state other than not reachable gets the orange, working included; working is shown with
// empty text, so its colour is never seen.
BgrColour healthColour(Health health) {
  return health == Health::kNotReachable ? kNotReachableColour : kUnreadableColour;
}

HealthDisplay::HealthDisplay(MainView& view, const MessageTable& messages)
    : m_view(view), m_messages(messages) {}

void HealthDisplay::operator()(const CycleReport& report) {
  // record keeps each site's new health and reports which sites changed state; only those labels
  // are redrawn.
  const SitesHealthChange change = m_health.record(report);
  if (change.first) {
    show(SpotList::First, m_health.first());
  }
  if (change.second) {
    show(SpotList::Second, m_health.second());
  }
}

void HealthDisplay::show(SpotList list, const SiteHealth& site) {
  const std::optional<MessageRow> row = healthMessageRow(site.state());
  // A state without a message row gets empty text, which clears the site's label.
  m_view.setSiteHealth(list, row ? m_messages.text(*row) : std::string(), healthColour(site.state()));
}

}  // namespace spotsieve
