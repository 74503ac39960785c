// SPDX-License-Identifier: GPL-3.0-or-later
// The band edges and segments follow the IARU Region 1 band plans; the FT8
// and FT4 windows are the usual 3 kHz above each dial frequency.
#include "sources/BandPlan.h"

#include <array>
#include <cctype>
#include <string>

namespace spotsieve {

namespace {

// Both edges are inclusive, as bandName compares them.
struct Band {
  double low, high;  // kHz
  std::string_view name;
};

// The bands are ascending and none overlap, so at most one band holds any frequency.
constexpr std::array kBands{
    Band{1810, 2000, "160m"},   Band{3500, 3800, "80m"},      Band{5351.5, 5366.5, "60m"},
    Band{7000, 7200, "40m"},    Band{10100, 10150, "30m"},    Band{14000, 14350, "20m"},
    Band{18068, 18168, "17m"},  Band{21000, 21450, "15m"},    Band{24890, 24990, "12m"},
    Band{28000, 29700, "10m"},  Band{50000, 54000, "6m"},     Band{70000, 70500, "4m"},
    Band{144000, 146000, "2m"}, Band{430000, 440000, "70cm"},
};

struct Segment {
  double low, high;  // kHz, low inclusive, high exclusive
  std::string_view mode;
};

// Narrow windows first: the first segment that holds a frequency wins.
constexpr std::array kSegments{
    // FT8 and FT4 dial frequencies and the 3 kHz above them.
    Segment{1840, 1843, "FT8"},
    Segment{3573, 3576, "FT8"},
    Segment{3575.5, 3578.5, "FT4"},
    Segment{5357, 5360, "FT8"},
    Segment{7074, 7077, "FT8"},
    Segment{7047.5, 7050.5, "FT4"},
    Segment{10136, 10139, "FT8"},
    Segment{10140, 10143, "FT4"},
    Segment{14074, 14077, "FT8"},
    Segment{14080, 14083, "FT4"},
    Segment{18100, 18103, "FT8"},
    Segment{18104, 18107, "FT4"},
    Segment{21074, 21077, "FT8"},
    Segment{21140, 21143, "FT4"},
    Segment{24915, 24918, "FT8"},
    Segment{24919, 24922, "FT4"},
    Segment{28074, 28077, "FT8"},
    Segment{28180, 28183, "FT4"},
    Segment{50313, 50316, "FT8"},
    Segment{50318, 50321, "FT4"},
    Segment{144174, 144177, "FT8"},
    // CW segments, then the all-mode segments where SSB is the rule.
    Segment{1810, 1838, "CW"},
    Segment{1843, 2000, "SSB"},
    Segment{3500, 3570, "CW"},
    Segment{3600, 3800, "SSB"},
    Segment{7000, 7040, "CW"},
    Segment{7060, 7200, "SSB"},
    Segment{10100, 10130, "CW"},
    Segment{14000, 14070, "CW"},
    Segment{14101, 14350, "SSB"},
    Segment{18068, 18095, "CW"},
    Segment{18111, 18168, "SSB"},
    Segment{21000, 21070, "CW"},
    Segment{21151, 21450, "SSB"},
    Segment{24890, 24915, "CW"},
    Segment{24931, 24990, "SSB"},
    Segment{28000, 28070, "CW"},
    Segment{28320, 29000, "SSB"},
    Segment{29000, 29200, "AM"},
    Segment{29200, 29700, "FM"},
    Segment{50000, 50100, "CW"},
    Segment{50100, 50500, "SSB"},
    Segment{51000, 52000, "FM"},
    Segment{70000, 70100, "CW"},
    Segment{70100, 70250, "SSB"},
    Segment{70250, 70500, "FM"},
    Segment{144000, 144150, "CW"},
    Segment{144150, 144400, "SSB"},
    Segment{144500, 146000, "FM"},
    Segment{432000, 432100, "CW"},
    Segment{432100, 432400, "SSB"},
    Segment{433000, 435000, "FM"},
    Segment{438000, 440000, "FM"},
};

// Lookup matches the whole upper-cased word exactly, so "FT8A" or "USB2" names no mode.
struct ModeWord {
  std::string_view word;  // upper case
  std::string_view mode;
};

// Several words map to one mode: USB and LSB give SSB, and PSK31, PSK63 and BPSK give PSK.
constexpr std::array kModeWords{
    ModeWord{"CW", "CW"},     ModeWord{"SSB", "SSB"},   ModeWord{"USB", "SSB"},   ModeWord{"LSB", "SSB"},
    ModeWord{"FT8", "FT8"},   ModeWord{"FT4", "FT4"},   ModeWord{"RTTY", "RTTY"}, ModeWord{"PSK", "PSK"},
    ModeWord{"PSK31", "PSK"}, ModeWord{"PSK63", "PSK"}, ModeWord{"BPSK", "PSK"},  ModeWord{"FM", "FM"},
    ModeWord{"AM", "AM"},
};

// The unsigned char cast keeps bytes above 127 from reaching isalnum as negative values. Anything
// that is not a letter or digit splits words, so "FT8/FT4" yields FT8 first.
bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// This is a linear scan with both edges inclusive: 2000 kHz is still 160m, while 2000.1 is not.
std::string_view bandName(double frequencyKhz) {
  for (const Band& band : kBands) {
    if (frequencyKhz >= band.low && frequencyKhz <= band.high) {
      return band.name;
    }
  }
  return {};
}

std::string_view modeNamedBy(std::string_view word) {
  // A copy is upper-cased byte by byte, so "usb" matches the entry "USB".
  std::string upper;
  for (const char c : word) {
    upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  for (const ModeWord& entry : kModeWords) {
    if (upper == entry.word) {
      return entry.mode;
    }
  }
  return {};
}

// The high edge is exclusive, so segments that touch share no frequency: 29000 is AM, not SSB. The
// first match wins, so 3575.7 is FT8 even though the FT4 window begins at 3575.5.
std::string_view bandPlanMode(double frequencyKhz) {
  for (const Segment& segment : kSegments) {
    if (frequencyKhz >= segment.low && frequencyKhz < segment.high) {
      return segment.mode;
    }
  }
  return {};
}

// The first comment word that names a mode wins, even at an out-of-band frequency. Only when no
// word names one is the band plan asked. For example, 14075 kHz with "tnx cw" gives CW; with no
// mode word it gives FT8; and 14090 gives empty because no segment holds it.
std::string_view spotMode(double frequencyKhz, std::string_view comment) {
  std::size_t at = 0;
  while (at < comment.size()) {
    // Separators are skipped. When the comment ends in separators, this leaves an empty word.
    while (at < comment.size() && !isWordChar(comment[at])) {
      ++at;
    }
    std::size_t end = at;
    while (end < comment.size() && isWordChar(comment[end])) {
      ++end;
    }
    // An empty word matches no entry, so trailing separators end the loop without a result.
    if (const std::string_view mode = modeNamedBy(comment.substr(at, end - at)); !mode.empty()) {
      return mode;
    }
    at = end;
  }
  return bandName(frequencyKhz).empty() ? std::string_view() : bandPlanMode(frequencyKhz);
}

}  // namespace spotsieve
