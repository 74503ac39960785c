// SPDX-License-Identifier: GPL-3.0-or-later
// What a listed hit row says of its spot: the callsign that matched a
// member, and the spot's time as the page gave it.
#pragma once

#include <string>

#include "sources/SpotList.h"

namespace spotsieve {

// The base form of the spotted callsign in a row of the list (empty for a
// row that holds none, such as the first site's padding rows).
[[nodiscard]] std::string matchedCallsign(SpotList list, const std::string& row);

// The spot's time text as the row shows it ("1200Z Dec 12" on the first
// site, "12 Dec 12:00" on the second), empty when the row has none.
[[nodiscard]] std::string spotTimeText(SpotList list, const std::string& row);

}  // namespace spotsieve
