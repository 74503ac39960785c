// SPDX-License-Identifier: GPL-3.0-or-later
// Where a web page is opened for the user: the desktop's browser in the
// window, a recording fake in tests.
#pragma once

#include <string>

namespace spotsieve {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens the URL; false when the desktop could not.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace spotsieve
