// SPDX-License-Identifier: GPL-3.0-or-later
// What a run is configured with, built once at the entry from the command
// line and the environment: where the settings, the log of hits and the
// state log live, which hosts are polled, the controls' start values, and
// the headless run's own choices. A demo's rules are applied here and nowhere else.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FormControls.h"
#include "base/DiagnosticLog.h"
#include "sources/SiteHosts.h"

namespace spotsieve {

struct DemoRun;

struct RunConfig {
  // A demo run says so in the title.
  bool demo = false;
  // The settings file (spotsieve.ini) read at start and written by Konec;
  // empty for a run that keeps the user's settings untouched (the demo).
  std::string settingsPath;
  SiteHosts hosts;
  // The user's settings file read for [Relay] alone by a run that keeps
  // the settings untouched (the demo); never written.
  std::string relaySettingsPath;
  // The log of hits (hits.csv); empty: none is kept.
  std::string hitsLogPath;
  // The user's state log (spotsieve.log); empty: its lines are only echoed.
  std::string stateLogPath;
  // The controls' values before the settings are applied (the layout's by
  // default, a demo's own).
  FormValues layout;
  std::string diagnosticLogPath = DiagnosticLog::kDefaultPath;
  // The alerts are played (--no-sound: not).
  bool sound = true;
  // How the headless run prints its hits, and whether it stops after one
  // cycle.
  HitFormat format = HitFormat::kText;
  bool once = false;
  // --quiet: standard error gets errors and the sites' health changes only.
  bool quiet = false;
  // --verbose: standard error also gets the state log's line of each
  // cycle's cost.
  bool verbose = false;
};

// The configuration of a run of the window or the headless front end. For
// --demo it starts the demo feed into demo, which must outlive the run;
// when the feed cannot start, a line on err says why and the result is
// empty.
[[nodiscard]] std::optional<RunConfig> makeRunConfig(const CommandLine& line, DemoRun& demo,
                                                     std::ostream& err);

}  // namespace spotsieve
