// A spot's time in minutes, every month taken as 31 days, and the comparison
// that tells a newer spot from an old one.
#pragma once

#include <string_view>

namespace spotsieve {

inline constexpr int kMinutesPerDay = 1440;
inline constexpr int kMinutesPerMonth = 31 * kMinutesPerDay;  // 44,640
inline constexpr int kUnknownMonth = 12;

// Two characters read the way atol reads them: leading white space, a sign,
// digits up to the first non-digit; no digits give 0. Shorter input is read
// as far as it goes.
[[nodiscard]] int twoCharNumber(std::string_view text);
// 0 for "Jan" .. 11 for "Dec" (exact, case-sensitive), kUnknownMonth otherwise.
[[nodiscard]] int monthIndex(std::string_view name);
[[nodiscard]] int SpotTime(int day, int month, int hour, int minute);

// Is a spot at time spot newer than the remembered time? While remembered is
// -1 or 0 every spot is new. Otherwise newer means later within half a year,
// or so much earlier that the year has turned.
[[nodiscard]] bool isNewerSpot(int spot, int remembered);

}  // namespace spotsieve
