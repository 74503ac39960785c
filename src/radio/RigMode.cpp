// SPDX-License-Identifier: GPL-3.0-or-later
// The table from a spot's mode to the radio's. Sideband voice follows the
// usual convention (lower below 10 MHz, upper above). The digital modes are
// all run from a computer on the upper sideband, so they go to the packet
// (data) variant of USB, which routes the audio from the data port on the
// radios that have one; Hamlib maps it to plain USB on the others.
#include "radio/RigMode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace spotsieve {

namespace {

// A spot's mode and the radio's; kSideband picks USB or LSB by frequency.
constexpr std::string_view kSideband = "SSB";

struct ModeRow {
  std::string_view spotMode;
  std::string_view rigMode;
};

constexpr std::array kModeRows = {
    ModeRow{"CW", "CW"},       ModeRow{"SSB", kSideband}, ModeRow{"USB", "USB"},     ModeRow{"LSB", "LSB"},
    ModeRow{"FT8", "PKTUSB"},  ModeRow{"FT4", "PKTUSB"},  ModeRow{"RTTY", "PKTUSB"}, ModeRow{"PSK", "PKTUSB"},
    ModeRow{"DATA", "PKTUSB"}, ModeRow{"DIGI", "PKTUSB"}, ModeRow{"AM", "AM"},       ModeRow{"FM", "FM"},
};

bool sameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

const ModeRow* findRow(std::string_view word) {
  const auto* row =
      std::ranges::find_if(kModeRows, [word](const ModeRow& r) { return sameLetters(r.spotMode, word); });
  return row == kModeRows.end() ? nullptr : row;
}

}  // namespace

std::string_view rigModeFor(std::string_view spotMode, double frequencyKhz) {
  const ModeRow* row = findRow(spotMode);
  if (row == nullptr) {
    return {};
  }
  if (row->rigMode == kSideband) {
    return frequencyKhz >= kUpperSidebandFromKhz ? "USB" : "LSB";
  }
  return row->rigMode;
}

bool isTuneMode(std::string_view word) {
  return findRow(word) != nullptr;
}

}  // namespace spotsieve
