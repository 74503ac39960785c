// SPDX-License-Identifier: GPL-3.0-or-later
// What a cycle cost the sites, in one line for the state log:
//
//   cost: TOTAL bytes; first site new page, N bytes, new connection; second site unchanged (304), N bytes,
//   kept connection
//
// Each site polled in the cycle gets one part: "new page", "unchanged (304)"
// or "failed", then the bytes received for it (headers and body, as they
// came over the network) and whether the connection was kept from an
// earlier fetch or opened for this one; a site that gave no answer at all
// is "failed, no answer". Scripts may read this format; it stays as it is.
#pragma once

#include <string>

#include "polling/PollingCycle.h"

namespace spotsieve {

[[nodiscard]] std::string costLine(const CycleReport& cycle);

}  // namespace spotsieve
