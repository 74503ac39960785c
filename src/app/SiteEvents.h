// SPDX-License-Identifier: GPL-3.0-or-later
// The Sites dialog's two actions, as events for Program::handle: they carry
// what the user typed, which a ControlEvent cannot.
#pragma once

#include <functional>
#include <string>

#include "sources/SiteHosts.h"

namespace spotsieve {

// OK: the hosts take effect at once (URLs and captions), and [Sites] is
// written to the settings file at once.
struct SitesApplied {
  SiteHosts hosts;
};

// Test: fetches the page the typed host gives now, with the bands chosen,
// on a worker of its own; done gets what came back (Windows-1250): why it
// failed, or the spot lines or table rows found.
struct SiteTestAsked {
  SiteRole role = SiteRole::kFirst;
  std::string typed;
  std::function<void(const std::string&)> done;
};

}  // namespace spotsieve
