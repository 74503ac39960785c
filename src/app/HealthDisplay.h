// SPDX-License-Identifier: GPL-3.0-or-later
// The sites' health beside their lists: a cycle listener that keeps each
// site's health and shows it, in its colour, when it changes.
#pragma once

#include "app/MainView.h"
#include "polling/PollingCycle.h"
#include "polling/SiteHealth.h"

namespace spotsieve {

class MessageTable;

// The colour a state is shown in (working shows no text at all).
[[nodiscard]] BgrColour healthColour(Health health);

class HealthDisplay {
 public:
  HealthDisplay(MainView& view, const MessageTable& messages);

  void operator()(const CycleReport& report);

 private:
  void show(SpotList list, const SiteHealth& site);

  MainView& m_view;
  const MessageTable& m_messages;
  SitesHealth m_health;
};

}  // namespace spotsieve
