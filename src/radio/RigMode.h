// SPDX-License-Identifier: GPL-3.0-or-later
// The mode a tune puts the radio in, from the mode a spot is in (or the one
// a user names) and its frequency.
#pragma once

#include <string_view>

namespace spotsieve {

// Sideband voice goes on the upper sideband from here up, the lower below.
inline constexpr double kUpperSidebandFromKhz = 10000.0;

// The Hamlib mode name for a spot's mode at a frequency ("CW", "USB",
// "LSB", "PKTUSB", "AM", "FM"); case does not matter. Empty for a mode the
// table does not know (or none): the radio then keeps its own mode.
[[nodiscard]] std::string_view rigModeFor(std::string_view spotMode, double frequencyKhz);

// Whether rigModeFor knows the word as a mode.
[[nodiscard]] bool isTuneMode(std::string_view word);

}  // namespace spotsieve
