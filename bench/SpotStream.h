// SPDX-License-Identifier: GPL-3.0-or-later
// A running stream of spots and the two sites' pages of it as they stand at
// a given polling cycle: each page is exactly the page store's capacity
// (99,998 bytes) and lists the newest spots first. A few spots arrive per
// cycle and one spot in ten is a club member's, so new hits turn up every few
// cycles, as on a live cluster. The club and its member file live here too.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "fakes/SpotPages.h"
#include "sources/PageBuffer.h"

namespace spotsieve::bench {

inline constexpr int kClubSize = 2000;
inline constexpr int kMemberEvery = 10;    // one spot in ten is a member's
inline constexpr int kSpotsPerCycle = 3;   // spots that arrive between two cycles
inline constexpr int kSpotsBefore = 1000;  // the stream's length when polling starts

// The site paths the program asks for with its start-up choices.
inline constexpr const char* kFirstSitePath = "/html/last.html";
inline constexpr const char* kSecondSitePath = "/top_250_ALL.html";

// A callsign per number: prefix, digit and three letters.
inline std::string callsign(const char* prefix, int number) {
  std::string call(prefix);
  call += static_cast<char>('0' + number % 10);
  for (int i = 0, rest = number / 10; i < 3; ++i, rest /= 26) {
    call += static_cast<char>('A' + rest % 26);
  }
  return call;
}

// "1;OK0AAA;Member 0" and so on, one line per member.
inline std::string memberFileText() {
  std::string text;
  for (int i = 0; i < kClubSize; ++i) {
    text += std::to_string(i + 1) + ";" + callsign("OK", i) + ";Member " + std::to_string(i) + "\n";
  }
  return text;
}

// Spot n of the stream, one minute after spot n - 1. The months are taken
// as 28 days long so that every date exists; the stream stays in one year
// for 483,840 spots.
inline Spot streamSpot(int n) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr std::array<const char*, 6> kFrequencies = {"1822.5",  "3512.0",  "7025.0",
                                                              "14025.0", "21074.0", "28480.5"};
  const int day = n / 1440;
  char time[16];
  std::snprintf(time, sizeof time, "%02d %s %02d:%02d", day % 28 + 1,
                kMonths[static_cast<std::size_t>(day / 28 % 12)], n % 1440 / 60, n % 60);
  std::string call =
      n % kMemberEvery == 0 ? callsign("OK", (n / kMemberEvery * 37) % kClubSize) : callsign("W", n);
  if (n % (3 * kMemberEvery) == 0) {
    call += "/P";
  }
  return {call, time, kFrequencies[static_cast<std::size_t>(n % 6)], callsign("DL", n % 500),
          "CW 599 TNX QSO"};
}

// The newest spot of the stream at a cycle.
inline int newestSpotAt(int cycle) {
  return kSpotsBefore + cycle * kSpotsPerCycle;
}

// The first site's page at a cycle: as many lines as leave room for the
// footer, padded with it to exactly the page capacity.
inline std::string firstSitePageAt(int cycle) {
  const int newest = newestSpotAt(cycle);
  std::vector<std::string> lines;
  std::size_t size = firstSitePageOfLines({}, {.footerChars = 0}).size();
  for (int n = newest; n >= 0; --n) {
    std::string line = firstSiteLine(streamSpot(n));
    if (size + line.size() + 600 > kPageTextCapacity) {
      break;
    }
    size += line.size();
    lines.push_back(std::move(line));
  }
  return firstSitePageOfLines(lines, {.footerChars = kPageTextCapacity - size});
}

// The second site's table at a cycle, padded with a comment before the end
// of the body to exactly the page capacity.
inline std::string secondSitePageAt(int cycle) {
  const int newest = newestSpotAt(cycle);
  std::vector<std::string> rows;
  std::size_t size = secondSitePageOfRows({}).size();
  for (int n = newest; n >= 0; --n) {
    std::string row = secondSiteRow(streamSpot(n));
    if (size + row.size() + 100 > kPageTextCapacity) {
      break;
    }
    size += row.size();
    rows.push_back(std::move(row));
  }
  std::string page = secondSitePageOfRows(rows);
  const std::string padding = "<!--" + std::string(kPageTextCapacity - page.size() - 7, ' ') + "-->";
  return page.insert(page.find("</body>"), padding);
}

}  // namespace spotsieve::bench
