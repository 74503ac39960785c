// SPDX-License-Identifier: GPL-3.0-or-later
// The radio's settings, in the settings file's [Rig] section. The program
// only reads them: the section is edited by hand, and a save leaves it as
// it was.
#pragma once

#include <string>
#include <string_view>

#include "settings/IniFile.h"

namespace spotsieve {

inline constexpr std::string_view kRigSection = "Rig";
// Hamlib's NET rigctl: the program talks to a rigctld the user runs.
inline constexpr int kDefaultRigModel = 2;
inline constexpr std::string_view kDefaultRigPort = "localhost:4532";

struct RigSettings {
  bool enabled = false;                             // enabled: nothing is opened until the user says so
  int model = kDefaultRigModel;                     // model: a Hamlib model number
  std::string port = std::string(kDefaultRigPort);  // port: host:port, or a serial device

  friend bool operator==(const RigSettings&, const RigSettings&) = default;
};

// The values in the file, each at its default when missing or unreadable.
[[nodiscard]] RigSettings readRigSettings(const IniFile& ini);

}  // namespace spotsieve
