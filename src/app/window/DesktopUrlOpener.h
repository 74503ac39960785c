// SPDX-License-Identifier: GPL-3.0-or-later
// Pages open in the desktop's browser.
#pragma once

#include "base/UrlOpener.h"

namespace spotsieve {

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;
};

}  // namespace spotsieve
