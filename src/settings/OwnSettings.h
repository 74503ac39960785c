// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own settings, kept in the settings file's [Spotsieve]
// section so that [Form] keeps its twelve keys. Switches are 1 or 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/IniFile.h"

namespace spotsieve {

inline constexpr std::string_view kProgramSection = "Spotsieve";

// Where the window's top left corner stood, in the desktop's coordinates.
struct WindowPosition {
  int x = 0;
  int y = 0;

  bool operator==(const WindowPosition&) const = default;
};

struct OwnSettings {
  bool hitsLog = true;                     // hits_log: append each new hit to hits.csv
  bool minimizeToTray = false;             // tray: a minimised or closed window goes to the tray
  bool startPolling = false;               // start_polling: press Start once the window is up
  std::optional<WindowPosition> position;  // x and y: nothing until the window was placed
  // lookup_url: a page about a callsign, with {call} where the call goes;
  // empty: the hit lists offer no lookup.
  std::string lookupUrl;
};

// The values in the file, each at its default when missing; the position
// only when both x and y are numbers.
[[nodiscard]] OwnSettings readOwnSettings(const IniFile& ini);
// Writes every key, except that start_polling is left out while it is off
// and not in the file yet, lookup_url while it is empty, and x and y
// without a position; false when the file refuses one.
[[nodiscard]] bool writeOwnSettings(IniFile& ini, const OwnSettings& own);
// Writes x and y alone; true without a position (nothing to write).
[[nodiscard]] bool writeWindowPosition(IniFile& ini, const std::optional<WindowPosition>& position);

}  // namespace spotsieve
