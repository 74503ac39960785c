// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as a settings file. Reading must not crash; the
// values the controls would take must be in their ranges; and whatever was
// read, written back into the same file, must read back unchanged, with the
// lines that are not ours still there.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ControlRanges.h"
#include "settings/SettingsFile.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

const spotsieve::SiteHostDefaults kDefaults{"first.example", "second.example", "alt.second.example"};

bool inGroup(int index, int items) {
  return index >= -1 && index < items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  spotsieve::IniFile ini = spotsieve::IniFile::parse(bytes);
  const spotsieve::StoredSettings stored = spotsieve::readSettings(ini, kDefaults);

  const spotsieve::StoredSettings applied = spotsieve::appliedSettings(stored);
  check(inGroup(applied.kterycluster, spotsieve::kKteryclusterItems));
  check(inGroup(applied.panelopak, spotsieve::kPanelopakItems));
  check(inGroup(applied.rgkolpa, spotsieve::kRgkolpaItems));
  check(inGroup(applied.rgpasmo, spotsieve::kRgpasmoItems));
  check(inGroup(applied.rgkolikspotu, spotsieve::kRgkolikspotuItems));
  check(inGroup(applied.jazyk, spotsieve::kRgjazykItems));
  check(applied.tb1 >= spotsieve::kTb1Min && applied.tb1 <= spotsieve::kTb1Max);
  check(spotsieve::isValidHost(stored.sites.first) && spotsieve::isValidHost(stored.sites.second) &&
        spotsieve::isValidHost(stored.sites.secondStart));

  const std::size_t linesBefore = ini.lines().size();
  if (!spotsieve::writeSettings(ini, stored)) {
    return 0;  // a path that is not one line: such a file is not saved
  }
  check(ini.lines().size() >= linesBefore);
  const spotsieve::IniFile reread = spotsieve::IniFile::parse(ini.serialize());
  check(reread.lines() == ini.lines());
  check(spotsieve::readSettings(reread, kDefaults) == stored);
  return 0;
}
