// SPDX-License-Identifier: GPL-3.0-or-later
// The [Relay] section of the settings file: the telnet feed of the members'
// spots for a logging program. The program only reads it; the user edits
// it by hand, and Konec leaves it as it is.
#pragma once

#include <string>
#include <string_view>

#include "settings/IniFile.h"

namespace spotsieve {

inline constexpr std::string_view kRelaySection = "Relay";

struct RelaySettings {
  bool enabled = false;               // enabled: 1 serves the feed
  std::string address = "127.0.0.1";  // address: listened on; another only when set
  int port = 7373;                    // port: 1..65535

  bool operator==(const RelaySettings&) const = default;
};

// The values in the file, each at its default when missing; a port that is
// no number in its range and an empty address give theirs too.
[[nodiscard]] RelaySettings readRelaySettings(const IniFile& ini);

}  // namespace spotsieve
