// The polling cycle. A cycle stops both timers first and re-arms them only
// in its tail, which every path reaches, so the next cycle comes one period
// after the end of this one and a failed cycle never stops polling. Three
// stretches are guarded: the second site's pass, the alerts, and the rest
// from the first site's pass on.
#include "polling/PollingCycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "base/FormControls.h"
#include "base/Timer.h"
#include "sources/FirstSiteScanner.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SiteUrls.h"
#include "texts/MessageTable.h"

namespace spotsieve {

namespace {

constexpr const char* kSecondSiteProblem = "Jinz problem HAM";
constexpr const char* kLogCycleStart = "zacina kuk";
constexpr const char* kLogFirstSiteDone = "konec hledani dig v kolpa";
constexpr const char* kLogSecondSiteNext = "zpracovani HAM v kuk";
constexpr const char* kLogSoundFailed = "ve zvuku";
constexpr const char* kLogCycleFailed = "nemaka - kuk konci s nejakou chybou";
constexpr const char* kLogCycleEnd = "konec kuk";

std::vector<std::string> listedRows(const std::vector<std::string>& history, int listed) {
  const auto count = static_cast<std::size_t>(std::clamp(listed, 0, static_cast<int>(history.size())));
  return {history.begin(), history.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace

PollingCycle::PollingCycle(PollingParts parts)
    : m_parts(std::move(parts)), m_alerts(m_parts.sound), m_bar(m_parts.view) {}

void PollingCycle::log(const char* text) {
  m_parts.log.WriteDiagnosticLine(text);
}

void PollingCycle::computePeriod() {
  m_refreshPeriod = m_parts.controls.trackBarPosition() * kPeriodStep;
}

void PollingCycle::startovacitlacitkoClick() {
  m_parts.secondSite.resetRemembered();
  if (!m_parts.membersLoaded()) {
    return;
  }
  if (m_parts.log.enabled()) {
    m_parts.log.startNewLog();
  }
  computePeriod();
  m_bar.prepare();
  m_parts.view.setCountdownVisible(m_parts.controls.checked(CheckControl::cbcekani));
  m_pollingStarted = true;
  m_parts.view.processEvents();
  if (m_parts.applyLanguage) {
    m_parts.applyLanguage();
  }
  m_parts.timer1.setInterval(m_refreshPeriod);
  kuk();
}

void PollingCycle::kuk() {
  m_listedHitTotal = 0;
  m_parts.firstSite.resetPassNewestTime();
  m_parts.view.setErrorText(std::string());
  int alertCount = 0;
  m_parts.timer1.setInterval(0);
  m_parts.timer2.setInterval(0);
  m_parts.view.setCountdownVisible(false);
  m_parts.view.processEvents();
  log(kLogCycleStart);

  CycleReport report;
  report.time = m_parts.clock.now();
  bool reported = false;
  const auto deliver = [&] {
    if (!reported && onCycleReport) {
      reported = true;
      onCycleReport(report);
    }
  };
  try {
    scanFirstSite(report, alertCount);
    log(kLogFirstSiteDone);
    log(kLogSecondSiteNext);
    scanSecondSite(report, alertCount);

    m_parts.view.setStatusText(m_parts.messages.text(MessageRow::kAlertsPlaying));
    m_parts.view.repaint();
    if (m_parts.controls.itemIndex(ItemControl::panelopak) == kAlertAtEveryDownload) {
      alertCount = m_listedHitTotal;
    }
    report.alertCount = alertCount;
    deliver();
    try {
      playAlerts(alertCount);
      m_parts.view.setStatusText(std::string());
      m_parts.view.repaint();
    } catch (...) {
      log(kLogSoundFailed);
    }
    m_parts.timer1.setInterval(m_refreshPeriod);
  } catch (...) {
    log(kLogCycleFailed);
  }
  deliver();
  tail();
}

void PollingCycle::scanFirstSite(CycleReport& report, int& alertCount) {
  if (m_parts.controls.itemIndex(ItemControl::kterycluster) == kSecondSiteOnly) {
    return;
  }
  PassReport& pass = report.first;
  pass.ran = true;
  alertCount = m_parts.firstSite.scan(m_parts.urls.firstSiteUrl());
  m_listedHitTotal += m_parts.firstSite.listedCount();
  pass.fetched = m_parts.firstSite.lastLoadOk();
  pass.problem = m_parts.firstSite.lastLoadProblem();
  pass.scanned = true;
  pass.readable = m_parts.firstSite.linesSeen() > 0;
  pass.newCount = alertCount;
  pass.rows = listedRows(m_parts.firstSite.history(), m_parts.firstSite.listedCount());
}

// A failure here is reported in the status line; the alert then counts
// what was gathered so far.
void PollingCycle::scanSecondSite(CycleReport& report, int& alertCount) {
  try {
    m_parts.view.setStatusText(m_parts.messages.text(MessageRow::kSecondSiteWorking));
    m_parts.view.repaint();
    if (m_parts.controls.itemIndex(ItemControl::kterycluster) != kFirstSiteOnly) {
      PassReport& pass = report.second;
      pass.ran = true;
      const int found = m_parts.secondSite.scan(m_parts.urls.secondSiteUrl());
      alertCount += found;
      m_listedHitTotal += m_parts.secondSite.listedCount();
      pass.fetched = m_parts.secondSite.lastLoadOk();
      pass.problem = m_parts.secondSite.lastLoadProblem();
      pass.scanned = true;
      pass.readable = true;  // the scan throws where the table is missing
      pass.newCount = found;
      pass.rows = listedRows(m_parts.secondSite.history(), m_parts.secondSite.listedCount());
    }
    m_parts.view.setStatusText(std::string());
  } catch (const std::exception& failure) {
    report.second.fetched = m_parts.secondSite.lastLoadOk();
    report.second.problem =
        report.second.fetched ? std::string(failure.what()) : m_parts.secondSite.lastLoadProblem();
    m_parts.view.setStatusText(kSecondSiteProblem);
  } catch (...) {
    report.second.fetched = m_parts.secondSite.lastLoadOk();
    report.second.problem = kSecondSiteProblem;
    m_parts.view.setStatusText(kSecondSiteProblem);
  }
}

void PollingCycle::playAlerts(int alertCount) {
  const bool beep = m_parts.controls.checked(CheckControl::chbeep);
  const bool wav = m_parts.controls.checked(CheckControl::chzvuk);
  for (int repetition = 0; repetition < alertCount; ++repetition) {
    m_alerts.playRepetition(beep, wav, m_parts.wav);
  }
}

void PollingCycle::tail() {
  log(kLogCycleEnd);
  m_parts.timer1.setInterval(m_refreshPeriod);
  m_parts.view.setCountdownVisible(m_parts.controls.checked(CheckControl::cbcekani));
  m_bar.restart();
  m_parts.view.repaint();
  m_parts.timer2.setInterval(CountdownBar::tickInterval(m_refreshPeriod));
  m_bar.paintStart();
  m_parts.view.processEvents();
}

void PollingCycle::zmenaperiody() {
  computePeriod();
  m_parts.view.setPeriodText(m_parts.messages.text(MessageRow::kPeriodPrefix) +
                             std::to_string(m_refreshPeriod / 1000) +
                             m_parts.messages.text(MessageRow::kPeriodSuffix));
}

void PollingCycle::casovacpasku() {
  m_bar.tick();
  m_parts.view.processEvents();
}

void PollingCycle::cbcekaniClick() {
  m_parts.view.setCountdownVisible(m_parts.controls.checked(CheckControl::cbcekani));
}

}  // namespace spotsieve
