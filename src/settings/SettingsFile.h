// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file spotsieve.ini: where it lives, the twelve [Form] keys
// the window's controls are kept under, and the [Sites] hosts. Values are
// returned as stored; the controls clamp them when they take them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/IniFile.h"
#include "sources/SiteHosts.h"

namespace spotsieve {

inline constexpr std::string_view kSettingsFileName = "spotsieve.ini";

// $XDG_CONFIG_HOME/spotsieve/spotsieve.ini, or ~/.config/spotsieve/spotsieve.ini
// (see XdgFolders.h). Never relative to the working directory: with no
// usable home either, the result is empty (a load finds no file, a save
// fails).
[[nodiscard]] std::string settingsFilePath();

inline constexpr std::string_view kFormSection = "Form";
inline constexpr std::string_view kSitesSection = "Sites";

// The [Form] keys in the order in which they are read and written.
inline constexpr std::array<std::string_view, 12> kFormKeys = {
    "kterycluster", "chzvuk",  "chbeep",  "panelopak",    "eddig", "edwav",
    "tb1",          "rgkolpa", "rgpasmo", "rgkolikspotu", "jazyk", "pauza",
};
inline constexpr std::string_view kFirstSiteKey = "first";
inline constexpr std::string_view kSecondSiteKey = "second";
inline constexpr std::string_view kSecondSiteStartKey = "second_start";

// host or host:port for each site; the caller gives the built-in ones as
// defaults.
using SiteHostSettings = SiteHosts;
using SiteHostDefaults = SiteHosts;

// What the file holds, member initialisers being the values of a first start
// without a file (the control each key belongs to in brackets).
struct StoredSettings {
  int kterycluster = 0;            // item index [kterycluster]
  bool chzvuk = true;              // [chzvuk] play the WAV file
  bool chbeep = true;              // [chbeep] sound beeps
  int panelopak = 0;               // item index [panelopak]
  std::string eddig = "dig.dip";   // member file path [eddig]
  std::string edwav = "zvuk.wav";  // WAV file path [edwav]
  int tb1 = 15;                    // track bar position [tb1]
  int rgkolpa = 0;                 // item index [rgkolpa]
  int rgpasmo = 0;                 // item index [rgpasmo]
  int rgkolikspotu = 250;          // item index [rgkolikspotu]; 250 selects the last item
  int jazyk = 0;                   // item index [rgjazyk]
  bool pauza = true;               // [cbcekani] countdown shown
  SiteHostSettings sites;

  bool operator==(const StoredSettings&) const = default;
};

// The values of the file; a missing key, a number that is not one, and a
// host that is missing, empty or not a host give the default. Never fails.
[[nodiscard]] StoredSettings readSettings(const IniFile& ini, const SiteHostDefaults& sites);

// Sets the twelve [Form] keys in their order, then the three [Sites] keys,
// leaving every other line as it is. Returns false when a value cannot be
// stored (a path holding a line break); the file must not be saved then.
[[nodiscard]] bool writeSettings(IniFile& ini, const StoredSettings& settings);
// The two halves of it: the twelve [Form] keys, and the three [Sites] keys.
[[nodiscard]] bool writeFormSettings(IniFile& ini, const StoredSettings& settings);
[[nodiscard]] bool writeSiteSettings(IniFile& ini, const SiteHostSettings& sites);

// The values as the window would show them after its controls clamped them
// (item indexes to -1 .. last item, tb1 to 1 .. 24), for reports.
[[nodiscard]] StoredSettings appliedSettings(const StoredSettings& settings);

// Reading at start: the settings of the file at path, or the defaults when
// it is missing or unreadable.
[[nodiscard]] StoredSettings loadSettingsFile(const std::string& path, const SiteHostDefaults& sites);

// Saving: updates the keys in the file as it is now, keeping everything else
// in it. Fails with "Unable to write to <path>" when the file cannot be
// written, when it is there but could not be read (writing would lose what
// else it holds), or when a value cannot be stored; the old file stays whole.
[[nodiscard]] IniSaveResult saveSettingsFile(const std::string& path, const StoredSettings& settings);

}  // namespace spotsieve
