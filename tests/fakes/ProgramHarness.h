// SPDX-License-Identifier: GPL-3.0-or-later
// The program core on fakes: control values without a window, a recording
// view, timers, sound and error display, dialogs that follow a script and
// an HTTP client that serves pages by URL. Files live in a fresh folder.
// The workers run their jobs at once and report back through an event loop
// that press() runs until nothing is left, so a press runs a whole cycle;
// handle() leaves the reports waiting, as a download in progress would.
// A test may hand it a real HTTP client instead of the one serving by URL.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlModel.h"
#include "app/Program.h"
#include "base/EventLoop.h"
#include "fakes/FakeMainView.h"
#include "fakes/FakeTimer.h"
#include "fakes/FixedClock.h"
#include "fakes/ProgramProbe.h"
#include "fakes/RecordingErrorDisplay.h"
#include "fakes/RecordingNotifier.h"
#include "fakes/RecordingSoundOutput.h"
#include "fakes/ScriptedFileDialogs.h"
#include "fakes/TempDir.h"
#include "fakes/UrlPageClient.h"

namespace spotsieve::test {

class ProgramHarness {
 public:
  explicit ProgramHarness(SiteHosts hosts = {}, HttpClient* client = nullptr)
      : m_hosts(std::move(hosts)), m_client(client) {
    controls.onEvent = [this](ControlEvent event) { program().handle(event); };
  }

  // The member file the program starts with (eddig names it).
  void members(const std::string& lines) {
    controls.setText(TextControl::eddig, dir.write("dig.dip", lines));
  }
  // The program reads and writes this settings file (which need not exist);
  // call before the program is first used.
  void useSettingsFile() { m_settingsPath = settingsFile(); }
  [[nodiscard]] std::string settingsFile() const { return dir.file("config/spotsieve/spotsieve.ini"); }
  void start() {
    program().handle(ControlEvent::FormCreate);
    loop.runPending();
  }
  void press(ControlEvent event) {
    program().handle(event);
    loop.runPending();
    if (workMode == WorkerMode::kThread) {
      // The workers report back in their own time: a cycle ends within the
      // deadline or the test fails on what it shows.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (program().cycle().running() && std::chrono::steady_clock::now() < deadline) {
        loop.runOnce(std::chrono::milliseconds(100));
      }
    }
  }
  // The event alone; what the workers report stays in the loop.
  void handle(ControlEvent event) { program().handle(event); }
  [[nodiscard]] std::string log() const { return TempDir::read(dir.file("diagnostika.txt")); }

  // The state the handlers work on.
  ProgramProbe probe() { return ProgramProbe(program()); }

  // Built on first use, so that a test can prepare the files it reads.
  Program& program() {
    if (!m_program) {
      m_program = std::make_unique<Program>(
          programServices(RunConfig{.settingsPath = m_settingsPath,
                                    .hosts = m_hosts,
                                    .hitsLogPath = hitsLogPath,
                                    .stateLogPath = stateLogPath,
                                    .diagnosticLogPath = dir.file("diagnostika.txt")},
                          ProgramParts{.http = m_client != nullptr ? *m_client : http,
                                       .secondSiteHttp = secondSiteHttp,
                                       .fileDialogs = dialogs,
                                       .errorDisplay = errors,
                                       .clock = clock,
                                       .sound = sound,
                                       .events = loop,
                                       .timer1 = timer1,
                                       .timer2 = timer2,
                                       .view = view,
                                       .controls = controls,
                                       .endProgram = [this](int status) { endings.push_back(status); },
                                       .notifier = &notifier,
                                       .workMode = workMode,
                                       .newRig = newRig}));
    }
    return *m_program;
  }

  TempDir dir;
  EventLoop loop;
  ControlModel controls;
  FakeMainView view;
  FakeTimer timer1;
  FakeTimer timer2;
  RecordingSoundOutput sound;
  RecordingErrorDisplay errors;
  ScriptedFileDialogs dialogs;
  UrlPageClient http;
  FixedClock clock{FixedClock::local(2024, 3, 9, 14, 5, 7)};
  RecordingNotifier notifier;
  // Set before the program is first used to keep a log of hits.
  std::string hitsLogPath;
  // Set before the program is first used to keep a state log.
  std::string stateLogPath;
  std::vector<int> endings;
  // Set before the program is first used to give it a radio.
  RigFactory newRig;
  // Set before the program is first used: the second site's own client.
  HttpClient* secondSiteHttp = nullptr;
  // Set before the program is first used: the workers on threads of their
  // own, as in the program (press then waits for the cycle to end).
  WorkerMode workMode = WorkerMode::kInline;

 private:
  SiteHosts m_hosts;
  HttpClient* m_client;
  std::string m_settingsPath;
  std::unique_ptr<Program> m_program;
};

}  // namespace spotsieve::test
