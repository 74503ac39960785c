// SPDX-License-Identifier: GPL-3.0-or-later
// A long headless run on the demo feed: the program core polls the built-in
// demo spot feed through libcurl, one cycle after the other without waiting
// for the period, a new batch of spots before every cycle (10,000 cycles
// unless the first argument says otherwise). It prints the resident memory
// and the open file descriptors after 100 cycles and at the end, and exits
// with 1 when a cycle did not fetch and scan both pages whole.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "CoreRig.h"
#include "ProcessFigures.h"
#include "app/ControlModel.h"
#include "app/ListKeepingView.h"
#include "app/Program.h"
#include "base/EventLoop.h"
#include "demo/DemoFeed.h"
#include "demo/DemoMemberFile.h"
#include "sources/CurlHttpClient.h"

namespace {

using namespace spotsieve;

long residentKiB() {
  return bench::residentBytes() / 1024;
}

using bench::openDescriptors;

}  // namespace

int main(int argc, char** argv) {
  const int total = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (total < 100) {
    std::fprintf(stderr, "usage: %s [CYCLES >= 100]\n", argv[0]);
    return 2;
  }
  // The benchmark lives one folder below the program, where the file is.
  auto file = findDemoMemberFile();
  if (!file) {
    file = findDemoMemberFile(executableDir().parent_path());
  }
  const auto calls = file ? loadDemoMemberCalls(*file) : std::nullopt;
  if (!calls) {
    std::fprintf(stderr, "the demo member file is not next to the program\n");
    return 2;
  }
  DemoFeedOptions feedOptions;
  feedOptions.memberCalls = *calls;
  feedOptions.batchInterval = std::chrono::milliseconds(0);  // a batch when asked for
  DemoFeed feed(std::move(feedOptions));
  if (!feed.start()) {
    return 2;
  }
  const CurlGlobal curl;
  CurlHttpClient http;
  bench::QuietSound sound;
  bench::HeldTimer timer1;
  bench::HeldTimer timer2;
  bench::CancelledDialogs dialogs;
  bench::CountedErrors errors;
  ListKeepingView view;
  const SystemClock clock;
  FormValues layout;
  layout.eddig = file->string();
  layout.tb1 = 1;
  ControlModel controls(layout);
  EventLoop loop;
  Program program(programServices(RunConfig{.hosts = {feed.firstHost(), feed.secondHost(), feed.secondHost()},
                                            .diagnosticLogPath = "/dev/null"},
                                  ProgramParts{.http = http,
                                               .fileDialogs = dialogs,
                                               .errorDisplay = errors,
                                               .clock = clock,
                                               .sound = sound,
                                               .events = loop,
                                               .timer1 = timer1,
                                               .timer2 = timer2,
                                               .view = view,
                                               .controls = controls}));
  controls.onEvent = [&program](ControlEvent event) { program.handle(event); };
  int cycles = 0;
  int whole = 0;
  long newHits = 0;
  program.addCycleListener([&](const CycleReport& report) {
    ++cycles;
    whole += report.first.fetched && report.first.scanned && report.second.fetched && report.second.scanned;
    newHits += report.first.newCount + report.second.newCount;
  });
  // Each press's cycle runs to its tail: its downloads come back through the loop.
  const auto press = [&program, &loop](ControlEvent event) {
    program.handle(event);
    while (program.cycle().running()) {
      loop.runOnce(std::chrono::seconds(1));
    }
  };
  program.handle(ControlEvent::FormCreate);
  press(ControlEvent::startovacitlacitkoClick);
  long earlyKiB = 0;
  int earlyFds = 0;
  for (int cycle = 1; cycle < total; ++cycle) {
    feed.addBatch();
    press(ControlEvent::kuk);
    if (cycle + 1 == 100) {
      earlyKiB = residentKiB();
      earlyFds = openDescriptors();
      std::printf("after %5d cycles: resident %ld KiB, %d open file descriptors\n", 100, earlyKiB, earlyFds);
    }
  }
  const long lastKiB = residentKiB();
  const int lastFds = openDescriptors();
  std::printf("after %5d cycles: resident %ld KiB, %d open file descriptors\n", total, lastKiB, lastFds);
  std::printf("growth from 100 to %d cycles: %+ld KiB resident, %+d file descriptors\n", total,
              lastKiB - earlyKiB, lastFds - earlyFds);
  std::printf("cycles %d, whole %d, new hits %ld, errors shown %d\n", cycles, whole, newHits, errors.count);
  return whole == cycles && cycles == total && errors.count == 0 ? 0 : 1;
}
