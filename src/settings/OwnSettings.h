// The program's own settings, kept in the settings file's [Spotsieve]
// section so that [Form] keeps its twelve keys. Values are 1 or 0.
#pragma once

#include <string_view>

#include "settings/IniFile.h"

namespace spotsieve {

inline constexpr std::string_view kProgramSection = "Spotsieve";

struct OwnSettings {
  bool hitsLog = true;          // hits_log: append each new hit to hits.csv
  bool minimizeToTray = false;  // tray: a minimised window goes to the tray
};

// The values in the file, each at its default when missing.
[[nodiscard]] OwnSettings readOwnSettings(const IniFile& ini);
// Writes every key; false when the file refuses one.
[[nodiscard]] bool writeOwnSettings(IniFile& ini, const OwnSettings& own);

}  // namespace spotsieve
