// SPDX-License-Identifier: GPL-3.0-or-later
// The page writers of demo/SpotPages.h for the scanner tests and benchmarks,
// with a short way to write a spot time.
#pragma once

#include <cstdio>
#include <string>

#include "demo/SpotPages.h"

namespace spotsieve::test {

// A spot time "DD Mon HH:MM" ("12 Jan HH:MM" unless another date is given).
inline std::string at(int hour, int minute, const std::string& date = "12 Jan") {
  char text[16];
  std::snprintf(text, sizeof text, "%s %02d:%02d", date.c_str(), hour % 100, minute % 100);
  return text;
}

}  // namespace spotsieve::test
