// SPDX-License-Identifier: GPL-3.0-or-later
// A cycle's new member spots as spot lines, each spot once.
#include "relay/RelayFeed.h"

#include "polling/CycleHits.h"
#include "relay/SpotLine.h"

namespace spotsieve {

std::vector<std::string> newSpotLines(const CycleReport& cycle, SpotMemory& sent) {
  std::vector<std::string> lines;
  for (const CycleHit& hit : cycleHits(cycle)) {
    if (sent.rememberNew(hit.facts, cycle.time)) {
      lines.push_back(spotLine(hit.facts, cycle.time));
    }
  }
  return lines;
}

}  // namespace spotsieve
