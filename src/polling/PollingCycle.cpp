// SPDX-License-Identifier: GPL-3.0-or-later
// The polling cycle. A cycle stops both timers first and re-arms them only
// in its tail, which every path reaches, so the next cycle comes one period
// after the end of this one and a failed cycle never stops polling. Three
// stretches are guarded: the second site's pass, the alerts, and the rest
// from the first site's pass on.
//
// The steps run on the event loop's thread in this order, each begun by the
// report of the one before: the first site (its download on the downloads
// worker, then the scan), the second site (the same), the alerts (on the
// alerts worker), the tail. With both sites chosen, the second page is asked
// for as soon as the first has come, on the same worker: the server sees
// the two requests one after the other as before, and the second page is on
// its way while the first is scanned. What a cycle reads of the controls, the URLs and
// the WAV sound is taken when it begins; handlers that would change the
// scanners' state during a cycle wait for its tail (whenIdle).
#include "polling/PollingCycle.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/Clock.h"
#include "base/DiagnosticLog.h"
#include "base/SoundOutput.h"
#include "base/Timer.h"
#include "sources/FirstSiteScanner.h"
#include "sources/HttpClient.h"
#include "sources/PageFetcher.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SiteHosts.h"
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

// What the download came to, as the pass reports it.
void fillFetched(PassReport& pass, const PageFetch& fetch, const std::string& url) {
  pass.fetched = fetch.ok;
  pass.problem = fetch.problem;
  pass.transfer = fetch.transfer;
  pass.status = fetch.status;
  pass.url = url;
  pass.unchanged = fetch.unchanged;
  pass.bytesReceived = fetch.bytesReceived;
  pass.connectionReused = fetch.connectionReused;
}

void showList(CycleView& view, SpotList list, const std::vector<std::string>& rows) {
  view.clearList(list);
  for (const std::string& row : rows) {
    view.addListItem(list, row);
  }
}

}  // namespace

// A cycle between its start and its tail: what it began with and what its
// passes have found so far.
struct PollingCycle::Run {
  CycleReport report;
  bool reported = false;
  int alertCount = 0;
  bool muted = false;
  // Taken when the cycle began.
  int sites = kBothSites;  // kterycluster
  int alertMode = 0;       // panelopak
  bool beep = false;       // chbeep
  bool wav = false;        // chzvuk
  std::string firstUrl;
  std::string secondUrl;
  WavSound sound;
  // The second site's page, asked for right after the first one's on the
  // same worker, so that it comes while the first page is scanned.
  std::shared_ptr<PageFetch> secondPage;
  bool secondPageCame = false;
  bool waitingForSecondPage = false;
};

PollingCycle::PollingCycle(PollingParts parts)
    : m_parts(std::move(parts)),
      m_alertPlayer(m_parts.sound),
      m_bar(m_parts.view),
      m_downloads(m_parts.events, m_parts.workMode),
      m_secondDownloads(m_parts.events, m_parts.workMode),
      m_alerts(m_parts.events, m_parts.workMode, [&sound = m_parts.sound] { sound.threadDone(); }) {}

PollingCycle::~PollingCycle() {
  // The workers, destroyed next, wait for their jobs: these end them first.
  shutDown();
}

void PollingCycle::runGuarded(const std::function<void()>& step) {
  if (m_parts.dispatch) {
    m_parts.dispatch(step);
  } else {
    step();
  }
}

void PollingCycle::log(const char* text) {
  m_parts.log.WriteDiagnosticLine(text);
}

void PollingCycle::computePeriod() {
  m_refreshPeriod = m_parts.choices().trackBarPosition * kPeriodStep;
}

void PollingCycle::whenIdle(std::function<void()> change) {
  if (m_run) {
    m_afterCycle.push_back(std::move(change));
  } else {
    change();
  }
}

void PollingCycle::mute() {
  if (!m_run) {
    return;
  }
  m_run->muted = true;
  m_alertsMuted = true;
  m_alertPlayer.cutSound();
}

void PollingCycle::shutDown() {
  m_shutDown = true;
  m_parts.http.cancel();
  if (m_parts.secondHttp != nullptr) {
    m_parts.secondHttp->cancel();
  }
  m_alertsMuted = true;
  m_alertPlayer.cutSound();
}

void PollingCycle::startovacitlacitkoClick() {
  if (m_run) {
    // No second cycle over the one running: it comes right after its tail.
    m_startPending = true;
    return;
  }
  m_parts.secondSite.resetRemembered();
  if (!m_parts.membersLoaded()) {
    return;
  }
  if (m_parts.log.enabled()) {
    m_parts.log.startNewLog();
  }
  computePeriod();
  m_bar.prepare();
  m_parts.view.setCountdownVisible(m_parts.choices().countdown);
  m_pollingStarted = true;
  if (m_parts.applyLanguage) {
    m_parts.applyLanguage();
  }
  m_parts.timer1.setInterval(m_refreshPeriod);
  kuk();
}

void PollingCycle::kuk() {
  if (m_run || m_shutDown) {
    return;  // the cycle running re-arms the timers at its tail
  }
  m_listedHitTotal = 0;
  m_parts.firstSite.resetPassNewestTime();
  m_parts.view.setErrorText(std::string());
  m_parts.timer1.setInterval(0);
  m_parts.timer2.setInterval(0);
  m_parts.view.setCountdownVisible(false);
  log(kLogCycleStart);

  m_run = std::make_unique<Run>();
  Run& run = *m_run;
  run.report.time = m_parts.clock.now();
  const CycleChoices choices = m_parts.choices();
  run.sites = choices.sites;
  run.alertMode = choices.alertMode;
  run.beep = choices.beep;
  run.wav = choices.wav;
  run.firstUrl = m_parts.urls.firstSiteUrl();
  run.secondUrl = m_parts.urls.secondSiteUrl();
  run.sound = m_parts.wav;
  m_alertsMuted = false;
  firstSiteStep();
  if (m_run && m_run->sites == kBothSites && m_run->report.first.ran) {
    prefetchSecondPage();
  }
}

void PollingCycle::prefetchSecondPage() {
  auto fetch = std::make_shared<PageFetch>();
  m_run->secondPage = fetch;
  secondWorker().submit([fetch, &http = secondClient(), messages = m_parts.messages, url = m_run->secondUrl,
                         &kept = m_secondPageKept] { *fetch = fetchPage(http, messages, url, &kept); },
                        [this, fetch] {
                          if (m_shutDown || !m_run || m_run->secondPage != fetch) {
                            return;  // the cycle it was for ended early
                          }
                          m_run->secondPageCame = true;
                          if (m_run->waitingForSecondPage) {
                            runGuarded([this, fetch] { secondSiteFetched(*fetch); });
                          }
                        });
}

void PollingCycle::download(Worker& worker, HttpClient& http, const std::string& url, PageMemory& memory,
                            void (PollingCycle::*next)(PageFetch&)) {
  auto fetch = std::make_shared<PageFetch>();
  // The worker gets its own copy of the texts: a language change on this
  // thread cannot reach a fetch in progress.
  worker.submit([fetch, &http, messages = m_parts.messages, url,
                 &memory] { *fetch = fetchPage(http, messages, url, &memory); },
                [this, fetch, next] {
                  if (m_shutDown || !m_run) {
                    return;
                  }
                  runGuarded([this, &fetch, next] { (this->*next)(*fetch); });
                });
}

void PollingCycle::applyDownload(PageFetch& fetch, const std::string& url) {
  applyFetch(fetch, m_parts.page, m_parts.log);
  if (fetch.openUrlFailure) {
    m_parts.view.setCountdownVisible(false);
    // A built-in host never resolves: the internet is not to blame, the
    // site has not been set up yet, and the user is told where to do it.
    const std::string_view host = hostOfUrl(url);
    m_parts.view.setErrorText(isPlaceholderHost(host)
                                  ? std::string(host) + ": " +
                                        m_parts.messages.text(MessageRow::kSiteNotConfigured)
                                  : *fetch.openUrlFailure);
  }
}

void PollingCycle::firstSiteStep() {
  try {
    if (m_run->sites == kSecondSiteOnly) {
      log(kLogFirstSiteDone);
      log(kLogSecondSiteNext);
      secondSiteStep();
      return;
    }
    m_run->report.first.ran = true;
    m_parts.view.setStatusText(m_parts.messages.text(MessageRow::kFirstSiteDownloading));
    m_parts.firstSite.beginPass(m_run->firstUrl);
    download(m_downloads, m_parts.http, m_run->firstUrl, m_firstPageKept, &PollingCycle::firstSiteFetched);
  } catch (...) {
    cycleFailed();
  }
}

void PollingCycle::firstSiteFetched(PageFetch& fetch) {
  Run& run = *m_run;
  try {
    CycleView& view = m_parts.view;
    FirstSiteScanner& scanner = m_parts.firstSite;
    fillFetched(run.report.first, fetch, run.firstUrl);
    applyDownload(fetch, run.firstUrl);
    view.setStatusText(std::string());
    view.setStatusText(m_parts.messages.text(MessageRow::kFirstSiteSearching));
    run.alertCount = scanner.readPage();
    view.setStatusText(m_parts.messages.text(MessageRow::kFirstSiteListing));
    PassReport& pass = run.report.first;
    pass.rows = scanner.listedRows();
    showList(view, SpotList::First, pass.rows);
    m_listedHitTotal += scanner.listedCount();
    pass.scanned = true;
    pass.readable = scanner.linesSeen() > 0;
    pass.newCount = run.alertCount;
  } catch (...) {
    cycleFailed();
    return;
  }
  log(kLogFirstSiteDone);
  log(kLogSecondSiteNext);
  secondSiteStep();
}

// A failure here is reported in the status line; the alert then counts
// what was gathered so far.
void PollingCycle::secondSiteStep() {
  try {
    m_parts.view.setStatusText(m_parts.messages.text(MessageRow::kSecondSiteWorking));
    if (m_run->sites != kFirstSiteOnly) {
      m_run->report.second.ran = true;
      m_parts.view.setStatusText(m_parts.messages.text(MessageRow::kSecondSiteDownloading));
      if (!m_run->secondPage) {
        download(secondWorker(), secondClient(), m_run->secondUrl, m_secondPageKept,
                 &PollingCycle::secondSiteFetched);
      } else if (m_run->secondPageCame) {
        secondSiteFetched(*m_run->secondPage);
      } else {
        m_run->waitingForSecondPage = true;
      }
      return;
    }
    m_parts.view.setStatusText(std::string());
  } catch (...) {
    secondSiteFailed(kSecondSiteProblem);
  }
  alertStep();
}

void PollingCycle::secondSiteFetched(PageFetch& fetch) {
  Run& run = *m_run;
  PassReport& pass = run.report.second;
  fillFetched(pass, fetch, run.secondUrl);
  try {
    CycleView& view = m_parts.view;
    SecondSiteScanner& scanner = m_parts.secondSite;
    applyDownload(fetch, run.secondUrl);
    view.setStatusText(m_parts.messages.text(MessageRow::kSecondSiteSearching));
    view.clearList(SpotList::Second);
    const int found = scanner.readPage();
    view.setStatusText(std::string());
    pass.rows = scanner.listedRows();
    showList(view, SpotList::Second, pass.rows);
    view.setStatusText(std::string());
    run.alertCount += found;
    m_listedHitTotal += scanner.listedCount();
    pass.scanned = true;
    pass.readable = true;  // the scan throws where the table is missing
    pass.newCount = found;
    view.setStatusText(std::string());
  } catch (const std::exception& failure) {
    secondSiteFailed(pass.fetched ? std::string(failure.what()) : fetch.problem);
  } catch (...) {
    secondSiteFailed(kSecondSiteProblem);
  }
  alertStep();
}

void PollingCycle::secondSiteFailed(const std::string& problem) {
  m_run->report.second.problem = problem;
  m_parts.view.setStatusText(kSecondSiteProblem);
}

void PollingCycle::alertStep() {
  Run& run = *m_run;
  try {
    m_parts.view.setStatusText(m_parts.messages.text(MessageRow::kAlertsPlaying));
    if (run.alertMode == kAlertAtEveryDownload) {
      run.alertCount = m_listedHitTotal;
    }
    run.report.alertCount = run.alertCount;
    deliver();
    const AlertPlan plan{.repetitions = run.alertCount, .beep = run.beep, .wav = run.wav, .sound = run.sound};
    const bool audible = plan.beep || (plan.wav && plan.sound.WavLoaded);
    if (run.muted || plan.repetitions <= 0 || !audible) {
      alertsDone(false);
      return;
    }
    auto failed = std::make_shared<bool>(false);
    m_alerts.submit(
        [this, plan, failed] {
          try {
            m_alertPlayer.play(plan, m_alertsMuted);
          } catch (...) {
            *failed = true;
          }
        },
        [this, failed] {
          if (m_shutDown || !m_run) {
            return;
          }
          runGuarded([this, failed] { alertsDone(*failed); });
        });
  } catch (...) {
    cycleFailed();
  }
}

void PollingCycle::alertsDone(bool failed) {
  try {
    if (failed) {
      log(kLogSoundFailed);
    } else {
      m_parts.view.setStatusText(std::string());
    }
    m_parts.timer1.setInterval(m_refreshPeriod);
  } catch (...) {
    cycleFailed();
    return;
  }
  tail();
}

void PollingCycle::cycleFailed() {
  log(kLogCycleFailed);
  tail();
}

void PollingCycle::deliver() {
  if (m_run && !m_run->reported && onCycleReport) {
    m_run->reported = true;
    onCycleReport(m_run->report);
  }
}

void PollingCycle::tail() {
  // A listener that fails is told of in the error display, and takes
  // nothing from the tail.
  runGuarded([this] { deliver(); });
  // From here on the cycle is over, whatever happens: the next can come.
  m_run.reset();
  log(kLogCycleEnd);
  m_parts.timer1.setInterval(m_refreshPeriod);
  m_parts.view.setCountdownVisible(m_parts.choices().countdown);
  m_bar.restart();
  m_parts.timer2.setInterval(CountdownBar::tickInterval(m_refreshPeriod));
  m_bar.paintStart();

  // What waited for the cycle to end, in the order it came; then the Start
  // pressed during the cycle.
  std::vector<std::function<void()>> changes;
  changes.swap(m_afterCycle);
  for (const auto& change : changes) {
    runGuarded(change);
  }
  if (m_startPending && !m_shutDown) {
    m_startPending = false;
    startovacitlacitkoClick();
  }
}

void PollingCycle::zmenaperiody() {
  computePeriod();
  m_parts.view.setPeriodText(periodText());
}

std::string PollingCycle::periodText() const {
  return m_parts.messages.text(MessageRow::kPeriodPrefix) + std::to_string(m_refreshPeriod / 1000) +
         m_parts.messages.text(MessageRow::kPeriodSuffix);
}

void PollingCycle::casovacpasku() {
  m_bar.tick();
}

void PollingCycle::cbcekaniClick() {
  m_parts.view.setCountdownVisible(m_parts.choices().countdown);
}

}  // namespace spotsieve
