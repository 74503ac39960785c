// SPDX-License-Identifier: GPL-3.0-or-later
// A member's spot as the line a DX-cluster node sends its users. Logging
// programs read these lines by column, so every field keeps its place:
//
//   columns  1-6   "DX de "
//            7-    the spotter and a colon, left-aligned
//           ..-24  the frequency in kHz with one decimal, right-aligned
//           27-38  the spotted callsign, left-aligned (12 characters)
//           40-69  the comment, cut to its 30 characters
//           71-75  the spot's time "HHMMZ" in UTC
//
// The line ends with the time (75 characters, within the 80 of a terminal
// line) and a carriage return and line feed.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "sources/SpotFacts.h"

namespace spotsieve {

// 1-based columns of the layout above.
inline constexpr std::size_t kSpotFrequencyEndColumn = 24;
inline constexpr std::size_t kSpotCallColumn = 27;
inline constexpr std::size_t kSpotCallWidth = 12;
inline constexpr std::size_t kSpotCommentColumn = 40;
inline constexpr std::size_t kSpotCommentWidth = 30;
inline constexpr std::size_t kSpotTimeColumn = 71;
inline constexpr std::size_t kSpotLineLength = 75;
inline constexpr std::string_view kSpotLineEnd = "\r\n";

// Who is named as the spotter when the listed row names nobody.
inline constexpr std::string_view kUnknownSpotter = "SPOTSIEVE";

// Text fit for a terminal: printable ASCII kept, a byte above it (a
// Windows-1250 letter) as '?', any control character as a blank.
[[nodiscard]] std::string asciiText(std::string_view text);

// The line of a spot, ended by kSpotLineEnd. A spot without a time is
// given cycleTime. A spotter too long to leave a blank before the
// frequency is cut: the frequency's column comes first.
[[nodiscard]] std::string spotLine(const SpotFacts& spot, std::time_t cycleTime);

}  // namespace spotsieve
