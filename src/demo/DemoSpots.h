// SPDX-License-Identifier: GPL-3.0-or-later
// The demo feed's spots: an endless run of small batches, one minute apart,
// some for the demo club's members and the rest for other stations, and the
// pages of both sites made from the newest of them. Everything here follows
// from the seed, the start time and a batch number, so the same question
// always gets the same page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/SpotPages.h"

namespace spotsieve {

// How many spots each page lists: the first site's page, and the second
// site's two pages (SpotCountWords "50_" and "250_").
inline constexpr std::size_t kFirstSitePageSpots = 100;
inline constexpr std::size_t kSecondSiteSmallPageSpots = 50;
inline constexpr std::size_t kSecondSiteLargePageSpots = 250;

// One spot before it is laid out for a page. A band page shows it on the
// page's band (so the 14 MHz page lists 14 MHz frequencies only); a page of
// several bands keeps it on its own band when that is one of them.
struct DemoSpot {
  std::string call;  // as the page writes it: a member may carry /P, DL/ ...
  std::string spotter;
  std::string comment;
  int day = 1;    // UTC, 1 .. 31
  int month = 0;  // 0 for January
  int hour = 0;
  int minute = 0;
  int homeBand = 0;      // index in the demo's band table
  int bandPosition = 0;  // 0 .. 999: where in a band the frequency lies
  int bandPick = 0;      // which of a page's bands it goes to when its own is not one of them
  bool member = false;   // a demo member's spot

  friend bool operator==(const DemoSpot&, const DemoSpot&) = default;
};

class DemoSpots {
 public:
  // memberCalls: the demo club in base form (at least one call is needed for
  // member spots). Batch 0 has the UTC minute of start; batch n lies n
  // minutes after it, and batches before 0 give the pages their history.
  DemoSpots(std::vector<std::string> memberCalls, std::time_t start, std::uint32_t seed);

  // The spots of batch n, in page order (all of the same minute).
  [[nodiscard]] std::vector<DemoSpot> batch(long n) const;
  // The newest count spots up to batch lastBatch, newest first.
  [[nodiscard]] std::vector<DemoSpot> newest(long lastBatch, std::size_t count) const;

  // The spots of one page as the page writes them; nothing for a word that
  // names no page (spotCount is 50 or 250).
  [[nodiscard]] std::optional<std::vector<Spot>> firstSiteSpots(std::string_view word, long lastBatch) const;
  [[nodiscard]] std::optional<std::vector<Spot>> secondSiteSpots(std::size_t spotCount, std::string_view word,
                                                                 long lastBatch) const;

  // The page at an HTTP path, "/html/<word>.html" or
  // "/top_<50_|250_><word>.html"; nothing for any other path.
  [[nodiscard]] std::optional<std::string> page(std::string_view path, long lastBatch) const;

  [[nodiscard]] const std::vector<std::string>& memberCalls() const { return m_memberCalls; }

 private:
  std::vector<std::string> m_memberCalls;
  std::time_t m_startMinute;
  std::uint32_t m_seed;
};

}  // namespace spotsieve
