// SPDX-License-Identifier: GPL-3.0-or-later
// The user's folders for the program's files, by the XDG base directory
// rules: the settings under the config folder, the log of hits under the
// data folder, logs under the state folder, each in a folder "spotsieve".
#pragma once

#include <string>
#include <string_view>

namespace spotsieve {

enum class XdgFolder {
  kConfig,  // $XDG_CONFIG_HOME, or ~/.config
  kData,    // $XDG_DATA_HOME, or ~/.local/share
  kState,   // $XDG_STATE_HOME, or ~/.local/state
};

// The program's own folder inside them.
inline constexpr std::string_view kProgramFolderName = "spotsieve";

// xdgValue when it names an absolute folder, otherwise the folder's default
// under home; empty when home is no absolute folder either. Trailing
// slashes are dropped.
[[nodiscard]] std::string xdgFolderFrom(XdgFolder folder, const char* xdgValue, const char* home);

// The program's file name in folder: folder/spotsieve/name; empty when the
// folder cannot be told.
[[nodiscard]] std::string programFileFrom(XdgFolder folder, std::string_view name, const char* xdgValue,
                                          const char* home);

// The same from the environment; where HOME is unset or relative, the home
// folder the password database gives the user.
[[nodiscard]] std::string programFile(XdgFolder folder, std::string_view name);

}  // namespace spotsieve
