// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a loader that leaves the page the fuzzer gave
// in the buffer, and a check that stops the run where a promise is broken.
#pragma once

#include <cstdlib>
#include <string>

#include "sources/PageLoader.h"

namespace spotsieve::fuzz {

// The page is already in the buffer: a download that changes nothing.
class NoLoader final : public PageLoader {
 public:
  void otevriclust(const std::string&) override {}
};

inline void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace spotsieve::fuzz
