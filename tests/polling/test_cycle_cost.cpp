// SPDX-License-Identifier: GPL-3.0-or-later
// The cost line: each way a site's pass can end, and the sites not polled.
#include "polling/CycleCost.h"

#include <gtest/gtest.h>

#include <string>

namespace spotsieve {
namespace {

// A 200 answer with a page: the bytes received and whether the connection was reused, which the
// line shows as kept or new.
PassReport newPage(std::size_t bytes, bool kept) {
  PassReport pass;
  pass.ran = true;
  pass.fetched = true;
  pass.status = 200;
  pass.bytesReceived = bytes;
  pass.connectionReused = kept;
  return pass;
}

// A 304 over a kept connection, built on newPage with unchanged set.
PassReport unchanged(std::size_t bytes) {
  PassReport pass = newPage(bytes, true);
  pass.status = 304;
  pass.unchanged = true;
  return pass;
}

// Ran without fetching and on a new connection. Status 0 with 0 bytes is reported as no answer;
// any other status as failed with its bytes.
PassReport failedWith(long status, std::size_t bytes) {
  PassReport pass;
  pass.ran = true;
  pass.status = status;
  pass.bytesReceived = bytes;
  return pass;
}

struct CostCase {
  const char* name;
  PassReport first;
  PassReport second;
  std::string line;
};

// The total is the sum of both passes' bytes, for example 170 + 900 = 1070. A site given a default
// PassReport is left out of the line, so with neither polled only "cost: 0 bytes" remains.
TEST(CycleCostTest, OneLineTellsWhatEachSitePolledCost) {
  const CostCase cases[] = {
      {"both new", newPage(1200, false), newPage(800, false),
       "cost: 2000 bytes; first site new page, 1200 bytes, new connection; second site new page, 800 bytes, "
       "new connection"},
      {"both unchanged over kept connections", unchanged(150), unchanged(140),
       "cost: 290 bytes; first site unchanged (304), 150 bytes, kept connection; second site unchanged "
       "(304), "
       "140 bytes, kept connection"},
      {"an error status, then a page over the same connection", failedWith(404, 170), newPage(900, true),
       "cost: 1070 bytes; first site failed, 170 bytes, new connection; second site new page, 900 bytes, "
       "kept "
       "connection"},
      {"no answer at all", failedWith(0, 0), unchanged(150),
       "cost: 150 bytes; first site failed, no answer; second site unchanged (304), 150 bytes, kept "
       "connection"},
      {"the second site alone", PassReport{}, newPage(500, true),
       "cost: 500 bytes; second site new page, 500 bytes, kept connection"},
      {"no site polled", PassReport{}, PassReport{}, "cost: 0 bytes"},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.name);
    CycleReport cycle;
    cycle.first = c.first;
    cycle.second = c.second;
    EXPECT_EQ(costLine(cycle), c.line);
  }
}

}  // namespace
}  // namespace spotsieve
