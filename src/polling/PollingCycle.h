// SPDX-License-Identifier: GPL-3.0-or-later
// The polling cycle: the Start button, the cycle kuk that Timer1 fires, the
// period from the track bar, and the countdown bar's tick. The cycle is a
// sequence of steps (first site, second site, alerts, tail) on the event
// loop's thread; the downloads and the alerts run on workers, and each step
// begins when the one before has reported back, so the loop never waits.
#pragma once

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Worker.h"
#include "polling/AlertPlayer.h"
#include "polling/CountdownBar.h"
#include "polling/CycleView.h"
#include "sources/HttpClient.h"
#include "sources/PageMemory.h"

namespace spotsieve {

class Clock;
class DiagnosticLog;
class FirstSiteScanner;
class HttpClient;
class MessageTable;
class PageBuffer;
class SecondSiteScanner;
class SiteUrls;
class SoundOutput;
class Timer;
class EventPoster;
struct PageFetch;

inline constexpr int kPeriodStep = 5000;  // milliseconds per track bar position

// kterycluster's items and panelopak's every-download item.
inline constexpr int kBothSites = 0;
inline constexpr int kFirstSiteOnly = 1;
inline constexpr int kSecondSiteOnly = 2;
inline constexpr int kAlertAtEveryDownload = 0;

// What one site's pass of a cycle came to, for the front ends' reports.
struct PassReport {
  bool ran = false;      // the site was chosen in this cycle
  bool fetched = false;  // the page came whole
  bool scanned = false;  // the scan read it to its end
  // The page held what the scan reads: spot lines on the first site, the
  // table on the second. A page that came whole without it has a layout
  // the scanners no longer know.
  bool readable = false;
  int newCount = 0;  // new hits of the pass
  // The rows the list shows after the pass, newest first; the new hits are
  // the first min(newCount, rows.size()) of them.
  std::vector<std::string> rows;
  std::string problem;  // why the scan gave up, when it did
  // What the download came to, for a reason the user can act on: how the
  // transfer failed, the HTTP status (0 when none came), the page's URL.
  TransferFailure transfer = TransferFailure::kNone;
  long status = 0;
  std::string url;
  // What the download cost: the page was the one kept (the server said
  // 304), the bytes received, and whether a kept connection carried it.
  bool unchanged = false;
  std::size_t bytesReceived = 0;
  bool connectionReused = false;

  // The new hits: the top rows of the list, as many as the pass found new.
  [[nodiscard]] std::span<const std::string> newRows() const {
    const auto count = static_cast<std::size_t>(std::max(newCount, 0));
    return std::span<const std::string>(rows).first(std::min(count, rows.size()));
  }
};

struct CycleReport {
  std::time_t time = 0;  // when the cycle began
  PassReport first;
  PassReport second;
  int alertCount = 0;

  [[nodiscard]] int newHitCount() const {
    return static_cast<int>(first.newRows().size() + second.newRows().size());
  }
};

// What the cycle reads of the controls.
struct CycleChoices {
  int sites = kBothSites;    // kterycluster
  int alertMode = 0;         // panelopak
  bool beep = false;         // chbeep
  bool wav = false;          // chzvuk
  bool countdown = true;     // cbcekani: the bar shows between cycles
  int trackBarPosition = 1;  // tb1: the period in steps of kPeriodStep
};

// The parts of the program the cycle works with.
struct PollingParts {
  FirstSiteScanner& firstSite;
  SecondSiteScanner& secondSite;
  // The page both scanners read; a finished download is put here.
  PageBuffer& page;
  const SiteUrls& urls;
  // The controls' values as they stand now.
  std::function<CycleChoices()> choices;
  CycleView& view;
  const Clock& clock;
  DiagnosticLog& log;
  const MessageTable& messages;
  Timer& timer1;
  Timer& timer2;
  // Used only on the cycle's workers: downloads on one, alerts on the other.
  HttpClient& http;
  // The second site's own client, on a worker of its own: its page comes
  // over its own kept connection while the first site's comes, and is put
  // in place at the same step as before. nullptr: the second page is
  // fetched on http after the first.
  HttpClient* secondHttp = nullptr;
  SoundOutput& sound;
  // Where the workers report back, and whether they run on threads of
  // their own (the program) or at once (tools and tests).
  EventPoster& events;
  WorkerMode workMode;
  const WavSound& wav;
  // The error boundary for the steps that follow a worker's report: an
  // error escaping a step goes where a handler's would.
  std::function<void(const std::function<void()>&)> dispatch;
  // Start does nothing but the second site's reset while this says no.
  std::function<bool()> membersLoaded;
  // The language switch, which relabels the Start button once polling runs.
  std::function<void()> applyLanguage;
};

class PollingCycle {
 public:
  explicit PollingCycle(PollingParts parts);
  ~PollingCycle();
  PollingCycle(const PollingCycle&) = delete;
  PollingCycle& operator=(const PollingCycle&) = delete;

  // The Start button (startovacitlacitkoClick). Pressed while a cycle runs,
  // it is remembered and pressed again right after that cycle's tail.
  void startovacitlacitkoClick();
  // One cycle (Timer1's kuk). It returns once its first step has begun; the
  // rest follows as the workers report back.
  void kuk();
  // The track bar's change (zmenaperiody): the period and its label; the
  // timers take it at the next cycle's tail.
  void zmenaperiody();
  // The period label's text for the period in force, in the language of
  // the moment.
  [[nodiscard]] std::string periodText() const;
  // Timer2's tick (casovacpasku).
  void casovacpasku();
  // cbcekani's click.
  void cbcekaniClick();

  // Silences the alerts of the cycle in progress: the sound playing is cut,
  // the rest is dropped, and the cycle goes on to its tail at once.
  void mute();
  // The program is ending: the download in progress is cancelled and the
  // alerts are cut, and no step of the cycle follows.
  void shutDown();
  // Whether a cycle is between its start and its tail.
  [[nodiscard]] bool running() const { return m_run != nullptr; }
  // Runs change at once between cycles; during a cycle, right after its
  // tail, where the same change made between cycles would take effect.
  void whenIdle(std::function<void()> change);

  // Start-up: the period from the track bar, the bar's size read.
  void computePeriod();
  [[nodiscard]] CountdownBar& bar() { return m_bar; }
  [[nodiscard]] const CountdownBar& bar() const { return m_bar; }

  [[nodiscard]] int RefreshPeriod() const { return m_refreshPeriod; }
  [[nodiscard]] bool PollingStarted() const { return m_pollingStarted; }
  [[nodiscard]] int ListedHitTotal() const { return m_listedHitTotal; }

  // Called once in every cycle with what its passes found: before the
  // alerts sound, or where a failure ended the cycle early.
  std::function<void(const CycleReport&)> onCycleReport;

 private:
  struct Run;

  void firstSiteStep();
  void prefetchSecondPage();
  void firstSiteFetched(PageFetch& fetch);
  void secondSiteStep();
  void secondSiteFetched(PageFetch& fetch);
  void secondSiteFailed(const std::string& problem);
  void alertStep();
  void alertsDone(bool failed);
  void cycleFailed();
  void deliver();
  void tail();
  // Downloads url through http on worker, asking memory whether its page
  // changed, then goes on with next.
  void download(Worker& worker, HttpClient& http, const std::string& url, PageMemory& memory,
                void (PollingCycle::*next)(PageFetch&));
  // Where the second site's page comes from.
  [[nodiscard]] HttpClient& secondClient() {
    return m_parts.secondHttp != nullptr ? *m_parts.secondHttp : m_parts.http;
  }
  [[nodiscard]] Worker& secondWorker() {
    return m_parts.secondHttp != nullptr ? m_secondDownloads : m_downloads;
  }
  // Where a download ends: its lines into the log, its page into place,
  // and a failed URL open on the screen.
  void applyDownload(PageFetch& fetch, const std::string& url);
  void runGuarded(const std::function<void()>& step);
  void log(const char* text);

  PollingParts m_parts;
  AlertPlayer m_alertPlayer;
  CountdownBar m_bar;
  int m_refreshPeriod = 0;
  int m_listedHitTotal = 0;
  bool m_pollingStarted = false;
  bool m_shutDown = false;
  bool m_startPending = false;
  std::unique_ptr<Run> m_run;
  std::vector<std::function<void()>> m_afterCycle;
  // Read by the alerts' worker while it plays.
  std::atomic<bool> m_alertsMuted{false};
  // Each site's last page and its validators; only the downloads worker
  // touches them, so they must outlive it.
  PageMemory m_firstPageKept;
  PageMemory m_secondPageKept;
  // Last, so that they go first: their threads end before the rest of the
  // cycle goes away.
  Worker m_downloads;
  Worker m_secondDownloads;
  Worker m_alerts;
};

}  // namespace spotsieve
