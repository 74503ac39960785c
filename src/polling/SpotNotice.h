// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop notification says of a cycle's new spots: one line per
// spot, each spot once, and no more lines than fit on a screen.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "polling/CycleHits.h"
#include "sources/SpotMemory.h"

namespace spotsieve {

inline constexpr std::size_t kNoticeSpotLines = 8;

// "OK1ABC 14025.0 CW (de DL1XX)": the parts the spot has, in the code page
// the fields are in.
[[nodiscard]] std::string spotNoticeLine(const SpotFacts& spot);

// Up to kNoticeSpotLines lines, then, when there are more spots, a line of
// moreFormat with its "%s" replaced by how many more.
[[nodiscard]] std::string spotNoticeBody(const std::vector<SpotFacts>& spots, std::string_view moreFormat);

// The cycle's spots not told before: a spot both sites list is told once,
// and one told within the last day is not told again.
[[nodiscard]] std::vector<SpotFacts> spotsToTell(const std::vector<CycleHit>& hits, SpotMemory& told,
                                                 std::time_t now);

}  // namespace spotsieve
