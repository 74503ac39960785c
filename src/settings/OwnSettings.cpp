// SPDX-License-Identifier: GPL-3.0-or-later
// The [Spotsieve] keys, read and written in one place.
#include "settings/OwnSettings.h"

#include <climits>

namespace spotsieve {

namespace {
constexpr std::string_view kHitsLogKey = "hits_log";
constexpr std::string_view kTrayKey = "tray";
constexpr std::string_view kStartPollingKey = "start_polling";
constexpr std::string_view kXKey = "x";
constexpr std::string_view kYKey = "y";
constexpr std::string_view kLookupUrlKey = "lookup_url";

// A coordinate that is missing or no number gives no position at all: half
// a position would put the window somewhere the user never had it.
std::optional<int> readCoordinate(const IniFile& ini, std::string_view key) {
  const std::optional<std::string> text = ini.get(kProgramSection, key);
  if (!text) {
    return std::nullopt;
  }
  // Two fallbacks tell a text that is no number from one that is.
  const int low = readInteger(*text, INT_MIN);
  const int high = readInteger(*text, INT_MAX);
  if (low != high) {
    return std::nullopt;
  }
  return low;
}

// A file from before the switch existed gets it only once it is switched
// on: until then Konec writes the section as it always did.
bool writeStartPolling(IniFile& ini, bool on) {
  if (!on && !ini.get(kProgramSection, kStartPollingKey)) {
    return true;
  }
  return ini.writeBool(kProgramSection, kStartPollingKey, on);
}
}  // namespace

OwnSettings readOwnSettings(const IniFile& ini) {
  const OwnSettings defaults;
  OwnSettings own;
  own.hitsLog = ini.readBool(kProgramSection, kHitsLogKey, defaults.hitsLog);
  own.minimizeToTray = ini.readBool(kProgramSection, kTrayKey, defaults.minimizeToTray);
  own.startPolling = ini.readBool(kProgramSection, kStartPollingKey, defaults.startPolling);
  own.lookupUrl = ini.readString(kProgramSection, kLookupUrlKey, defaults.lookupUrl);
  const std::optional<int> x = readCoordinate(ini, kXKey);
  const std::optional<int> y = readCoordinate(ini, kYKey);
  if (x && y) {
    own.position = WindowPosition{.x = *x, .y = *y};
  }
  return own;
}

bool writeOwnSettings(IniFile& ini, const OwnSettings& own) {
  return ini.writeBool(kProgramSection, kHitsLogKey, own.hitsLog) &&
         ini.writeBool(kProgramSection, kTrayKey, own.minimizeToTray) &&
         writeStartPolling(ini, own.startPolling) &&
         (own.lookupUrl.empty() || ini.writeString(kProgramSection, kLookupUrlKey, own.lookupUrl)) &&
         writeWindowPosition(ini, own.position);
}

bool writeWindowPosition(IniFile& ini, const std::optional<WindowPosition>& position) {
  if (!position) {
    return true;
  }
  return ini.writeInteger(kProgramSection, kXKey, position->x) &&
         ini.writeInteger(kProgramSection, kYKey, position->y);
}

}  // namespace spotsieve
