// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the path a client asks the demo feed for. The
// feed maps the path to a page itself; any path gives a page of one of the
// two layouts or none, never a crash, and never a page past the capacity of
// the program's page buffer.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "demo/DemoSpots.h"
#include "sources/PageBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const spotsieve::DemoSpots spots({"OK1ABC", "OK2DEF", "DL1XX"}, 1765532700, 2018);
  if (size < 1) {
    return 0;
  }
  // The first byte picks the newest batch, as the time since start would.
  const long batch = data[0];
  const std::string_view path(reinterpret_cast<const char*>(data + 1), size - 1);
  if (const auto page = spots.page(path, batch)) {
    spotsieve::fuzz::check(page->size() <= spotsieve::kPageTextCapacity);
  }
  return 0;
}
