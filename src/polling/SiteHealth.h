// SPDX-License-Identifier: GPL-3.0-or-later
// The health of each site as the front ends show it: working, not reachable
// or unreadable, told from the passes of the polling cycle.
#pragma once

#include <optional>
#include <string_view>

#include "polling/PollingCycle.h"

namespace spotsieve {

enum class Health {
  kWorking,
  kNotReachable,  // the page did not come whole
  kUnreadable,    // the page came whole, but without what the scan reads
};

// Failing cycles in a row before a site is shown as failing. One bad
// download is common and says little; three in a row at the usual period
// are a few minutes of a site that does not work.
inline constexpr int kFailingCyclesShown = 3;

// What one pass came to; nothing for a pass that did not run.
[[nodiscard]] std::optional<Health> passHealth(const PassReport& pass);

// The message row that names a state (none for working, which shows nothing).
[[nodiscard]] std::optional<MessageRow> healthMessageRow(Health health);
// A fixed English name for logs and the headless output.
[[nodiscard]] std::string_view healthName(Health health);

// One site's state machine.
//
// A site is shown failing once kFailingCyclesShown of its passes in a row
// have failed, in any mix of the two kinds; the kind shown is that of the
// pass that tipped it over. After that the shown kind changes only when the
// other kind has lasted kFailingCyclesShown passes in a row, so a site that
// flips between the two does not make its text flicker. The first good pass
// shows it working again at once. A pass that did not run (the site was not
// chosen) neither counts nor breaks a run.
class SiteHealth {
 public:
  // Takes one pass into account; returns whether the shown state changed.
  bool record(const PassReport& pass);

  [[nodiscard]] Health state() const { return m_shown; }

 private:
  Health m_shown = Health::kWorking;
  Health m_lastFailure = Health::kWorking;
  int m_failingPasses = 0;   // in a row, of any kind
  int m_sameKindPasses = 0;  // in a row, of m_lastFailure's kind
};

// Both sites, fed one cycle report at a time.
struct SitesHealthChange {
  bool first = false;
  bool second = false;

  [[nodiscard]] bool any() const { return first || second; }
};

class SitesHealth {
 public:
  SitesHealthChange record(const CycleReport& cycle) {
    return {m_first.record(cycle.first), m_second.record(cycle.second)};
  }
  [[nodiscard]] const SiteHealth& first() const { return m_first; }
  [[nodiscard]] const SiteHealth& second() const { return m_second; }

 private:
  SiteHealth m_first;
  SiteHealth m_second;
};

}  // namespace spotsieve
