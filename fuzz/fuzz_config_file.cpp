// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as a configuration file. Reading must not crash;
// the values the controls would take must be in their ranges; and the
// values read, saved and read again, must come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ConfigFile.h"
#include "settings/ControlRanges.h"

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool inGroup(int index, int items) {
  return index >= -1 && index < items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const spotsieve::ConfigValues values = spotsieve::parseConfigFile(bytes);

  const spotsieve::ConfigValues applied = spotsieve::appliedConfigValues(values);
  check(inGroup(applied.kterycluster, spotsieve::kKteryclusterItems));
  check(inGroup(applied.panelopak, spotsieve::kPanelopakItems));
  check(inGroup(applied.rgkolpa, spotsieve::kRgkolpaItems));
  check(inGroup(applied.rgpasmo, spotsieve::kRgpasmoItems));
  check(inGroup(applied.rgkolikspotu, spotsieve::kRgkolikspotuItems));
  check(applied.tb1 >= spotsieve::kTb1Min && applied.tb1 <= spotsieve::kTb1Max);
  check(values.eddig.size() <= size && values.edwav.size() <= size);

  if (!spotsieve::configFileCanHold(values)) {
    return 0;
  }
  const std::string saved = spotsieve::formatConfigFile(values);
  check(spotsieve::parseConfigFile(saved) == values);
  return 0;
}
