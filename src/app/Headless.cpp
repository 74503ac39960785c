// SPDX-License-Identifier: GPL-3.0-or-later
// The headless run: a ControlModel in place of the window's controls, a view
// that reports errors and the sites' health on standard error, a line per
// cycle there, and an event loop that sleeps until Timer1 is due, a worker
// reports back or a signal comes. The countdown bar has nothing to draw
// here, so its timer only keeps its interval.
//
// Standard error, for a script that reads it: without --quiet, every line
// the run writes to the state log but the cost lines (those only with
// --verbose), one line per cycle, errors and the sites' health changes;
// with --quiet only the errors, the health changes
// and the state log's problems (a site's failure and recovery, a file that
// cannot be read or written, not the member count). The status texts the
// window shows step by step stay in the window.
#include "app/Headless.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/ControlModel.h"
#include "app/HitLog.h"
#include "app/ListKeepingView.h"
#include "app/Program.h"
#include "base/Clock.h"
#include "base/ErrorDisplay.h"
#include "base/EventLoop.h"
#include "base/FileDialogs.h"
#include "base/Timer.h"
#include "polling/CycleHits.h"
#include "polling/PassProblem.h"
#include "polling/PollingCycle.h"
#include "polling/SiteHealth.h"
#include "sources/HitRows.h"
#include "sources/PageFetcher.h"
#include "texts/Cp1250.h"
#include "texts/VisibleControls.h"

namespace spotsieve {

namespace {

// How long --once waits at most for the next report of its cycle's workers
// (the transfer limits end a download well before).
constexpr std::chrono::minutes kOnceWait{5};

// Timer2: the countdown bar has nothing to draw here, so the timer keeps its
// interval and never fires.
class SilentTimer final : public Timer {
 public:
  void setInterval(int milliseconds) override { m_interval = std::max(0, milliseconds); }
  [[nodiscard]] int interval() const override { return m_interval; }

 private:
  int m_interval = 1000;
};

// Nobody is there to answer a dialog: every one is cancelled.
class NoDialogs final : public FileDialogs {
 public:
  std::optional<std::string> openFile(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

class StampedLines {
 public:
  StampedLines(const Clock& clock, std::ostream& err) : m_clock(clock), m_err(err) {}
  void write(const std::string& kind, const std::string& cp1250) { writeUtf8(kind, cp1250ToUtf8(cp1250)); }
  void writeUtf8(const std::string& kind, const std::string& text) {
    m_err << utcTimeText(m_clock.now()) << ' ' << kind << ": " << withVisibleControls(text) << '\n'
          << std::flush;
  }
  // A line stamped already (the state log's).
  void writeStamped(const std::string& line) { m_err << line << '\n' << std::flush; }

 private:
  const Clock& m_clock;
  std::ostream& m_err;
};

// What the window would show in its error, sound and notice labels goes
// to standard error, once per change; the lists are kept for the hit
// lines. The status texts of a cycle's steps are left out (the cycle's own
// line tells what came of them), and so is the member count (the state
// log's line tells it); the sound label too when no alerts are played.
class HeadlessView final : public ListKeepingView {
 public:
  HeadlessView(StampedLines& lines, bool sound) : m_lines(lines), m_sound(sound) {}
  void setErrorText(const std::string& text) override { report("error", text, m_error); }
  void setSoundText(const std::string& text) override {
    if (m_sound) {
      report("sound", text, m_soundText);
    }
  }
  void setNoticeText(const std::string& text) override { report("notice", text, m_notice); }
  // Told only when the site's state changes.
  void setSiteHealth(SpotList list, const std::string& text, BgrColour) override {
    m_lines.write(std::string(siteName(list)) + " site", text.empty() ? std::string("OK") : text);
  }

 private:
  void report(const char* kind, const std::string& text, std::string& shown) {
    if (text != shown && !text.empty()) {
      m_lines.write(kind, reportInOneLine(text));
    }
    shown = text;
  }

  StampedLines& m_lines;
  bool m_sound;
  std::string m_error;
  std::string m_soundText;
  std::string m_notice;
};

class StampedErrors final : public ErrorDisplay {
 public:
  explicit StampedErrors(StampedLines& lines) : m_lines(lines) {}
  void showError(const std::string& message) override { m_lines.write("error", utf8ToCp1250(message)); }

 private:
  StampedLines& m_lines;
};

void addHitLines(std::string& out, const CycleHit& hit, const std::string& time, HitFormat format) {
  const std::string row = cp1250ToUtf8(hit.row);
  if (format == HitFormat::kJsonLines) {
    const SpotFacts& spot = hit.facts;
    const nlohmann::json line = {{"time", time},
                                 {"site", std::string(siteName(hit.list))},
                                 {"call", cp1250ToUtf8(matchedCallsign(hit.list, hit.row))},
                                 {"row", row},
                                 {"spot_time", spotTimeIso(spot.time)},
                                 {"freq_khz", spot.frequencyKhz},
                                 {"spotter", cp1250ToUtf8(spot.spotter)},
                                 {"comment", cp1250ToUtf8(spot.comment)},
                                 {"band", spot.band},
                                 {"mode", spot.mode}};
    out += line.dump() + "\n";
  } else {
    // A terminal would act on the escapes a comment may carry.
    out += time + " " + std::string(siteName(hit.list)) + " " + withVisibleControls(row) + "\n";
  }
}

// Why a chosen site failed in this cycle, or nothing when it did not. A
// pass fails exactly when the health watch counts it against the site, so
// that --once and the site's mark never disagree.
std::optional<std::string> failure(const PassReport& pass) {
  const std::optional<Health> health = passHealth(pass);
  if (!health || *health == Health::kWorking) {
    return std::nullopt;
  }
  const std::string why = cp1250ToUtf8(pass.problem);
  if (!why.empty()) {
    return why;
  }
  return std::string(*health == Health::kUnreadable ? "the page holds no spots we can read"
                                                    : "the page did not come");
}

// "first 12 listed, 2 new", or "second failed (host not found)": the
// reason as the window tells it beside the list.
std::string passSummary(const PassReport& pass, SpotList list, const MessageTable& messages) {
  const std::string name(siteName(list));
  if (const auto why = failure(pass)) {
    const std::string shown = cp1250ToUtf8(passProblemText(pass, list, messages));
    return name + " failed (" + (shown.empty() ? *why : shown) + ")";
  }
  return name + " " + std::to_string(pass.rows.size()) + " listed, " + std::to_string(pass.newRows().size()) +
         " new";
}

}  // namespace

std::string cycleSummary(const CycleReport& report, const MessageTable& messages) {
  std::string text;
  for (const auto& [pass, list] :
       {std::pair{&report.first, SpotList::First}, std::pair{&report.second, SpotList::Second}}) {
    if (pass->ran) {
      text += passSummary(*pass, list, messages) + "; ";
    }
  }
  const int hits = report.newHitCount();
  return text + std::to_string(hits) + (hits == 1 ? " hit" : " hits");
}

std::string hitLines(const CycleReport& report, HitFormat format) {
  std::string out;
  const std::string time = utcTimeText(report.time);
  for (const CycleHit& hit : cycleHits(report)) {
    addHitLines(out, hit, time, format);
  }
  return out;
}

namespace {

// What the run prints of each cycle (its new hits on standard output, its
// line on standard error unless quiet), and what became of it.
class CycleOutput {
 public:
  CycleOutput(const HeadlessServices& services, StampedLines& stamped, const MessageTable& messages)
      : m_services(services), m_stamped(stamped), m_messages(messages) {}

  void print(const CycleReport& report) {
    if (!m_outputError) {
      errno = 0;
      m_services.out << hitLines(report, m_services.config.format) << std::flush;
      if (!m_services.out) {
        m_outputError = errno;
      }
    }
    if (failure(report.first) || failure(report.second)) {
      m_failed = true;
    }
    if (!m_services.config.quiet) {
      m_stamped.writeUtf8("cycle", cycleSummary(report, m_messages));
    }
  }
  [[nodiscard]] bool failed() const { return m_failed; }
  // Standard output refused a write: the hits have nowhere to go.
  [[nodiscard]] bool refused() const { return m_outputError.has_value(); }
  // How the run ends when it did: the reader went away (head, a closed
  // pager), which ends the run as it ends any filter, quietly and without
  // failure; or any other failure, told on standard error.
  [[nodiscard]] std::optional<int> refusedStatus() const {
    if (!m_outputError) {
      return std::nullopt;
    }
    if (*m_outputError == EPIPE) {
      return 0;
    }
    m_services.err << "spotsieve: cannot write the hits to standard output: "
                   << (*m_outputError != 0 ? std::strerror(*m_outputError) : "write failed") << '\n'
                   << std::flush;
    return 2;
  }

 private:
  const HeadlessServices& m_services;
  StampedLines& m_stamped;
  const MessageTable& m_messages;
  bool m_failed = false;
  std::optional<int> m_outputError;
};

// The state log's lines on standard error: with quiet its problems only,
// otherwise its facts too, and with verbose every line (the cycle's cost).
std::function<void(const std::string&, StateNote)> stateEcho(const HeadlessServices& services,
                                                             StampedLines& stamped) {
  return [quiet = services.config.quiet, verbose = services.config.verbose, &stamped](const std::string& line,
                                                                                      StateNote note) {
    const bool shown = note == StateNote::kProblem || (!quiet && (note == StateNote::kFact || verbose));
    if (shown) {
      stamped.writeStamped(withVisibleControls(line));
    }
  };
}

// After Start: with once, until the first cycle has run its tail; otherwise
// until a signal comes or standard output refuses a write.
int pollUntilDone(Program& program, HeadlessServices& services, const CycleOutput& output) {
  if (services.config.once) {
    while (program.cycle().running() && !services.stop && !output.refused()) {
      services.loop.runOnce(kOnceWait);
    }
  } else {
    services.loop.stopRequested = [&services, &output] { return services.stop.load() || output.refused(); };
    services.loop.run();
    services.loop.stopRequested = nullptr;
  }
  program.shutDown();
  if (const auto status = output.refusedStatus()) {
    return *status;
  }
  return services.config.once && output.failed() ? 1 : 0;
}

}  // namespace

int runHeadless(HeadlessServices& services) {
  StampedLines stamped(services.clock, services.err);
  HeadlessView view(stamped, services.config.sound);
  StampedErrors errors(stamped);
  NoDialogs dialogs;
  ControlModel controls(services.config.layout);
  LoopTimer timer1(services.loop, {}, 1000);
  SilentTimer timer2;
  Program program(programServices(services.config, ProgramParts{.http = services.http,
                                                                .secondSiteHttp = services.secondSiteHttp,
                                                                .fileDialogs = dialogs,
                                                                .errorDisplay = errors,
                                                                .clock = services.clock,
                                                                .sound = services.sound,
                                                                .events = services.loop,
                                                                .timer1 = timer1,
                                                                .timer2 = timer2,
                                                                .view = view,
                                                                .controls = controls,
                                                                .workMode = services.workMode,
                                                                .stateEcho = stateEcho(services, stamped)}));
  timer1.setOnTimer([&program] { program.handle(ControlEvent::kuk); });
  controls.onEvent = [&program](ControlEvent event) { program.handle(event); };
  CycleOutput output(services, stamped, program.messages());
  program.addCycleListener([&output](const CycleReport& report) { output.print(report); });

  program.handle(ControlEvent::FormCreate);
  if (!program.MembersLoaded()) {
    services.err << "spotsieve: cannot load the member file " << controls.text(TextControl::eddig) << '\n';
    return 2;
  }
  program.handle(ControlEvent::startovacitlacitkoClick);
  return pollUntilDone(program, services, output);
}

}  // namespace spotsieve
