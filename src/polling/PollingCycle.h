// The polling cycle: the Start button, the cycle kuk that Timer1 fires, the
// period from the track bar, and the countdown bar's tick. Everything runs
// on the one thread of the front end; downloads, scans and alerts block it.
#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/MainView.h"
#include "polling/AlertPlayer.h"
#include "polling/CountdownBar.h"

namespace spotsieve {

class Clock;
class DiagnosticLog;
class FirstSiteScanner;
class FormControls;
class MessageTable;
class SecondSiteScanner;
class SiteUrls;
class SoundOutput;
class Timer;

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

// The parts of the program the cycle works with.
struct PollingParts {
  FirstSiteScanner& firstSite;
  SecondSiteScanner& secondSite;
  const SiteUrls& urls;
  const FormControls& controls;
  MainView& view;
  const Clock& clock;
  DiagnosticLog& log;
  const MessageTable& messages;
  Timer& timer1;
  Timer& timer2;
  SoundOutput& sound;
  const WavSound& wav;
  // Start does nothing but the second site's reset while this says no.
  std::function<bool()> membersLoaded;
  // The language switch, which relabels the Start button once polling runs.
  std::function<void()> applyLanguage;
};

class PollingCycle {
 public:
  explicit PollingCycle(PollingParts parts);

  // The Start button (startovacitlacitkoClick).
  void startovacitlacitkoClick();
  // One cycle (Timer1's kuk).
  void kuk();
  // The track bar's change (zmenaperiody): the period and its label; the
  // timers take it at the next cycle's tail.
  void zmenaperiody();
  // Timer2's tick (casovacpasku).
  void casovacpasku();
  // cbcekani's click.
  void cbcekaniClick();

  // Start-up: the period from the track bar, the bar's size read.
  void computePeriod();
  [[nodiscard]] CountdownBar& bar() { return m_bar; }

  [[nodiscard]] int RefreshPeriod() const { return m_refreshPeriod; }
  [[nodiscard]] bool PollingStarted() const { return m_pollingStarted; }
  [[nodiscard]] int ListedHitTotal() const { return m_listedHitTotal; }

  // Called once in every cycle with what its passes found: before the
  // alerts sound, or where a failure ended the cycle early.
  std::function<void(const CycleReport&)> onCycleReport;

 private:
  void scanFirstSite(CycleReport& report, int& alertCount);
  void scanSecondSite(CycleReport& report, int& alertCount);
  void playAlerts(int alertCount);
  void tail();
  void log(const char* text);

  PollingParts m_parts;
  AlertPlayer m_alerts;
  CountdownBar m_bar;
  int m_refreshPeriod = 0;
  int m_listedHitTotal = 0;
  bool m_pollingStarted = false;
};

}  // namespace spotsieve
