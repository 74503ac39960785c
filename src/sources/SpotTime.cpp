// SPDX-License-Identifier: GPL-3.0-or-later
// Reading spot times from the two page formats and comparing them across
// the turn of the year.
#include "sources/SpotTime.h"

#include <array>

namespace spotsieve {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// White space as atol skips it in the "C" locale, whatever the process locale.
bool isCSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The characters [pos, pos + count) of text, clipped to its end.
std::string_view field(std::string_view text, std::size_t pos, std::size_t count) {
  return pos < text.size() ? text.substr(pos, count) : std::string_view{};
}

}  // namespace

int twoCharNumber(std::string_view text) {
  text = text.substr(0, 2);
  std::size_t i = 0;
  while (i < text.size() && isCSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

int monthIndex(std::string_view name) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (name == kMonthNames[i]) {
      return static_cast<int>(i);
    }
  }
  return kUnknownMonth;
}

int SpotTime(int day, int month, int hour, int minute) {
  return day * kMinutesPerDay + month * kMinutesPerMonth + hour * 60 + minute;
}

int firstSiteSpotTime(std::string_view lineFromMarker) {
  return SpotTime(twoCharNumber(field(lineFromMarker, kFirstSiteDayColumn, 2)),
                  monthIndex(field(lineFromMarker, kFirstSiteMonthColumn, 3)),
                  twoCharNumber(field(lineFromMarker, kFirstSiteHourColumn, 2)),
                  twoCharNumber(field(lineFromMarker, kFirstSiteMinuteColumn, 2)));
}

int secondSiteSpotTime(std::string_view timeText) {
  return SpotTime(twoCharNumber(field(timeText, 0, 2)), monthIndex(field(timeText, 3, 3)),
                  twoCharNumber(field(timeText, 7, 2)), twoCharNumber(field(timeText, 10, 2)));
}

bool isNewerSpot(int spot, int remembered) {
  if (remembered == -1 || remembered == 0) {
    return true;
  }
  // Wide enough for any pair of ints a caller may remember.
  const long long step = static_cast<long long>(spot) - remembered;
  return (step > 0 && step <= kHalfYearMinutes) || -step > kHalfYearMinutes;
}

}  // namespace spotsieve
