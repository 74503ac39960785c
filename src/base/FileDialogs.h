// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save file dialogs, behind an interface so that handlers can be
// driven by a script in tests.
#pragma once

#include <optional>
#include <string>

namespace spotsieve {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Shows the open dialog with fileName preselected, the given filter
  // (empty: all files) and a title (UTF-8) that says what it asks for.
  // Returns the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> openFile(const std::string& fileName, const std::string& filter,
                                              const std::string& title) = 0;
  // The save dialog asks before it replaces an existing file.
  virtual std::optional<std::string> saveFile(const std::string& fileName, const std::string& filter,
                                              const std::string& title) = 0;
};

}  // namespace spotsieve
