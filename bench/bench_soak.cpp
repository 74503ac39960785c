// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of the program core: Start, then one polling cycle after the
// other (1,000 unless the first argument says otherwise) against a local
// server whose pages move on with the spot stream every cycle, so that new
// hits come in regularly. It prints the resident memory and the open file
// descriptors after 10 cycles and at the end, and the growth in between.
// Exit status 1 when a cycle did not fetch and scan both pages whole.
//
// With "fetches" as the second argument each cycle is two plain libcurl
// fetches instead, the program still set up but idle: the growth of that run
// is the harness's own (the local server keeps a log of every request), to
// be taken off the program's figure.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "CoreRig.h"
#include "PlainFetch.h"
#include "ProcessFigures.h"

namespace {

using namespace spotsieve;

using bench::openDescriptors;
using bench::residentBytes;

struct Sample {
  int cycles;
  long resident;
  int descriptors;
};

Sample sample(int cycles) {
  return {cycles, residentBytes(), openDescriptors()};
}

void print(const Sample& s) {
  std::printf("after %5d cycles: resident %8.1f KiB, %d open file descriptors\n", s.cycles,
              static_cast<double>(s.resident) / 1024, s.descriptors);
}

}  // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::atoi(argv[1]) : 1000;
  const bool fetchesOnly = argc > 2 && std::string_view(argv[2]) == "fetches";
  if (total < 10 || (argc > 2 && !fetchesOnly)) {
    std::fprintf(stderr, "usage: %s [CYCLES >= 10 [fetches]]\n", argv[0]);
    return 2;
  }
  bench::CoreRig rig;
  rig.start();  // the first cycle
  const std::string firstUrl = ProgramProbe(rig.program).siteUrls().firstSiteUrl();
  const std::string secondUrl = ProgramProbe(rig.program).siteUrls().secondSiteUrl();
  int wholeFetches = 0;
  Sample early{};
  for (int cycle = 1; cycle < total; ++cycle) {
    rig.serveCycle(cycle);
    if (fetchesOnly) {
      const bool whole = bench::plainFetch(firstUrl).size() == kPageTextCapacity &&
                         bench::plainFetch(secondUrl).size() == kPageTextCapacity;
      wholeFetches += whole ? 1 : 0;
    } else {
      rig.cycle();
    }
    const int done = cycle + 1;
    if (done == 10) {
      early = sample(done);
      print(early);
    } else if (done % (total / 10 > 0 ? total / 10 : 1) == 0 && done != total) {
      print(sample(done));
    }
  }
  const Sample last = sample(total);
  print(last);
  std::printf("growth from 10 to %d cycles: %+.1f KiB resident, %+d file descriptors\n", total,
              static_cast<double>(last.resident - early.resident) / 1024,
              last.descriptors - early.descriptors);
  if (fetchesOnly) {
    std::printf("plain fetch pairs %d, whole %d (after one program cycle)\n", total - 1, wholeFetches);
    return wholeFetches == total - 1 ? 0 : 1;
  }
  std::printf("cycles %d, whole %d, new hits %ld, errors shown %d\n", rig.cycles, rig.wholeCycles,
              rig.newHits, rig.errors.count);
  return rig.wholeCycles == rig.cycles && rig.cycles == total && rig.errors.count == 0 ? 0 : 1;
}
