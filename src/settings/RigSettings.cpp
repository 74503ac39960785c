// SPDX-License-Identifier: GPL-3.0-or-later
// The [Rig] keys, read in one place.
#include "settings/RigSettings.h"

namespace spotsieve {

namespace {
// Missing keys fall back through each read's default argument, taken from a default-constructed
// RigSettings.
constexpr std::string_view kEnabledKey = "enabled";
constexpr std::string_view kModelKey = "model";
constexpr std::string_view kPortKey = "port";
}  // namespace

RigSettings readRigSettings(const IniFile& ini) {
  const RigSettings defaults;
  RigSettings rig;
  rig.enabled = ini.readBool(kRigSection, kEnabledKey, defaults.enabled);
  rig.model = ini.readInteger(kRigSection, kModelKey, defaults.model);
  rig.port = ini.readString(kRigSection, kPortKey, defaults.port);
  // A port that reads back as empty text is replaced by the default; enabled and model get no such
  // check.
  if (rig.port.empty()) {
    rig.port = defaults.port;
  }
  return rig;
}

}  // namespace spotsieve
