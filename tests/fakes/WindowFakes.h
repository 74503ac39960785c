// SPDX-License-Identifier: GPL-3.0-or-later
// The fakes a window test gives the main window in place of the real
// services, and the services made of them.
#pragma once

#include <QTest>
#include <string>
#include <utility>

#include "app/window/Tspotsieve.h"
#include "fakes/FixedClock.h"
#include "fakes/RecordingErrorDisplay.h"
#include "fakes/RecordingSoundOutput.h"
#include "fakes/ScratchWindowServices.h"
#include "fakes/ScriptedFileDialogs.h"
#include "fakes/TempDir.h"

namespace spotsieve::test {

struct WindowFakes {
  // The window's services over these fakes, with the diagnostic log in dir.
  WindowServices services(HttpClient& http, SiteHosts hosts = {}, std::string settingsPath = {}) {
    return scratchWindowServices(http, dialogs, errors, clock, sound, dir, std::move(hosts),
                                 std::move(settingsPath));
  }

  // Lets the window's event loop run until the cycle in progress has run
  // its tail: its downloads and alerts report back through Qt's queue.
  static bool finishCycle(Tspotsieve& window, int timeoutMs = 20000) {
    return QTest::qWaitFor([&window] { return !window.program().cycle().running(); }, timeoutMs);
  }

  TempDir dir;
  ScriptedFileDialogs dialogs;
  RecordingErrorDisplay errors;
  FixedClock clock;
  RecordingSoundOutput sound;
};

}  // namespace spotsieve::test
