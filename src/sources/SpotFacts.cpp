// SPDX-License-Identifier: GPL-3.0-or-later
// The rows are what the scanners built, so every field stands where the
// scanner put it; a field a row lacks reads as empty (or 0), never past the
// row's end.
#include "sources/SpotFacts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "sources/BandPlan.h"
#include "sources/HitRows.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SpotTime.h"

namespace spotsieve {

namespace {

constexpr std::string_view kFirstSiteMarker = "DX de ";
// Allowance for clock skew: spotTimeNear keeps a time up to one day after now in the current year
// before moving it back a year.
constexpr std::time_t kSecondsPerDay = 86400;
// tm_year counts from 1900. This is added back to get the calendar year for the four-digit check.
constexpr int kFirstYear = 1900;

// Blank or empty text gives an empty view; otherwise spaces and tabs are cut from both ends.
std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    return {};
  }
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Splits on runs of spaces and tabs only; other characters, line ends included, stay inside words.
// The views point into text, so text must outlive the result.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
    out.push_back(text.substr(at, end - at));
    at = end;
  }
  return out;
}

// Only a whole, positive, finite number counts. Trailing text, zero, negatives and parse errors
// all give 0, the value SpotFacts uses for no frequency.
double frequencyOf(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !(value > 0) || !std::isfinite(value)) {
    return 0;
  }
  return value;
}

// Returns -1 for anything that is not entirely a number, which spotTimeNear's range checks then
// refuse.
int numberOf(std::string_view digits) {
  int value = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

// "1405Z Jan 12"
std::time_t firstSiteTime(const std::vector<std::string_view>& time, std::time_t now) {
  // The first word must be five characters: its first two give the hour and the next two the
  // minute, and the fifth is not checked.
  if (time.size() < 3 || time[0].size() != 5) {
    return 0;
  }
  return spotTimeNear(numberOf(time[2]), monthIndex(time[1]), numberOf(time[0].substr(0, 2)),
                      numberOf(time[0].substr(2, 2)), now);
}

// "12 Jan 14:05"
std::time_t secondSiteTime(const std::vector<std::string_view>& time, std::time_t now) {
  // The third word must be five characters with a colon in the middle, hour before it and minute
  // after it.
  if (time.size() < 3 || time[2].size() != 5 || time[2][2] != ':') {
    return 0;
  }
  return spotTimeNear(numberOf(time[0]), monthIndex(time[1]), numberOf(time[2].substr(0, 2)),
                      numberOf(time[2].substr(3, 2)), now);
}

// "DX de SPOTTER: FREQ CALL COMMENT HHMMZ Mon DD"
void readFirstSiteRow(std::string_view row, const std::string& timeText, SpotFacts& facts) {
  // The marker is optional. Without a colon there is no spotter, and the row gives nothing beyond
  // the callsign.
  if (row.substr(0, kFirstSiteMarker.size()) == kFirstSiteMarker) {
    row.remove_prefix(kFirstSiteMarker.size());
  }
  const std::size_t colon = row.find(':');
  if (colon == std::string_view::npos) {
    return;
  }
  facts.spotter = trimmed(row.substr(0, colon));
  std::string_view rest = row.substr(colon + 1);
  const std::vector<std::string_view> head = words(rest);
  if (head.size() < 2) {
    return;
  }
  facts.frequencyKhz = frequencyOf(head[0]);
  // Drops everything up to the end of the second word, so rest begins with the comment. head[1]
  // points into rest, so the pointer difference is an offset within it.
  rest.remove_prefix(static_cast<std::size_t>(head[1].data() + head[1].size() - rest.data()));
  // The comment runs up to the time, which ends the line.
  if (!timeText.empty()) {
    // Cuts at the last occurrence of the time's first word. If that word is absent, rfind gives
    // npos and the whole rest is kept.
    const std::size_t time = rest.rfind(timeText.substr(0, timeText.find(' ')));
    rest = rest.substr(0, time);
  }
  facts.comment = trimmed(rest);
}

// Fixed columns: spotter and frequency, the callsign, the comment, the time.
void readSecondSiteRow(std::string_view row, SpotFacts& facts) {
  // Only the text before the callsign column is split. Its last word is the frequency, and its
  // first word is the spotter only when there are at least two words, so a lone word counts only
  // as the frequency.
  const std::vector<std::string_view> head = words(row.substr(0, kDxCallsignColumn));
  if (!head.empty()) {
    facts.frequencyKhz = frequencyOf(head.back());
  }
  if (head.size() > 1) {
    facts.spotter = head.front();
  }
  // A row that ends before the comment column leaves the comment empty. A row ending inside the
  // column gives what is there, since substr clips at the end.
  if (row.size() > kCommentColumn) {
    facts.comment = trimmed(row.substr(kCommentColumn, kTimeColumn - kCommentColumn));
  }
}

}  // namespace

std::time_t spotTimeNear(int day, int month, int hour, int minute, std::time_t now) {
  // Any field out of range, including the -1 of an unread number or kUnknownMonth (12), gives 0.
  if (day < 1 || day > 31 || month < 0 || month > 11 || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    return 0;
  }
  std::tm today{};
  if (::gmtime_r(&now, &today) == nullptr) {
    return 0;
  }
  std::tm parts{};
  parts.tm_year = today.tm_year;
  parts.tm_mon = month;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  // Example: with now at 1 Jan 2025 00:10 UTC, a spot of 31 Dec 23:50 lands almost a year ahead,
  // more than a day past now, so 31 Dec 2024 23:50 is used instead. A spot five minutes after now
  // keeps the current year.
  std::time_t time = ::timegm(&parts);
  if (time > now + kSecondsPerDay) {
    parts = std::tm{};
    parts.tm_year = today.tm_year - 1;
    parts.tm_mon = month;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    time = ::timegm(&parts);
  }
  // Times before the epoch are reported as 0, the same as no time.
  return time < 0 ? 0 : time;
}

std::string frequencyText(double kilohertz) {
  // NaN fails the first test, so it also gives empty text.
  if (!(kilohertz > 0) || !std::isfinite(kilohertz)) {
    return {};
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", kilohertz);
  return text;
}

std::string spotTimeIso(std::time_t time) {
  std::tm parts{};
  // A time of 0 means none. Years past 9999 would not fit the four-digit field, so they also give
  // empty text.
  if (time == 0 || ::gmtime_r(&time, &parts) == nullptr || parts.tm_year + kFirstYear > 9999) {
    return {};
  }
  char text[24];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:00Z", &parts);
  return std::string(text, length);
}

bool sameSpot(const SpotFacts& a, const SpotFacts& b) {
  // A hit with no callsign never matches, not even another hit without one.
  if (a.call.empty() || a.call != b.call) {
    return false;
  }
  // The difference is taken from the larger time, so it is never negative.
  const std::time_t apart = a.time > b.time ? a.time - b.time : b.time - a.time;
  return std::fabs(a.frequencyKhz - b.frequencyKhz) <= kSameSpotKhz && apart <= kSameSpotSeconds;
}

SpotFacts readSpotFacts(SpotList list, const std::string& row, std::time_t now) {
  SpotFacts facts;
  // The callsign and time text come from the list's own matchers. The time words are split once
  // and passed to whichever site's reader applies.
  facts.call = matchedCallsign(list, row);
  const std::string timeText = spotTimeText(list, row);
  const std::vector<std::string_view> time = words(timeText);
  if (list == SpotList::First) {
    readFirstSiteRow(row, timeText, facts);
    facts.time = firstSiteTime(time, now);
  } else {
    readSecondSiteRow(row, facts);
    facts.time = secondSiteTime(time, now);
  }
  // Band and mode depend on the frequency, and mode also on the comment, so they must come after
  // the row readers have set those fields.
  facts.band = bandName(facts.frequencyKhz);
  facts.mode = spotMode(facts.frequencyKhz, facts.comment);
  return facts;
}

}  // namespace spotsieve
