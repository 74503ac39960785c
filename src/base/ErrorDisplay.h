// SPDX-License-Identifier: GPL-3.0-or-later
// The standard error display: an error that escapes an event handler is shown
// here and the program goes on.
#pragma once

#include <string>

namespace spotsieve {

class ErrorDisplay {
 public:
  virtual ~ErrorDisplay() = default;
  virtual void showError(const std::string& message) = 0;  // UTF-8
};

}  // namespace spotsieve
