// SPDX-License-Identifier: GPL-3.0-or-later
// The spots seen over the last day, to tell a new spot from one seen before
// (listed by the other site too, or again after a restart).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <unordered_map>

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
    forgetOld(seen);
    if (this->seen(spot, seen)) {
      return false;
    }
    m_byCall.emplace(spot.call, m_firstNumber + m_seen.size());
    m_seen.push_back({seen, spot});
    return true;
  }

  // Whether spot is one of those seen within a day before now. Only spots
  // of the same callsign can be the same spot: those alone are compared,
  // so a long day costs no more than a short one.
  [[nodiscard]] bool seen(const SpotFacts& spot, std::time_t now) const {
    const auto [from, to] = m_byCall.equal_range(spot.call);
    return std::any_of(from, to, [&](const auto& entry) {
      const Seen& earlier = m_seen[entry.second - m_firstNumber];
      return earlier.at + kSpotMemorySeconds >= now && sameSpot(earlier.spot, spot);
    });
  }

  [[nodiscard]] std::size_t size() const { return m_seen.size(); }

 private:
  struct Seen {
    std::time_t at;
    SpotFacts spot;
  };

  // Forgets the spots seen over a day before now, and the oldest while the
  // memory is full.
  void forgetOld(std::time_t now) {
    while (!m_seen.empty() &&
           (m_seen.front().at + kSpotMemorySeconds < now || m_seen.size() >= kSpotMemoryLimit)) {
      auto [from, to] = m_byCall.equal_range(m_seen.front().spot.call);
      for (; from != to; ++from) {
        if (from->second == m_firstNumber) {
          m_byCall.erase(from);
          break;
        }
      }
      m_seen.pop_front();
      ++m_firstNumber;
    }
  }

  // In the order seen; each spot is numbered as it comes, m_seen's first
  // being m_firstNumber.
  std::deque<Seen> m_seen;
  std::uint64_t m_firstNumber = 0;
  // The numbers of the spots of each callsign.
  std::unordered_multimap<std::string, std::uint64_t> m_byCall;
};

}  // namespace spotsieve
