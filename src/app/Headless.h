// SPDX-License-Identifier: GPL-3.0-or-later
// The headless front end: the same program core without a window or a
// display. It reads the settings file, loads the member file it names,
// polls at the stored period, plays the alerts, and prints each new hit on
// standard output; a line per cycle, the state log's lines and errors go to
// standard error (see Headless.cpp for what --quiet leaves out).
#pragma once

#include <atomic>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/RunConfig.h"
#include "base/Worker.h"

namespace spotsieve {

class Clock;
class EventLoop;
class HttpClient;
class MessageTable;
class SoundOutput;
struct CycleReport;

struct HeadlessServices {
  // Used only on the polling cycle's workers.
  HttpClient& http;
  // The second site's own client (see ProgramParts).
  HttpClient* secondSiteHttp = nullptr;
  SoundOutput& sound;
  const Clock& clock;
  std::ostream& out;
  std::ostream& err;
  // The loop the run sleeps in between its events.
  EventLoop& loop;
  // Set from a signal handler, which then wakes the loop: the run ends at
  // once, cancelling a download and cutting the alerts in progress.
  const std::atomic<bool>& stop;
  // The settings, hosts, layout, logs and the output's format; once: one
  // cycle, then the run ends.
  RunConfig config;
  // Downloads and alerts on threads of their own, or at once (tests).
  WorkerMode workMode = WorkerMode::kThread;
};

// Runs until stop is set (status 0) or, with once, for one cycle: 0 when
// every chosen site was read, 1 when one failed as the health watch counts
// it (not reachable, or a page without what the scan reads). 2 when the
// member file cannot be loaded, or when out refuses a write (with a
// message on err); a broken pipe on out ends the run with 0, quietly.
[[nodiscard]] int runHeadless(HeadlessServices& services);

// What standard error says of a cycle: each chosen site's rows listed and
// new ones, or why it failed (in the language of the moment, as the window
// tells it), then the new hits, e.g. "first 12 listed, 2 new; second
// failed (host not found); 2 hits".
[[nodiscard]] std::string cycleSummary(const CycleReport& report, const MessageTable& messages);

// The lines a cycle prints for its new hits, each ending in "\n".
[[nodiscard]] std::string hitLines(const CycleReport& report, HitFormat format);

}  // namespace spotsieve
