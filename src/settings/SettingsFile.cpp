// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: the keys read with their defaults and value forms, and
// written back in the same order.
//
// The values are handed on as stored; the two path values are kept whole at
// any length, since a path cut short names another file. A host is checked
// here because it goes straight into the page addresses: a stored value that
// could not be a host (a blank, a "/", an empty text) falls back to the
// built-in host instead of making a broken address.
#include "settings/SettingsFile.h"

#include <algorithm>
#include <charconv>

#include "base/XdgFolders.h"
#include "settings/ControlRanges.h"

namespace spotsieve {
namespace {

enum FormKey {
  kKterycluster,
  kChzvuk,
  kChbeep,
  kPanelopak,
  kEddig,
  kEdwav,
  kTb1,
  kRgkolpa,
  kRgpasmo,
  kRgkolikspotu,
  kJazyk,
  kPauza,
};

constexpr std::string_view key(FormKey k) {
  return kFormKeys[static_cast<std::size_t>(k)];
}

static_assert(key(kKterycluster) == "kterycluster" && key(kPauza) == "pauza");

std::string readHost(const IniFile& ini, std::string_view key, const std::string& fallback) {
  std::optional<std::string> host = ini.get(kSitesSection, key);
  if (host && isValidHost(*host)) {
    return std::move(*host);
  }
  return fallback;
}

}  // namespace

std::string settingsFilePath() {
  return programFile(XdgFolder::kConfig, kSettingsFileName);
}

StoredSettings readSettings(const IniFile& ini, const SiteHostDefaults& sites) {
  const StoredSettings defaults;
  StoredSettings s;
  s.kterycluster = ini.readInteger(kFormSection, key(kKterycluster), defaults.kterycluster);
  s.chzvuk = ini.readBool(kFormSection, key(kChzvuk), defaults.chzvuk);
  s.chbeep = ini.readBool(kFormSection, key(kChbeep), defaults.chbeep);
  s.panelopak = ini.readInteger(kFormSection, key(kPanelopak), defaults.panelopak);
  s.eddig = ini.readString(kFormSection, key(kEddig), defaults.eddig);
  s.edwav = ini.readString(kFormSection, key(kEdwav), defaults.edwav);
  s.tb1 = ini.readInteger(kFormSection, key(kTb1), defaults.tb1);
  s.rgkolpa = ini.readInteger(kFormSection, key(kRgkolpa), defaults.rgkolpa);
  s.rgpasmo = ini.readInteger(kFormSection, key(kRgpasmo), defaults.rgpasmo);
  s.rgkolikspotu = ini.readInteger(kFormSection, key(kRgkolikspotu), defaults.rgkolikspotu);
  s.jazyk = ini.readInteger(kFormSection, key(kJazyk), defaults.jazyk);
  // Stored as an integer, not a boolean, though it means the same.
  s.pauza = ini.readInteger(kFormSection, key(kPauza), defaults.pauza ? 1 : 0) != 0;
  s.sites.first = readHost(ini, kFirstSiteKey, sites.first);
  s.sites.second = readHost(ini, kSecondSiteKey, sites.second);
  s.sites.secondStart = readHost(ini, kSecondSiteStartKey, sites.secondStart);
  return s;
}

bool writeSettings(IniFile& ini, const StoredSettings& s) {
  const bool form = writeFormSettings(ini, s);
  const bool sites = writeSiteSettings(ini, s.sites);
  return form && sites;
}

bool writeFormSettings(IniFile& ini, const StoredSettings& s) {
  // Every key is written even after one fails, so the order in the file is
  // the same; the caller does not save a file with a failed key anyway.
  bool ok = true;
  ok &= ini.writeInteger(kFormSection, key(kKterycluster), s.kterycluster);
  ok &= ini.writeBool(kFormSection, key(kChzvuk), s.chzvuk);
  ok &= ini.writeBool(kFormSection, key(kChbeep), s.chbeep);
  ok &= ini.writeInteger(kFormSection, key(kPanelopak), s.panelopak);
  ok &= ini.writeString(kFormSection, key(kEddig), s.eddig);
  ok &= ini.writeString(kFormSection, key(kEdwav), s.edwav);
  ok &= ini.writeInteger(kFormSection, key(kTb1), s.tb1);
  ok &= ini.writeInteger(kFormSection, key(kRgkolpa), s.rgkolpa);
  ok &= ini.writeInteger(kFormSection, key(kRgpasmo), s.rgpasmo);
  ok &= ini.writeInteger(kFormSection, key(kRgkolikspotu), s.rgkolikspotu);
  ok &= ini.writeInteger(kFormSection, key(kJazyk), s.jazyk);
  ok &= ini.writeInteger(kFormSection, key(kPauza), s.pauza ? 1 : 0);
  return ok;
}

bool writeSiteSettings(IniFile& ini, const SiteHostSettings& sites) {
  bool ok = true;
  ok &= ini.writeString(kSitesSection, kFirstSiteKey, sites.first);
  ok &= ini.writeString(kSitesSection, kSecondSiteKey, sites.second);
  ok &= ini.writeString(kSitesSection, kSecondSiteStartKey, sites.secondStart);
  return ok;
}

StoredSettings appliedSettings(const StoredSettings& settings) {
  StoredSettings applied = clampedCommonValues(settings);
  applied.jazyk = clampItemIndex(settings.jazyk, kRgjazykItems);
  return applied;
}

StoredSettings loadSettingsFile(const std::string& path, const SiteHostDefaults& sites) {
  return readSettings(loadIniFile(path).ini, sites);
}

IniSaveResult saveSettingsFile(const std::string& path, const StoredSettings& settings) {
  return updateIniFile(path, [&settings](IniFile& ini) { return writeSettings(ini, settings); });
}

}  // namespace spotsieve
