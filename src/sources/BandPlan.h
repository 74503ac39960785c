// SPDX-License-Identifier: GPL-3.0-or-later
// Which amateur band a frequency lies in, and which mode a spot is most
// likely in: a word of its comment that names one, else the segment of the
// IARU Region 1 band plan the frequency falls in.
#pragma once

#include <string_view>

namespace spotsieve {

// "160m" .. "6m", "4m", "2m", "70cm"; empty outside the bands.
[[nodiscard]] std::string_view bandName(double frequencyKhz);

// "CW", "SSB", "FT8", "FT4", "RTTY", "PSK", "FM", "AM", or empty when
// neither the comment nor the band plan tells.
[[nodiscard]] std::string_view spotMode(double frequencyKhz, std::string_view comment);

// The mode a word of a comment names ("usb" and "lsb" are SSB, "psk31" is
// PSK), or empty.
[[nodiscard]] std::string_view modeNamedBy(std::string_view word);

// The mode of the band plan's segment at a frequency, or empty.
[[nodiscard]] std::string_view bandPlanMode(double frequencyKhz);

}  // namespace spotsieve
