// SPDX-License-Identifier: GPL-3.0-or-later
// A spot's time in minutes, every month taken as 31 days, read from either
// site's page, and the comparison that tells a newer spot from an old one.
#pragma once

#include <cstddef>
#include <string_view>

namespace spotsieve {

inline constexpr int kMinutesPerDay = 1440;
inline constexpr int kMinutesPerMonth = 31 * kMinutesPerDay;  // 44,640
inline constexpr int kUnknownMonth = 12;
// Half a year of 31-day months: the widest step forward a newer spot may
// take; a larger step backward means the year has turned.
inline constexpr int kHalfYearMinutes = 6 * kMinutesPerMonth;

// The first site's time fields, in columns counted from the line marker.
inline constexpr std::size_t kFirstSiteHourColumn = 107;
inline constexpr std::size_t kFirstSiteMinuteColumn = 109;
inline constexpr std::size_t kFirstSiteMonthColumn = 119;
inline constexpr std::size_t kFirstSiteDayColumn = 123;
// A line must reach this far from its marker to hold all of them.
inline constexpr std::size_t kFirstSiteTimeColumnsEnd = 125;

// The second site's time text "DD?Mon?HH?MM" (the ? are not read).
inline constexpr std::size_t kSecondSiteTimeChars = 12;

// Two characters read the way atol reads them: leading white space, a sign,
// digits up to the first non-digit; no digits give 0. Shorter input is read
// as far as it goes; characters after the first two are never looked at.
[[nodiscard]] int twoCharNumber(std::string_view text);
// 0 for "Jan" .. 11 for "Dec" (exact, case-sensitive), kUnknownMonth for
// anything else.
[[nodiscard]] int monthIndex(std::string_view name);
[[nodiscard]] int SpotTime(int day, int month, int hour, int minute);

// SpotTime of a first-site line given from its marker on. Fields that lie
// past the end of the given text read as empty.
[[nodiscard]] int firstSiteSpotTime(std::string_view lineFromMarker);
// SpotTime of a second-site time text. Fields past its end read as empty.
[[nodiscard]] int secondSiteSpotTime(std::string_view timeText);

// Is a spot at time spot newer than the remembered time? While remembered is
// -1 or 0 every spot is new. Otherwise newer means later by at most half a
// year, or earlier by more than half a year (the year has turned).
[[nodiscard]] bool isNewerSpot(int spot, int remembered);

}  // namespace spotsieve
