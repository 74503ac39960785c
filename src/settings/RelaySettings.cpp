// SPDX-License-Identifier: GPL-3.0-or-later
// The [Relay] keys, read in one place.
#include "settings/RelaySettings.h"

namespace spotsieve {

namespace {
constexpr std::string_view kEnabledKey = "enabled";
constexpr std::string_view kAddressKey = "address";
constexpr std::string_view kPortKey = "port";
constexpr int kLastPort = 65535;
}  // namespace

RelaySettings readRelaySettings(const IniFile& ini) {
  const RelaySettings defaults;
  RelaySettings relay;
  relay.enabled = ini.readBool(kRelaySection, kEnabledKey, defaults.enabled);
  relay.address = ini.readString(kRelaySection, kAddressKey, defaults.address);
  // An address key that is present but blank, such as "address=", reads as an empty string rather
  // than the fallback, so it is replaced by the default here too.
  if (relay.address.empty()) {
    relay.address = defaults.address;
  }
  const int port = ini.readInteger(kRelaySection, kPortKey, defaults.port);
  // Port 0, negatives and values above 65535 such as 70000 all give the default, as does text that
  // is no number.
  relay.port = port >= 1 && port <= kLastPort ? port : defaults.port;
  return relay;
}

}  // namespace spotsieve
