// SPDX-License-Identifier: GPL-3.0-or-later
// A cycle's new hits with what each says of its spot: what the log of hits,
// the notifications and the headless output make of a cycle.
#pragma once

#include <string>
#include <vector>

#include "polling/PollingCycle.h"
#include "sources/SpotFacts.h"

namespace spotsieve {

struct CycleHit {
  SpotList list;
  std::string row;  // as listed (Windows-1250)
  SpotFacts facts;
};

// The first site's new rows, then the second's, each read as of the
// cycle's start (the year of a spot's time follows from it).
[[nodiscard]] inline std::vector<CycleHit> cycleHits(const CycleReport& cycle) {
  std::vector<CycleHit> hits;
  for (const std::string& row : cycle.first.newRows()) {
    hits.push_back({SpotList::First, row, readSpotFacts(SpotList::First, row, cycle.time)});
  }
  for (const std::string& row : cycle.second.newRows()) {
    hits.push_back({SpotList::Second, row, readSpotFacts(SpotList::Second, row, cycle.time)});
  }
  return hits;
}

}  // namespace spotsieve
