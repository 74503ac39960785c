// SPDX-License-Identifier: GPL-3.0-or-later
// What a scanner calls to get its page into the PageBuffer: the HTTP page
// fetcher in the program, a file reader in the scan command.
#pragma once

#include <string>

namespace spotsieve {

class PageLoader {
 public:
  virtual ~PageLoader() = default;
  // Leaves the page (or what could be had of it) in the PageBuffer; never
  // reports failure to the caller.
  virtual void otevriclust(const std::string& url) = 0;
  // Whether the last load got the whole page (for a download: status 200
  // and the body read to its end). Only reports use it; the scanners read
  // whatever the PageBuffer holds either way.
  [[nodiscard]] virtual bool lastLoadOk() const { return true; }
  // Why the last load did not get the whole page, in one line (Windows-1250).
  [[nodiscard]] virtual std::string lastProblem() const { return {}; }
};

}  // namespace spotsieve
