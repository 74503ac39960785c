// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's spot generator and the pages it serves. Each batch draws from
// its own random stream (seeded by the feed's seed and the batch number), so
// no batch depends on the ones before it and any page can be made afresh.
#include "demo/DemoSpots.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <random>
#include <utility>

#include "members/BaseCallsign.h"
#include "sources/SiteUrls.h"

namespace spotsieve {

namespace {

// A band's stretch of frequencies in tenths of a kHz. From 100 MHz up the
// frequency is written in whole kHz, as the clusters do, which also keeps it
// short enough to stand beside the spotter.
struct DemoBand {
  long lowTenths;
  long widthTenths;
  int weight;  // how often spots come from this band
};

constexpr long kWholeKhzFrom = 1'000'000;  // 100 MHz in tenths of a kHz

constexpr std::array<DemoBand, 23> kBands = {{
    {1357, 21, 1},         //  0: 137 kHz
    {18100, 300, 3},       //  1: 1.8 MHz
    {35000, 800, 8},       //  2: 3.5 MHz
    {53515, 150, 1},       //  3: 5 MHz
    {70000, 2000, 10},     //  4: 7 MHz
    {101000, 500, 5},      //  5: 10 MHz
    {140000, 3500, 14},    //  6: 14 MHz
    {180680, 1000, 5},     //  7: 18 MHz
    {210000, 4500, 10},    //  8: 21 MHz
    {248900, 1000, 4},     //  9: 24 MHz
    {280000, 7000, 8},     // 10: 28 MHz
    {500000, 3000, 5},     // 11: 50 MHz
    {701000, 1500, 1},     // 12: 70 MHz
    {1440500, 3000, 4},    // 13: 144 MHz
    {2220000, 1000, 0},    // 14: 220 MHz
    {4320500, 3000, 2},    // 15: 432 MHz
    {12960000, 3000, 1},   // 16: 1.2 GHz
    {23201000, 2000, 0},   // 17: 2.3 GHz
    {34001000, 2000, 0},   // 18: 3.4 GHz
    {57600000, 2000, 0},   // 19: 5.7 GHz
    {103680000, 2000, 0},  // 20: 10 GHz
    {240480000, 2000, 0},  // 21: 24 GHz
    {470880000, 2000, 0},  // 22: 47 GHz
}};

using BandMask = std::uint32_t;
constexpr BandMask band(int index) {
  return BandMask{1} << index;
}
constexpr BandMask bandRange(int first, int last) {
  BandMask mask = 0;
  for (int i = first; i <= last; ++i) {
    mask |= band(i);
  }
  return mask;
}
constexpr BandMask kAllBands = bandRange(0, static_cast<int>(kBands.size()) - 1);
constexpr BandMask kHf = bandRange(1, 10);
constexpr BandMask kVhf = bandRange(11, 14);
constexpr BandMask kUhf = bandRange(15, 16);
constexpr BandMask kShf = bandRange(17, 22);

// The bands of each first-site page, in the order of FirstSiteBandWords. The
// mode pages (CW, QRP, DIGI, IOTA) list spots of every band.
constexpr std::array<BandMask, kFirstSiteBandCount> kFirstSiteBands = {
    kAllBands, kAllBands, kAllBands, kAllBands, kAllBands, band(0),  kHf,      kVhf,     kUhf,    kShf,
    band(1),   band(2),   band(3),   band(4),   band(5),   band(6),  band(7),  band(8),  band(9), band(10),
    band(11),  band(12),  band(13),  band(14),  band(15),  band(16), band(17), band(19), band(20)};

// The bands of each second-site page, in the order of SecondSiteBandWords.
constexpr std::array<BandMask, kSecondSiteBandCount> kSecondSiteBands = {
    kAllBands, kHf,      band(0),  band(1),  band(2),  band(3),  band(4),  band(5),  band(6),
    band(7),   band(8),  band(9),  band(10), kVhf,     band(11), band(12), band(13), band(14),
    band(15),  band(16), band(17), band(18), band(19), band(20), band(21), band(22)};

constexpr std::array<std::size_t, kSpotCountCount> kSecondSitePageSpots = {kSecondSiteSmallPageSpots,
                                                                           kSecondSiteLargePageSpots};

constexpr int kBandWeightTotal = [] {
  int total = 0;
  for (const DemoBand& b : kBands) {
    total += b.weight;
  }
  return total;
}();

// Spotters: five characters at most, so that "DX de CALL:" stays clear of
// the longest frequency on the first site's line.
constexpr std::array<std::string_view, 20> kSpotters = {
    "DJ5QA", "OE3XY", "SP7AB", "HA8KT", "S52CD", "9A2XY", "G4ABC", "F5NTZ", "ON4ZZ", "PA3EB",
    "OZ1AB", "SM5EF", "YO9GH", "LZ2IJ", "EA5KL", "I4MNO", "HB9PQ", "OH2RS", "ES1TU", "LY3VW"};

constexpr std::array<std::string_view, 14> kComments = {
    "CW",   "CW 599",     "FT8 -12 dB", "FT8",         "SSB",         "RTTY",       "tnx QSO",
    "up 2", "QSX 1.5 up", "CQ TEST",    "IOTA EU-014", "599 in JO70", "big signal", "FT4 -5 dB"};

// Other stations come from prefixes no demo member uses.
constexpr std::array<std::string_view, 24> kOtherPrefixes = {"DL", "DK", "F",  "G",  "I",  "EA", "SP", "HA",
                                                             "S5", "9A", "YU", "LZ", "YO", "UR", "W",  "K",
                                                             "VE", "JA", "VK", "ZL", "PY", "LU", "ZS", "4X"};

// Ways a member's callsign is written on a page, all with the member as
// their base form: plain, portable, mobile, or behind a country prefix.
constexpr std::array<std::string_view, 4> kCountryPrefixes = {"DL/", "OE/", "HA/", "SP/"};

constexpr int kFewestSpots = 3;
constexpr int kMostSpots = 6;
constexpr int kMostMemberSpots = 2;

using Random = std::mt19937;

int pick(Random& random, int first, int last) {
  return std::uniform_int_distribution<int>(first, last)(random);
}

template <typename T, std::size_t N>
const T& pickFrom(Random& random, const std::array<T, N>& table) {
  return table[static_cast<std::size_t>(pick(random, 0, static_cast<int>(N) - 1))];
}

int pickBand(Random& random) {
  int draw = pick(random, 0, kBandWeightTotal - 1);
  for (std::size_t i = 0; i < kBands.size(); ++i) {
    draw -= kBands[i].weight;
    if (draw < 0) {
      return static_cast<int>(i);
    }
  }
  return 0;
}

std::string memberAsWritten(Random& random, const std::string& call) {
  const int way = pick(random, 0, 19);
  if (way < 13) {
    return call;
  }
  if (way < 16) {
    return call + "/P";
  }
  if (way < 18) {
    return std::string(pickFrom(random, kCountryPrefixes)) + call;
  }
  return call + "/M";
}

std::string otherStation(Random& random) {
  std::string call(pickFrom(random, kOtherPrefixes));
  call += static_cast<char>('0' + pick(random, 1, 9));
  const int letters = pick(random, 2, 3);
  for (int i = 0; i < letters; ++i) {
    call += static_cast<char>('A' + pick(random, 0, 25));
  }
  return call;
}

// The batch's place on the calendar: the start minute plus n minutes, UTC.
std::tm batchTime(std::time_t startMinute, long n) {
  const std::time_t at = startMinute + static_cast<std::time_t>(n) * 60;
  std::tm utc{};
  gmtime_r(&at, &utc);
  return utc;
}

// The band a spot stands on in a page of these bands.
int bandOnPage(const DemoSpot& spot, BandMask bands) {
  if ((bands & band(spot.homeBand)) != 0) {
    return spot.homeBand;
  }
  int skip = spot.bandPick % std::popcount(bands);
  for (int i = 0; i < static_cast<int>(kBands.size()); ++i) {
    if ((bands & band(i)) != 0 && skip-- == 0) {
      return i;
    }
  }
  return spot.homeBand;
}

std::string frequencyText(const DemoSpot& spot, BandMask bands) {
  const DemoBand& b = kBands[static_cast<std::size_t>(bandOnPage(spot, bands))];
  const long tenths = b.lowTenths + b.widthTenths * spot.bandPosition / 1000;
  std::array<char, 24> text{};
  if (b.lowTenths >= kWholeKhzFrom) {
    std::snprintf(text.data(), text.size(), "%ld", tenths / 10);
  } else {
    std::snprintf(text.data(), text.size(), "%ld.%ld", tenths / 10, tenths % 10);
  }
  return text.data();
}

std::vector<Spot> onPage(const std::vector<DemoSpot>& spots, BandMask bands) {
  std::vector<Spot> page;
  page.reserve(spots.size());
  for (const DemoSpot& spot : spots) {
    page.push_back({spot.call, spotTimeText(spot.day, spot.month, spot.hour, spot.minute),
                    frequencyText(spot, bands), spot.spotter, spot.comment});
  }
  return page;
}

template <std::size_t N>
std::optional<std::size_t> indexOf(std::string_view word, const std::array<std::string_view, N>& words) {
  const auto found = std::find(words.begin(), words.end(), word);
  if (found == words.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - words.begin());
}

// "<start><word><end>" -> word; nothing when text is not of that shape.
std::optional<std::string_view> between(std::string_view text, std::string_view start, std::string_view end) {
  if (text.size() < start.size() + end.size() || !text.starts_with(start) || !text.ends_with(end)) {
    return std::nullopt;
  }
  return text.substr(start.size(), text.size() - start.size() - end.size());
}

}  // namespace

DemoSpots::DemoSpots(std::vector<std::string> memberCalls, std::time_t start, std::uint32_t seed)
    : m_memberCalls(std::move(memberCalls)), m_startMinute(start - start % 60), m_seed(seed) {}

std::vector<DemoSpot> DemoSpots::batch(long n) const {
  const auto bits = static_cast<std::uint64_t>(n);
  std::seed_seq seeds{m_seed, static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
  Random random(seeds);

  const int size = pick(random, kFewestSpots, kMostSpots);
  // The history before the start holds no member spots: a new user's first
  // cycle announces a couple of hits, not a minute of beeps for every
  // member spot of the last hours.
  const int members = (m_memberCalls.empty() || n < 0) ? 0 : pick(random, 1, kMostMemberSpots);
  const std::tm time = batchTime(m_startMinute, n);

  std::vector<DemoSpot> spots(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    DemoSpot& spot = spots[static_cast<std::size_t>(i)];
    spot.member = i < members;
    if (spot.member) {
      const auto member =
          static_cast<std::size_t>(pick(random, 0, static_cast<int>(m_memberCalls.size()) - 1));
      spot.call = memberAsWritten(random, m_memberCalls[member]);
    } else {
      do {
        spot.call = otherStation(random);
      } while (std::find(m_memberCalls.begin(), m_memberCalls.end(), spot.call) != m_memberCalls.end());
    }
    spot.spotter = pickFrom(random, kSpotters);
    spot.comment = pickFrom(random, kComments);
    spot.day = time.tm_mday;
    spot.month = time.tm_mon;
    spot.hour = time.tm_hour;
    spot.minute = time.tm_min;
    spot.homeBand = pickBand(random);
    spot.bandPosition = pick(random, 0, 999);
    spot.bandPick = pick(random, 0, 999);
  }
  std::shuffle(spots.begin(), spots.end(), random);
  return spots;
}

std::vector<DemoSpot> DemoSpots::newest(long lastBatch, std::size_t count) const {
  std::vector<DemoSpot> spots;
  spots.reserve(count + kMostSpots);
  for (long n = lastBatch; spots.size() < count; --n) {
    std::vector<DemoSpot> more = batch(n);
    spots.insert(spots.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  spots.resize(count);
  return spots;
}

std::optional<std::vector<Spot>> DemoSpots::firstSiteSpots(std::string_view word, long lastBatch) const {
  const auto index = indexOf(word, FirstSiteBandWords);
  if (!index) {
    return std::nullopt;
  }
  return onPage(newest(lastBatch, kFirstSitePageSpots), kFirstSiteBands[*index]);
}

std::optional<std::vector<Spot>> DemoSpots::secondSiteSpots(std::size_t spotCount, std::string_view word,
                                                            long lastBatch) const {
  const auto index = indexOf(word, SecondSiteBandWords);
  if (!index || std::find(kSecondSitePageSpots.begin(), kSecondSitePageSpots.end(), spotCount) ==
                    kSecondSitePageSpots.end()) {
    return std::nullopt;
  }
  return onPage(newest(lastBatch, spotCount), kSecondSiteBands[*index]);
}

std::optional<std::string> DemoSpots::page(std::string_view path, long lastBatch) const {
  if (const auto word = between(path, "/html/", ".html")) {
    if (const auto spots = firstSiteSpots(*word, lastBatch)) {
      return firstSitePage(*spots);
    }
    return std::nullopt;
  }
  for (std::size_t i = 0; i < SpotCountWords.size(); ++i) {
    const std::string start = "/top_" + std::string(SpotCountWords[i]);
    if (const auto word = between(path, start, ".html")) {
      if (const auto spots = secondSiteSpots(kSecondSitePageSpots[i], *word, lastBatch)) {
        return secondSitePage(*spots);
      }
    }
  }
  return std::nullopt;
}

}  // namespace spotsieve
