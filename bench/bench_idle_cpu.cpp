// SPDX-License-Identifier: GPL-3.0-or-later
// The window's CPU use while it waits between polling cycles. The real
// window runs offscreen with the club's member file and the track bar at
// position 1 (a cycle every 5 s, a bar tick every 166 ms); Start is pressed
// against a local server that plays both sites, then the Qt event loop runs
// for the given number of seconds (default 60) while the bar ticks and
// cycles come.
//
// What is measured: the process CPU time (user + system) over the run, and
// separately the CPU time and wall time spent inside the cycles, from
// Timer1's handler to the event after the cycle's tail (the downloads run
// on a worker meanwhile, and the event loop goes on). The server answers
// within that time, so its work counts as the cycle's. The difference is what the program spends
// between cycles, divided by the wall time between cycles: the idle load in
// percent of one core. The GUI thread's own CPU time is shown beside it, the
// server's threads being no part of the program. The pages of every cycle
// are built before the run, so building them costs nothing during it.
#include <sys/resource.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CoreRig.h"
#include "app/window/QtTimer.h"
#include "app/window/Tspotsieve.h"
#include "fakes/OffscreenDefault.h"
#include "fakes/ScratchWindowServices.h"

namespace {

using namespace spotsieve;

double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Process CPU, the GUI thread's CPU and wall time at one moment.
struct Moment {
  static Moment now() {
    return {cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), cpuSeconds(CLOCK_THREAD_CPUTIME_ID), wallSeconds()};
  }
  Moment operator-(const Moment& earlier) const {
    return {process - earlier.process, thread - earlier.thread, wall - earlier.wall};
  }
  Moment& operator+=(const Moment& more) {
    process += more.process;
    thread += more.thread;
    wall += more.wall;
    return *this;
  }
  double process = 0;
  double thread = 0;
  double wall = 0;
};

struct SitePages {
  std::string first;
  std::string second;
};

}  // namespace

int main(int argc, char** argv) {
  test::useOffscreenByDefault();
  QApplication app(argc, argv);
  const int runSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
  if (runSeconds < 1) {
    std::fprintf(stderr, "usage: %s [SECONDS >= 1]\n", argv[0]);
    return 2;
  }

  // One page pair per cycle the run can hold, and some to spare.
  std::vector<SitePages> pages;
  for (int cycle = 0; cycle < runSeconds / 5 + 10; ++cycle) {
    pages.push_back({bench::firstSitePageAt(cycle), bench::secondSitePageAt(cycle)});
  }

  test::TempDir dir;
  test::SpotSite site;
  CurlGlobal curl;
  CurlHttpClient http;
  bench::CancelledDialogs dialogs;
  bench::CountedErrors errors;
  SystemClock clock;
  bench::QuietSound sound;
  Tspotsieve window(test::scratchWindowServices(http, dialogs, errors, clock, sound, dir,
                                                {site.host(), site.host(), site.host()}));
  window.setText(TextControl::eddig, dir.write("dig.dip", bench::memberFileText()));
  if (!window.MembersLoaded()) {
    std::fprintf(stderr, "the member file was not loaded\n");
    return 1;
  }
  window.setTrackBarPosition(1);
  window.show();

  std::size_t served = 0;
  const auto serveNext = [&] {
    if (served < pages.size()) {
      site.serve(bench::kFirstSitePath, std::move(pages[served].first));
      site.serve(bench::kSecondSitePath, std::move(pages[served].second));
      ++served;
    }
  };

  // Timer1's handler, timed; Timer2's ticks, counted.
  Moment inCycles;
  int cycles = 0;
  int wholeCycles = 0;
  long newHits = 0;
  int ticks = 0;
  const std::function<void()> kuk = window.Timer1->onTimer;
  std::optional<Moment> cycleBegan;
  window.Timer1->onTimer = [&] {
    serveNext();
    cycleBegan = Moment::now();
    kuk();
    ++cycles;
  };
  const std::function<void()> tick = window.Timer2->onTimer;
  window.Timer2->onTimer = [&] {
    ++ticks;
    tick();
  };
  window.program().addCycleListener([&](const CycleReport& report) {
    wholeCycles += report.first.fetched && report.second.fetched ? 1 : 0;
    newHits += report.first.newCount + report.second.newCount;
    // The report comes just before the alerts, which are silent here; the
    // tail follows within the same event, so the next event ends the cycle.
    if (cycleBegan) {
      QTimer::singleShot(0, &app, [&inCycles, began = *cycleBegan] { inCycles += Moment::now() - began; });
      cycleBegan.reset();
    }
  });

  serveNext();
  window.startovacitlacitko->click();  // Start begins the first cycle at once
  while (window.program().cycle().running()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // From here on only the cycles that Timer1 fires count.
  wholeCycles = 0;
  newHits = 0;

  rusage usageBefore{};
  getrusage(RUSAGE_SELF, &usageBefore);
  const Moment begin = Moment::now();
  QTimer::singleShot(runSeconds * 1000, Qt::PreciseTimer, &app, &QCoreApplication::quit);
  QApplication::exec();
  const Moment run = Moment::now() - begin;
  rusage usageAfter{};
  getrusage(RUSAGE_SELF, &usageAfter);

  const double user = seconds(usageAfter.ru_utime) - seconds(usageBefore.ru_utime);
  const double system = seconds(usageAfter.ru_stime) - seconds(usageBefore.ru_stime);
  const double idleWall = run.wall - inCycles.wall;
  const double idleProcess = run.process - inCycles.process;
  const double idleThread = run.thread - inCycles.thread;
  std::printf("run %.2f s: %d cycles (%d fetched both pages, %ld new hits), %d bar ticks\n", run.wall, cycles,
              wholeCycles, newHits, ticks);
  std::printf("process CPU over the run: %.1f ms (getrusage: user %.1f ms + system %.1f ms)\n",
              run.process * 1e3, user * 1e3, system * 1e3);
  std::printf("inside the cycles: %.1f ms wall, %.1f ms process CPU, %.1f ms GUI thread CPU\n",
              inCycles.wall * 1e3, inCycles.process * 1e3, inCycles.thread * 1e3);
  std::printf("between cycles: %.1f ms process CPU over %.2f s = %.3f %% of one core\n", idleProcess * 1e3,
              idleWall, 100 * idleProcess / idleWall);
  std::printf("between cycles, GUI thread only: %.1f ms = %.3f %% of one core, %.1f us per bar tick\n",
              idleThread * 1e3, 100 * idleThread / idleWall, ticks > 0 ? idleThread * 1e6 / ticks : 0.0);
  return errors.count == 0 && wholeCycles == cycles ? 0 : 1;
}
