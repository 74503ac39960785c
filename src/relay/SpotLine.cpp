// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a spot's line in the cluster nodes' columns.
#include "relay/SpotLine.h"

#include <algorithm>
#include <cstdio>

namespace spotsieve {

namespace {

constexpr std::string_view kDxDe = "DX de ";

// "HHMMZ" of a time in UTC.
std::string hhmmz(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02dZ", utc.tm_hour % 100, utc.tm_min % 100);
  return text;
}

std::string kilohertz(double frequency) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", frequency);
  return text;
}

// Writes text from a 1-based column, padding with blanks up to it.
void putAt(std::string& line, std::size_t column, std::string_view text) {
  if (line.size() < column - 1) {
    line.append(column - 1 - line.size(), ' ');
  }
  line.append(text);
}

// "DX de CALL:" and the frequency ending at its column, with at least one
// blank between them.
std::string spotterAndFrequency(std::string_view spotter, const std::string& frequency) {
  const std::size_t room = kSpotFrequencyEndColumn - std::min(frequency.size(), kSpotFrequencyEndColumn);
  const std::size_t fixed = kDxDe.size() + 2;  // the colon and one blank
  const std::size_t spotterRoom = room > fixed ? room - fixed : 0;
  std::string line(kDxDe);
  line.append(spotter.substr(0, spotterRoom));
  line.push_back(':');
  // A frequency too long for its field (none the bands have) still gets
  // its blank.
  const std::size_t used = line.size() + frequency.size();
  line.append(used < kSpotFrequencyEndColumn ? kSpotFrequencyEndColumn - used : 1, ' ');
  line.append(frequency);
  return line;
}

}  // namespace

std::string asciiText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      out.push_back('?');
    } else if (byte < 0x20 || byte == 0x7F) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string spotLine(const SpotFacts& spot, std::time_t cycleTime) {
  const std::string spotter = spot.spotter.empty() ? std::string(kUnknownSpotter) : asciiText(spot.spotter);
  std::string line = spotterAndFrequency(spotter, kilohertz(spot.frequencyKhz));
  putAt(line, kSpotCallColumn, asciiText(spot.call).substr(0, kSpotCallWidth));
  putAt(line, kSpotCommentColumn, asciiText(spot.comment).substr(0, kSpotCommentWidth));
  putAt(line, kSpotTimeColumn, hhmmz(spot.time != 0 ? spot.time : cycleTime));
  line.append(kSpotLineEnd);
  return line;
}

}  // namespace spotsieve
