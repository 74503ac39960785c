// SPDX-License-Identifier: GPL-3.0-or-later
// From a double-click on a hit to the radio on its frequency: the real
// window (offscreen), the real Hamlib link and a real rigctld with Hamlib's
// dummy radio. Each round double-clicks a hit of another frequency and
// asks rigctld, on a connection of the benchmark's own, until it reports
// that frequency; the median of the rounds is printed (goal: under 100 ms).
//   bench_click_to_radio [ROUNDS]   (default 20)
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/window/Tspotsieve.h"
#include "fakes/FixedClock.h"
#include "fakes/OffscreenDefault.h"
#include "fakes/RecordingErrorDisplay.h"
#include "fakes/RecordingSoundOutput.h"
#include "fakes/Rigctld.h"
#include "fakes/ScratchWindowServices.h"
#include "fakes/ScriptedFileDialogs.h"
#include "fakes/UrlPageClient.h"
#include "radio/HamlibRig.h"

using namespace spotsieve;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultRounds = 20;
constexpr int kRoundLimitMs = 10000;

std::string hitRowAt(int kilohertz) {
  return "DX de DL1XX: " + std::to_string(kilohertz) +
         ".0 OK1ABC        CW 599                           1405Z       Dec 12";
}

// Milliseconds from the double-click to rigctld reporting the frequency.
double clickToRadio(Tspotsieve& window, const test::Rigctld& rigctld, int kilohertz) {
  window.clearList(SpotList::First);
  window.addListItem(SpotList::First, hitRowAt(kilohertz));
  QListWidget* list = window.lbkolpa;
  const QPoint at = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  const std::string hertz = std::to_string(kilohertz) + "000";
  const Clock::time_point begin = Clock::now();
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  const Clock::time_point limit = begin + std::chrono::milliseconds(kRoundLimitMs);
  while (rigctld.frequency() != hertz && Clock::now() < limit) {
    QCoreApplication::processEvents();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
  test::useOffscreenByDefault();
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
  test::Rigctld rigctld;
  test::TempDir dir;
  const std::string settings =
      dir.write("spotsieve.ini", "[Rig]\nenabled=1\nport=" + rigctld.address() + "\n");
  test::UrlPageClient http;
  test::ScriptedFileDialogs dialogs;
  test::RecordingErrorDisplay errors;
  test::FixedClock clock;
  test::RecordingSoundOutput sound;
  WindowServices services =
      test::scratchWindowServices(http, dialogs, errors, clock, sound, dir, {}, settings);
  services.newRig = makeHamlibRig;
  Tspotsieve window(std::move(services));
  dialogs.cancel();

  // The first tune opens the rig; it is timed apart from the rest.
  const double first = clickToRadio(window, rigctld, 14000);
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    times.push_back(clickToRadio(window, rigctld, 14001 + i));
  }
  std::sort(times.begin(), times.end());
  std::printf("first tune (opens the rig): %.1f ms\n", first);
  std::printf("double-click to radio, median of %d: %.1f ms (min %.1f, max %.1f; goal < 100 ms)\n", rounds,
              times[times.size() / 2], times.front(), times.back());
  return 0;
}
