// The open and save file dialogs, behind an interface so that handlers can be
// driven by a script in tests.
#pragma once

#include <optional>
#include <string>

namespace spotsieve {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Shows the open dialog with fileName preselected and the given filter
  // (empty: all files). Returns the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> openFile(const std::string& fileName, const std::string& filter) = 0;
  virtual std::optional<std::string> saveFile(const std::string& fileName, const std::string& filter) = 0;
};

}  // namespace spotsieve
