// SPDX-License-Identifier: GPL-3.0-or-later
// A clock that shows a time the test chooses.
#pragma once

#include <ctime>

#include "base/Clock.h"

namespace spotsieve::test {

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::time_t t = 0) : time(t) {}
  [[nodiscard]] std::time_t now() const override { return time; }
  // A UTC time given by its parts.
  static std::time_t utc(int year, int month, int day, int hour, int minute) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    return ::timegm(&parts);
  }
  // A local time given by its parts.
  static std::time_t local(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  }
  std::time_t time;
};

}  // namespace spotsieve::test
