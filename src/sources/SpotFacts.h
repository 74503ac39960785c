// SPDX-License-Identifier: GPL-3.0-or-later
// What a listed hit says of its spot, field by field, and when two hits are
// the same spot (one spot is often listed by both sites, and again after a
// restart).
#pragma once

#include <ctime>
#include <string>

#include "sources/SpotList.h"

namespace spotsieve {

struct SpotFacts {
  std::time_t time = 0;     // the spot's time in UTC; 0: the row gives none
  double frequencyKhz = 0;  // 0: the row gives none
  std::string call;         // the spotted callsign's base form
  std::string spotter;
  std::string comment;
  std::string band;  // "20m"; empty outside the bands
  std::string mode;  // "CW"; empty when nothing tells

  friend bool operator==(const SpotFacts&, const SpotFacts&) = default;
};

// Two hits are one spot when the base callsigns agree, the frequencies lie
// within 1 kHz and the times within 2 minutes of each other.
inline constexpr double kSameSpotKhz = 1.0;
inline constexpr std::time_t kSameSpotSeconds = 120;
[[nodiscard]] bool sameSpot(const SpotFacts& a, const SpotFacts& b);

// Reads a row of either hit list. The pages give the day and month only:
// the year is the one that puts the spot nearest before now (a spot up to a
// day ahead of now is taken as clock skew, not as last year's).
[[nodiscard]] SpotFacts readSpotFacts(SpotList list, const std::string& row, std::time_t now);

// The time of a spot given as day, month (0 = Jan), hour and minute, in the
// year that puts it nearest before now; 0 when the fields are no time.
[[nodiscard]] std::time_t spotTimeNear(int day, int month, int hour, int minute, std::time_t now);

// A frequency as the program writes it: "14025.0"; empty for 0.
[[nodiscard]] std::string frequencyText(double kilohertz);

// "YYYY-MM-DDTHH:MM:00Z" (a spot's time is to the minute); empty for 0.
[[nodiscard]] std::string spotTimeIso(std::time_t time);

}  // namespace spotsieve
