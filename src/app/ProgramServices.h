// SPDX-License-Identifier: GPL-3.0-or-later
// What the program core works with, and the one place it is put together:
// a run's configuration plus the parts its front end supplies (the real
// ones in the program, fakes in tests, quiet ones in the benchmarks).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/RunConfig.h"
#include "base/DiagnosticLog.h"
#include "base/Worker.h"
#include "radio/Rig.h"
#include "sources/SiteHosts.h"

namespace spotsieve {

class Clock;
class ErrorDisplay;
class EventPoster;
class FileDialogs;
class FormControls;
class HttpClient;
class MainView;
class Notifier;
class SoundOutput;
class Timer;

// What a line of the state log tells, for a front end that echoes the
// lines: a problem (a file that cannot be read or written, a missing
// service, a site's failure and its recovery, which ends one), a plain
// fact (how many members were read), or a detail (what a cycle cost the
// sites) that only a verbose run echoes.
enum class StateNote { kFact, kProblem, kDetail };

// The parts a front end supplies.
struct ProgramParts {
  // Used only on the polling cycle's worker, never on the caller's thread.
  HttpClient& http;
  // The second site's own client, used only on a worker of its own, so that
  // both pages come at once over connections of their own; nullptr: the
  // second page follows the first on http.
  HttpClient* secondSiteHttp = nullptr;
  FileDialogs& fileDialogs;
  ErrorDisplay& errorDisplay;
  const Clock& clock;
  // Used only on the alerts' worker.
  SoundOutput& sound;
  // The event loop the front end runs; the workers report back through it.
  EventPoster& events;
  Timer& timer1;
  Timer& timer2;
  MainView& view;
  FormControls& controls;
  // Ends the program at once with this exit status (the Konec button).
  std::function<void(int)> endProgram;
  // Desktop notifications of new hits; nullptr: none.
  Notifier* notifier = nullptr;
  // Downloads and alerts on threads of their own (the program), or at once
  // with only their reports coming later (tools, tests).
  WorkerMode workMode = WorkerMode::kThread;
  // Makes the HTTP client of the Sites dialog's tests, which run on a worker
  // of their own beside the cycle's; nullptr: no tests.
  std::function<std::unique_ptr<HttpClient>()> newHttpClient;
  // Given each line of the state log as written (headless prints them on
  // standard error); nullptr: none.
  std::function<void(const std::string& line, StateNote note)> stateEcho;
  // Makes the radio a hit is tuned to, on the radio's worker; nullptr: no
  // radio (a tune says why).
  RigFactory newRig;
};

// What the program works with: the front end's parts and what the run's
// configuration says of paths, hosts and the demo.
struct ProgramServices : ProgramParts {
  std::string diagnosticLogPath = DiagnosticLog::kDefaultPath;
  SiteHosts hosts;
  // The settings file (spotsieve.ini) read at start and written by Konec;
  // empty for a run that keeps the user's settings untouched (the demo).
  std::string settingsPath;
  // A demo run says so in the title.
  bool demo = false;
  // The user's settings file read for [Relay] alone when settingsPath is
  // empty (the demo); never written.
  std::string relaySettingsPath;
  // The log of hits (hits.csv); empty: none is kept.
  std::string hitsLogPath;
  // The user's state log (spotsieve.log); empty: its lines are only echoed.
  std::string stateLogPath;
};

// The services of a run: the configuration's paths, hosts and demo mark
// with the front end's parts. The layout and the headless choices stay
// with the front end, which builds its controls and output from them.
[[nodiscard]] ProgramServices programServices(const RunConfig& config, ProgramParts parts);

}  // namespace spotsieve
