// SPDX-License-Identifier: GPL-3.0-or-later
// How long the real window's event loop is held up while a polling cycle
// waits. The window runs with the real libcurl client against a local
// server and the real SDL sound output on SDL's disk driver (at a sound
// card's pace unless SDL_DISKAUDIODELAY says otherwise). A probe inside the
// process, a 10 ms precise timer, notes how late each of its ticks comes;
// the worst lateness over a whole cycle is the longest the loop was kept
// from its events, which is what a user clicking in the window would feel.
//
// Three cycles, each in a fresh window:
//   slow pages   both sites answer after 2 s (the bench's full-size pages);
//   stalled page the first site's page stops halfway for 12 s, then
//                comes whole, and the cycle goes on to its tail;
//   alerts       ten new hits with the beeps on: ten alerts of 3 s.
// Run it on the platform to be measured: QT_QPA_PLATFORM=xcb under
// xvfb-run, or offscreen (the default).
#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreRig.h"
#include "app/window/Tspotsieve.h"
#include "fakes/OffscreenDefault.h"
#include "fakes/ScratchWindowServices.h"
#include "fakes/SpotPages.h"
#include "polling/SdlSoundOutput.h"

namespace {

using namespace spotsieve;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kProbeInterval = 10ms;

// A 10 ms timer whose ticks are timed: the worst lateness of a tick behind
// the one before, and the number of ticks.
class StallProbe {
 public:
  StallProbe() {
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
      const Clock::time_point now = Clock::now();
      m_worst = std::max(m_worst, now - m_last - kProbeInterval);
      m_last = now;
      ++m_ticks;
    });
    m_last = Clock::now();
    m_timer.start(kProbeInterval);
  }

  [[nodiscard]] double worstMs() const { return std::chrono::duration<double, std::milli>(m_worst).count(); }
  [[nodiscard]] int ticks() const { return m_ticks; }

 private:
  QTimer m_timer;
  Clock::time_point m_last;
  Clock::duration m_worst{};
  int m_ticks = 0;
};

// Runs the event loop until done says so, looking every 20 ms, or until
// the limit; false at the limit.
bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) {
      loop.quit();
    }
  });
  check.start(20);
  bool timedOut = false;
  QTimer::singleShot(limit, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  if (!done()) {
    loop.exec();
  }
  return !timedOut;
}

struct Scenario {
  const char* name;
  std::string firstPage;
  std::string secondPage;
  std::string members;
  bool beep = false;
  std::function<void(test::SpotSite&)> slowDown;
};

// Ten member spots, five on each site, among strangers: ten new hits.
Scenario alertRun() {
  std::vector<Spot> first;
  std::vector<Spot> second;
  std::string members;
  for (int i = 0; i < 5; ++i) {
    const std::string one = "OK1A" + std::string(1, static_cast<char>('A' + i));
    const std::string two = "OK2A" + std::string(1, static_cast<char>('A' + i));
    members +=
        std::to_string(2 * i + 1) + ";" + one + ";A\n" + std::to_string(2 * i + 2) + ";" + two + ";B\n";
    first.push_back({one, test::at(9, 50 - 2 * i)});
    first.push_back({"W1X" + std::string(1, static_cast<char>('A' + i)), test::at(9, 49 - 2 * i)});
    second.push_back({two, test::at(9, 50 - 2 * i)});
    second.push_back({"G0X" + std::string(1, static_cast<char>('A' + i)), test::at(9, 49 - 2 * i)});
  }
  return {"alerts (10 hits, beep on)", firstSitePage(first), secondSitePage(second), members, true, {}};
}

struct Outcome {
  double worstMs = 0;
  int ticks = 0;
  double seconds = 0;
  bool finished = false;
  CycleReport report;
};

Outcome run(const Scenario& scenario, SoundOutput& speaker) {
  test::TempDir dir;
  test::SpotSite site;
  site.serve(bench::kFirstSitePath, scenario.firstPage);
  site.serve(bench::kSecondSitePath, scenario.secondPage);
  if (scenario.slowDown) {
    scenario.slowDown(site);
  }
  CurlHttpClient http;
  bench::CancelledDialogs dialogs;
  bench::CountedErrors errors;
  SystemClock clock;
  Outcome outcome;
  {
    Tspotsieve window(test::scratchWindowServices(http, dialogs, errors, clock, speaker, dir,
                                                  {site.host(), site.host(), site.host()}));
    window.setText(TextControl::eddig, dir.write("dig.dip", scenario.members));
    window.setChecked(CheckControl::chbeep, scenario.beep);
    window.show();
    window.program().addCycleListener([&outcome](const CycleReport& report) { outcome.report = report; });
    // The window settles before the probe starts.
    runUntil([] { return false; }, 300ms);

    const StallProbe probe;
    const Clock::time_point begin = Clock::now();
    window.startovacitlacitko->click();
    outcome.finished = runUntil([&window] { return !window.program().cycle().running(); }, 120s);
    outcome.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    outcome.worstMs = probe.worstMs();
    outcome.ticks = probe.ticks();
    outcome.finished = outcome.finished && errors.count == 0;
  }
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  test::useOffscreenByDefault();
  // The alerts sound into a file nobody reads, at the pace of a sound card.
  qputenv("SDL_AUDIODRIVER", "disk");
  if (qEnvironmentVariableIsEmpty("SDL_DISKAUDIOFILE")) {
    qputenv("SDL_DISKAUDIOFILE", "/dev/null");
  }
  QApplication app(argc, argv);
  CurlGlobal curl;
  SdlSoundOutput speaker([](const std::string& why) { std::fprintf(stderr, "sound: %s\n", why.c_str()); });

  const std::vector<Scenario> scenarios = {
      {"slow pages (2 s each)", bench::firstSitePageAt(0), bench::secondSitePageAt(0),
       bench::memberFileText(), false, [](test::SpotSite& site) { site.delayAnswers(2s); }},
      {"stalled page (12 s mid-body)", bench::firstSitePageAt(0), bench::secondSitePageAt(0),
       bench::memberFileText(), false,
       [](test::SpotSite& site) { site.stallMidBody(bench::kFirstSitePath, 12s); }},
      alertRun(),
  };
  std::printf("platform %s; probe: a %lld ms precise timer; goal: worst lateness <= 50 ms\n",
              QGuiApplication::platformName().toUtf8().constData(),
              static_cast<long long>(kProbeInterval.count()));
  bool allWell = true;
  for (const Scenario& scenario : scenarios) {
    const Outcome outcome = run(scenario, speaker);
    const bool whole = outcome.report.first.fetched && outcome.report.second.fetched;
    std::printf("%-30s cycle %6.2f s, %5d ticks, worst lateness %7.2f ms%s%s\n", scenario.name,
                outcome.seconds, outcome.ticks, outcome.worstMs, whole ? "" : " (a page did not come whole)",
                outcome.finished ? "" : " (the cycle did not end well)");
    std::printf("%-30s %d new hits, %d alerts\n", "", outcome.report.newHitCount(),
                outcome.report.alertCount);
    allWell = allWell && outcome.finished && whole;
  }
  return allWell ? 0 : 1;
}
