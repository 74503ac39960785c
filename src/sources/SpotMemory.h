// SPDX-License-Identifier: GPL-3.0-or-later
// The spots seen over the last day, to tell a new spot from one seen before
// (listed by the other site too, or again after a restart).
#pragma once

#include <cstddef>
#include <ctime>
#include <deque>

#include "sources/SpotFacts.h"

namespace spotsieve {

inline constexpr std::time_t kSpotMemorySeconds = std::time_t{24} * 60 * 60;
// Far more member spots than a day brings; a bound all the same.
inline constexpr std::size_t kSpotMemoryLimit = 20000;

class SpotMemory {
 public:
  // Whether spot is none of those seen within a day before seen; a new spot
  // is remembered as seen then.
  bool rememberNew(const SpotFacts& spot, std::time_t seen) {
    while (!m_seen.empty() &&
           (m_seen.front().at + kSpotMemorySeconds < seen || m_seen.size() >= kSpotMemoryLimit)) {
      m_seen.pop_front();
    }
    if (this->seen(spot, seen)) {
      return false;
    }
    m_seen.push_back({seen, spot});
    return true;
  }

  // Whether spot is one of those seen within a day before now.
  [[nodiscard]] bool seen(const SpotFacts& spot, std::time_t now) const {
    for (const Seen& earlier : m_seen) {
      if (earlier.at + kSpotMemorySeconds >= now && sameSpot(earlier.spot, spot)) {
        return true;
      }
    }
    return false;
  }

  [[nodiscard]] std::size_t size() const { return m_seen.size(); }

 private:
  struct Seen {
    std::time_t at;
    SpotFacts spot;
  };
  std::deque<Seen> m_seen;
};

}  // namespace spotsieve
