// SPDX-License-Identifier: GPL-3.0-or-later
// The error line (lradek): where the bottom layers tell a failure the user
// should see, such as a diagnostic log that cannot be opened.
#pragma once

#include <string>

namespace spotsieve {

class ErrorLine {
 public:
  virtual ~ErrorLine() = default;
  virtual void setErrorText(const std::string& text) = 0;  // Windows-1250
};

}  // namespace spotsieve
