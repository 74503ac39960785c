// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers' logic: start-up, the member file and test call, the sites
// and bands, the WAV sound, the language and Konec. The polling cycle,
// the period and the countdown bar are the PollingCycle's.
#include "app/Program.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "app/FormControls.h"
#include "app/HealthDisplay.h"
#include "app/HitLog.h"
#include "app/HitNotifications.h"
#include "app/MainView.h"
#include "app/SiteCheck.h"
#include "base/Clock.h"
#include "base/ErrorDisplay.h"
#include "base/FileDialogs.h"
#include "base/Notifier.h"
#include "base/Timer.h"
#include "polling/CycleCost.h"
#include "polling/PassProblem.h"
#include "polling/SiteProblemLog.h"
#include "polling/WavFile.h"
#include "settings/ConfigFile.h"
#include "settings/IniFile.h"
#include "sources/HitRows.h"
#include "texts/Cp1250.h"
#include "texts/LanguageSwitch.h"
#include "texts/VisibleControls.h"

namespace spotsieve {

namespace {
constexpr const char* kLogKonec = "ukonceno tlacitkem Konec";
constexpr const char* kDemoTitle = " (demo)";
// What the configuration dialogs start from.
constexpr const char* kConfigPattern = "*.cfg";
constexpr const char* kPeriodLabel = "lperioda";
// The rows that name the sites' hosts (the second site's tab, the lists' titles).

// A time of the day as the window shows it, local: "14:05".
std::string localTimeText(std::time_t time) {
  std::tm parts{};
  localtime_r(&time, &parts);
  char text[8] = {};
  std::strftime(text, sizeof text, "%H:%M", &parts);
  return text;
}

// The ten values the settings file and a configuration file both keep,
// read from the controls or put into them in the files' order: each value
// goes into its control at once, so the handlers run in that order.
template <class Values>
void readCommonValues(const FormControls& controls, Values& v) {
  v.kterycluster = controls.itemIndex(ItemControl::kterycluster);
  v.chzvuk = controls.checked(CheckControl::chzvuk);
  v.chbeep = controls.checked(CheckControl::chbeep);
  v.panelopak = controls.itemIndex(ItemControl::panelopak);
  v.eddig = controls.text(TextControl::eddig);
  v.edwav = controls.text(TextControl::edwav);
  v.tb1 = controls.trackBarPosition();
  v.rgkolpa = controls.itemIndex(ItemControl::rgkolpa);
  v.rgpasmo = controls.itemIndex(ItemControl::rgpasmo);
  v.rgkolikspotu = controls.itemIndex(ItemControl::rgkolikspotu);
}

template <class Values>
void applyCommonValues(FormControls& controls, const Values& v) {
  controls.setItemIndex(ItemControl::kterycluster, v.kterycluster);
  controls.setChecked(CheckControl::chzvuk, v.chzvuk);
  controls.setChecked(CheckControl::chbeep, v.chbeep);
  controls.setItemIndex(ItemControl::panelopak, v.panelopak);
  controls.setText(TextControl::eddig, v.eddig);
  controls.setText(TextControl::edwav, v.edwav);
  controls.setTrackBarPosition(v.tb1);
  controls.setItemIndex(ItemControl::rgkolpa, v.rgkolpa);
  controls.setItemIndex(ItemControl::rgpasmo, v.rgpasmo);
  controls.setItemIndex(ItemControl::rgkolikspotu, v.rgkolikspotu);
}

}  // namespace

std::string Program::dialogTitle(MessageRow row) const {
  return cp1250ToUtf8(m_messages.text(row));
}

Program::Program(ProgramServices services)
    : m_services(std::move(services)),
      m_settings(m_services.settingsPath, m_services.hosts, m_services.relaySettingsPath),
      m_messages(m_settings.hosts().first, m_settings.hosts().second),
      m_log(m_services.clock, m_services.view, m_services.diagnosticLogPath),
      m_stateLog(m_services.stateLogPath),
      m_siteUrls(m_settings.hosts()),
      m_firstSite(m_pageBuffer, m_members, m_log, m_messages),
      m_secondSite(m_pageBuffer, m_members),
      m_cycle(PollingParts{.firstSite = m_firstSite,
                           .secondSite = m_secondSite,
                           .page = m_pageBuffer,
                           .urls = m_siteUrls,
                           .choices = [this] { return cycleChoices(); },
                           .view = m_services.view,
                           .clock = m_services.clock,
                           .log = m_log,
                           .messages = m_messages,
                           .timer1 = m_services.timer1,
                           .timer2 = m_services.timer2,
                           .http = m_services.http,
                           .secondHttp = m_services.secondSiteHttp,
                           .sound = m_services.sound,
                           .events = m_services.events,
                           .workMode = m_services.workMode,
                           .wav = m_wav,
                           .dispatch = [this](const std::function<void()>& step) { dispatch(step); },
                           .membersLoaded = [this] { return m_membersLoaded; },
                           .applyLanguage = [this] { ApplyLanguage(); }}),
      m_tuning(RigTuningParts{.settings = m_settings.rig(),
                              .settingsPath = m_settings.path(),
                              .newRig = m_services.newRig,
                              .events = m_services.events,
                              .workMode = m_services.workMode,
                              .view = m_services.view,
                              .messages = m_messages,
                              .note =
                                  [this](bool problem, const std::string& line) {
                                    noteState(problem ? StateNote::kProblem : StateNote::kFact, line);
                                  },
                              .dispatch = [this](const std::function<void()>& step) { dispatch(step); }}),
      m_siteTests(m_services.events, m_services.workMode) {
  // The page copy and the member dump go where the diagnostic log goes: by
  // default the current folder, as always.
  const std::filesystem::path logFolder = std::filesystem::path(m_services.diagnosticLogPath).parent_path();
  m_firstSite.setDiagnosticFiles((logFolder / "buffer.txt").string(), (logFolder / "dig.txt").string());
  addOwnListeners();
  m_cycle.onCycleReport = [this](const CycleReport& report) {
    for (const auto& listener : m_cycleListeners) {
      listener(report);
    }
  };
}

void Program::addOwnListeners() {
  const auto problem = [this](const std::string& line) { noteState(StateNote::kProblem, line); };
  addCycleListener(HealthDisplay(m_services.view, m_messages));
  addCycleListener([this](const CycleReport& report) { showSiteProblems(report); });
  addCycleListener([this, sites = std::make_shared<SiteProblemLog>(problem)](const CycleReport& report) {
    sites->record(report, m_messages);
  });
  if (!m_services.hitsLogPath.empty()) {
    addCycleListener(hitLogListener(m_services.hitsLogPath, m_settings.own().hitsLog, m_log, problem));
  }
  addCycleListener(HitNotifications(m_services.notifier, m_messages, m_log, problem));
  addCycleListener([this](const CycleReport& report) {
    if (report.first.ran || report.second.ran) {
      noteState(StateNote::kDetail, costLine(report));
    }
  });
  addCycleListener([this](const CycleReport& report) {
    if (m_relay) {
      m_relay->take(report);
    }
  });
}

void Program::startRelay() {
  const RelaySettings& relay = m_settings.relay();
  if (!relay.enabled || m_relay) {
    return;
  }
  auto feed = std::make_unique<RelayFeed>(RelayOptions{
      .address = relay.address, .port = static_cast<std::uint16_t>(relay.port), .version = kVersionText});
  if (const std::string why = feed->start(); !why.empty()) {
    // The program goes on without it; the user reads why where the
    // program's state is told.
    const std::string line = "relay not started: cannot listen on " + why;
    noteState(StateNote::kProblem, line);
    m_services.view.setStatusText(line);
    return;
  }
  m_relay = std::move(feed);
  noteState(StateNote::kFact, "relay listening on " + relay.address + ":" + std::to_string(m_relay->port()));
}

void Program::noteState(StateNote note, const std::string& message) {
  const std::time_t now = m_services.clock.now();
  // A state log that cannot be written stops nothing, and says nothing:
  // there would be nowhere left to say it.
  static_cast<void>(m_stateLog.write(now, message));
  if (m_services.stateEcho) {
    m_services.stateEcho(stateLogLine(now, message), note);
  }
}

Program::~Program() {
  // No handler may start anything on the way out.
  shutDown();
}

void Program::shutDown() {
  m_cycle.shutDown();
  if (m_testClient) {
    m_testClient->cancel();
  }
}

void Program::dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    m_services.errorDisplay.showError(error.what());
  } catch (...) {
    // Anything that is not a standard exception carries no message.
    m_services.errorDisplay.showError(std::string());
  }
}

void Program::handle(ControlEvent event) {
  dispatch([this, event] { runEvent(event); });
}

void Program::handle(SitesApplied event) {
  dispatch([this, &event] { applySites(event.hosts); });
}

void Program::handle(SiteTestAsked event) {
  dispatch([this, &event] { testSite(event.role, event.typed, std::move(event.done)); });
}

void Program::handle(const TuneAsked& event) {
  dispatch([this, &event] { m_tuning.tune(event.list, event.row, m_services.clock.now()); });
}

void Program::runEvent(ControlEvent event) {
  switch (event) {
    case ControlEvent::eddigChange:
      eddigChange();
      break;
    case ControlEvent::edwavChange:
      edwavChange();
      break;
    case ControlEvent::edvawChange:
      edvawChange();
      break;
    case ControlEvent::Button2Click:
      Button2Click();
      break;
    case ControlEvent::Button3Click:
      Button3Click();
      break;
    case ControlEvent::kteryclusterClick:
      kteryclusterClick();
      break;
    case ControlEvent::zmenamodu:
      zmenamodu();
      break;
    case ControlEvent::rgpasmoClick:
      rgpasmoClick();
      break;
    case ControlEvent::jazykmutace:
      jazykmutace();
      break;
    case ControlEvent::startovacitlacitkoClick:
      m_cycle.startovacitlacitkoClick();
      break;
    case ControlEvent::zmenaperiody:
      m_cycle.zmenaperiody();
      break;
    case ControlEvent::cbcekaniClick:
      m_cycle.cbcekaniClick();
      break;
    case ControlEvent::cbdiagnostikaClick:
      m_log.setEnabled(m_services.controls.checked(CheckControl::cbdiagnostika));
      break;
    case ControlEvent::kuk:
      m_cycle.kuk();
      break;
    case ControlEvent::casovacpasku:
      m_cycle.casovacpasku();
      break;
    case ControlEvent::Ulonastaven1Click:
      Ulonastaven1Click();
      break;
    case ControlEvent::Nactikonfiguraci1Click:
      Nactikonfiguraci1Click();
      break;
    case ControlEvent::muteAlerts:
      m_cycle.mute();
      break;
    case ControlEvent::FormCreate:
      FormCreate();
      break;
  }
}

void Program::FormCreate() {
  MainView& view = m_services.view;
  m_services.timer1.setInterval(0);
  m_services.timer2.setInterval(0);

  m_messages.setLanguageIndex(kCzech);
  m_secondSite.resetRemembered();
  m_firstSite.setLastSpotTime(-1);
  m_membersLoaded = false;

  view.setTitle(m_messages.title() + kVersionText + (m_services.demo ? kDemoTitle : ""));
  m_pageBuffer.clear();
  m_cycle.computePeriod();
  // The layout's period text names a period the track bar does not have;
  // the label tells the real one from the start.
  showPeriod();
  view.clearList(SpotList::First);
  view.clearList(SpotList::Second);
  view.setAboutText(m_messages.about());
  view.setErrorText(std::string());
  view.setStatusText(std::string());
  view.setSoundText(std::string());

  m_wav.WavLoaded = false;
  edwavChange();
  // The member file is loaded once, from the name the settings store (the
  // layout's without settings), and without the dialog: the name is known,
  // and asking for it at every start would only teach the user to click it
  // away.
  m_starting = true;
  struct EndStart {
    bool& flag;
    ~EndStart() { flag = false; }
  } endStart{m_starting};
  LoadSettings();
  m_starting = false;
  if (!m_settings.unreadableReason().empty()) {
    // Said before anything else goes wrong because of it (the member file
    // it would have named, a Konec that cannot save).
    noteState(StateNote::kProblem, "settings file " + m_settings.path() + " cannot be read (" +
                                       m_settings.unreadableReason() + "); it will not be overwritten");
    m_services.errorDisplay.showError(filledIn(m_messages.text(MessageRow::kSettingsUnreadable),
                                               {m_settings.path(), m_settings.unreadableReason()}));
  }
  startRelay();
  loadMembers();
  showUnconfiguredSites();

  m_cycle.bar().readSize();
  view.setCountdownVisible(false);
}

CycleChoices Program::cycleChoices() const {
  const FormControls& controls = m_services.controls;
  return CycleChoices{.sites = controls.itemIndex(ItemControl::kterycluster),
                      .alertMode = controls.itemIndex(ItemControl::panelopak),
                      .beep = controls.checked(CheckControl::chbeep),
                      .wav = controls.checked(CheckControl::chzvuk),
                      .countdown = controls.checked(CheckControl::cbcekani),
                      .trackBarPosition = controls.trackBarPosition()};
}

void Program::showPeriod() {
  m_cycle.zmenaperiody();
}

void Program::eddigChange() {
  if (m_choosingMemberFile || m_starting) {
    return;
  }
  m_choosingMemberFile = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{m_choosingMemberFile};

  FormControls& controls = m_services.controls;
  m_services.view.setErrorText(std::string());
  std::optional<std::string> chosen = m_services.fileDialogs.openFile(
      controls.text(TextControl::eddig), std::string(), dialogTitle(MessageRow::kMemberFileTitle));
  if (chosen) {
    keepStorable(*chosen, TextControl::eddig);
    controls.setText(TextControl::eddig, *chosen);
  }
  // A cycle in progress keeps the members it began with.
  m_cycle.whenIdle([this] {
    m_secondSite.resetRemembered();
    loadMembers();
  });
}

void Program::loadMembers() {
  // The table keeps its own last member index; a failed load leaves table
  // and index as they were, so a later test call lands in its own slot.
  MainView& view = m_services.view;
  const std::string path = m_services.controls.text(TextControl::eddig);
  const std::string shownPath = utf8ToCp1250(withVisibleControls(path));
  const MemberFileLoad load = LoadMemberFile(path, m_members, FileKinds::kRegularOnly);
  if (load.result != 0) {
    m_membersLoaded = true;
    const int members = load.result - 1;
    noteState(StateNote::kFact,
              "member file " + withVisibleControls(path) + ": " + std::to_string(members) + " members read");
    view.setMemberCount(filledRow(m_messages.text(MessageRow::kMemberCount), std::to_string(members)));
    // A list read as empty is nearly always one in another form; the test
    // call can still stand alone, so the file counts as loaded.
    view.setNoticeText(members == 0 ? filledRow(m_messages.text(MessageRow::kNoMembersRead), shownPath)
                                    : std::string());
    return;
  }
  noteState(StateNote::kProblem, "member file " + withVisibleControls(path) + " " + load.problem);
  view.setErrorText(m_messages.text(MessageRow::kMembersNotLoaded));
  view.setMemberCount(std::string());
  view.setNoticeText(filledRow(m_messages.text(MessageRow::kMembersNotLoadedHint), shownPath));
  m_services.timer1.setInterval(0);
  m_membersLoaded = false;
}

void Program::edwavChange() {
  const std::string path = m_services.controls.text(TextControl::edwav);
  m_wav.WavLoaded = CanOpenWavFile(path);
  if (m_wav.WavLoaded) {
    m_services.view.setSoundText(std::string());
    // A failed load leaves no image: the default alert stands in for the
    // file, and lzvuk says why. A new image replaces the old as a whole, so
    // an alert run playing the old one keeps it.
    auto image = std::make_shared<WavImage>();
    const WavLoadResult failure = LoadWavFile(path, *image);
    m_wav.image = std::move(image);
    if (failure) {
      m_services.view.setSoundText(m_messages.text(*failure));
    } else if (wavSeconds(*m_wav.image).value_or(0.0) > kLongestSoundSeconds) {
      m_services.view.setSoundText(m_messages.text(MessageRow::kSoundCut));
    }
    return;
  }
  m_services.view.setSoundText(m_services.controls.checked(CheckControl::chzvuk)
                                   ? m_messages.text(MessageRow::kSoundCannotOpen)
                                   : std::string());
}

void Program::edvawChange() {
  FormControls& controls = m_services.controls;
  std::optional<std::string> chosen = m_services.fileDialogs.openFile(
      controls.text(TextControl::edwav), std::string(), dialogTitle(MessageRow::kWavFileTitle));
  if (chosen) {
    keepStorable(*chosen, TextControl::edwav);
    controls.setText(TextControl::edwav, *chosen);
  }
}

void Program::Button2Click() {
  // The call as typed now; stored where a cycle in progress cannot see it.
  m_cycle.whenIdle([this, call = m_services.controls.text(TextControl::edcall)] {
    m_firstSite.setLastSpotTime(-1);
    m_secondSite.setLastSpotTime(-1);
    m_members.storeTestCall(call);
  });
}

void Program::Button3Click() {
  SaveSettings();
  // A download or alert in progress ends now; nothing more of the cycle
  // follows.
  m_cycle.shutDown();
  m_log.WriteDiagnosticLine(kLogKonec);
  if (m_services.endProgram) {
    m_services.endProgram(0);
  }
}

void Program::kteryclusterClick() {
  m_services.view.setListLayout(kteryclusterLayout(m_services.controls.itemIndex(ItemControl::kterycluster)));
}

void Program::zmenamodu() {
  m_siteUrls.zmenamodu(m_services.controls.itemIndex(ItemControl::rgkolpa));
}

void Program::rgpasmoClick() {
  m_siteUrls.rgpasmoClick(m_services.controls.itemIndex(ItemControl::rgpasmo),
                          m_services.controls.itemIndex(ItemControl::rgkolikspotu));
}

void Program::jazykmutace() {
  ApplyLanguage();
}

void Program::ApplyLanguage() {
  // The group always has a language selected (see LoadSettings); should it
  // ever have none, the texts stay in the language in force.
  const int language = m_services.controls.itemIndex(ItemControl::rgjazyk);
  if (language >= 0) {
    m_messages.setLanguageIndex(language);
  }
  std::vector<CaptionChange> captions = languageCaptions(m_messages, m_cycle.PollingStarted());
  // The table's period text names one fixed period; the label tells the
  // period in force instead, as the track bar's change writes it.
  for (CaptionChange& change : captions) {
    if (change.control == kPeriodLabel) {
      change.text = m_cycle.periodText();
    }
  }
  m_services.view.applyCaptions(captions);
}

void Program::LoadSettings() {
  if (!m_settings.keepsFile()) {
    return;
  }
  FormControls& controls = m_services.controls;
  StoredSettings s = m_settings.stored();
  keepStorable(s.eddig, TextControl::eddig);
  keepStorable(s.edwav, TextControl::edwav);
  applyCommonValues(controls, s);
  // A language below 0 would leave the group without a selection and the
  // texts without a column; it is read as the first language, Czech.
  controls.setItemIndex(ItemControl::rgjazyk, std::max(s.jazyk, 0));
  controls.setChecked(CheckControl::cbcekani, s.pauza);
}

void Program::SaveSettings() {
  const FormControls& controls = m_services.controls;
  StoredSettings s;
  readCommonValues(controls, s);
  s.jazyk = controls.itemIndex(ItemControl::rgjazyk);
  s.pauza = controls.checked(CheckControl::cbcekani);
  // Only our own keys go into the file: whatever else the user changed by
  // hand meanwhile stays.
  const IniSaveResult saved = m_settings.saveOnExit(s);
  if (!saved.ok) {
    noteState(StateNote::kProblem, "settings not saved: " + saved.message);
    throw std::runtime_error(saved.message);
  }
}

void Program::saveWindowPosition() {
  const IniSaveResult saved = m_settings.saveWindowPosition();
  if (!saved.ok) {
    m_log.WriteDiagnosticLine(saved.message);
  }
}

void Program::startPollingAtLaunch() {
  if (m_settings.own().startPolling && m_membersLoaded) {
    handle(ControlEvent::startovacitlacitkoClick);
  }
}

void Program::Ulonastaven1Click() {
  // A cancelled dialog saves nothing.
  if (const auto chosen = m_services.fileDialogs.saveFile(kConfigPattern, std::string(),
                                                          dialogTitle(MessageRow::kSaveConfigTitle))) {
    WriteConfigFile(*chosen);
  }
}

void Program::Nactikonfiguraci1Click() {
  // A cancelled dialog loads nothing: the settings in force stay as they are.
  if (const auto chosen = m_services.fileDialogs.openFile(kConfigPattern, std::string(),
                                                          dialogTitle(MessageRow::kLoadConfigTitle))) {
    ReadConfigFile(*chosen);
  }
}

void Program::WriteConfigFile(const std::string& path) {
  ConfigValues values;
  readCommonValues(m_services.controls, values);
  // A file that cannot be written is left as it was, without a message.
  static_cast<void>(spotsieve::WriteConfigFile(path, values));
}

void Program::ReadConfigFile(const std::string& path) {
  ConfigFileRead read = readConfigFile(path);
  if (read.tooLarge) {
    // Such a file is no configuration; read as ten empty values it would
    // reset every control.
    m_services.errorDisplay.showError(
        filledIn(m_messages.text(MessageRow::kConfigTooLarge), {withVisibleControls(path)}));
    return;
  }
  ConfigValues& values = read.values;
  keepStorable(values.eddig, TextControl::eddig);
  keepStorable(values.edwav, TextControl::edwav);
  applyCommonValues(m_services.controls, values);
}

void Program::keepStorable(std::string& path, TextControl control) {
  if (IniFile::canStore(path)) {
    return;
  }
  m_services.errorDisplay.showError(
      filledIn(m_messages.text(MessageRow::kPathNotStorable), {withVisibleControls(path)}));
  path = m_services.controls.text(control);
}

void Program::showSiteProblems(const CycleReport& report) {
  for (const auto& [pass, list, lastGood] :
       {std::tuple{&report.first, SpotList::First, &m_lastGoodFirst},
        std::tuple{&report.second, SpotList::Second, &m_lastGoodSecond}}) {
    if (!pass->ran) {
      continue;
    }
    std::string text = passProblemText(*pass, list, m_messages);
    if (text.empty()) {
      *lastGood = report.time;
    } else if (*lastGood != 0) {
      text += " \x96 " + filledRow(m_messages.text(MessageRow::kLastGood), localTimeText(*lastGood));
    }
    m_services.view.setSiteProblem(list, text);
  }
}

void Program::showUnconfiguredSites() {
  const std::string& notConfigured = m_messages.text(MessageRow::kSiteNotConfigured);
  m_services.view.setSiteProblem(
      SpotList::First, isPlaceholderHost(hostOfUrl(m_siteUrls.firstSiteUrl())) ? notConfigured : "");
  m_services.view.setSiteProblem(
      SpotList::Second, isPlaceholderHost(hostOfUrl(m_siteUrls.secondSiteUrl())) ? notConfigured : "");
}

std::optional<std::string> Program::typedHost(SiteRole role, const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return std::string(builtInHost(role));
  }
  const std::string host = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (!isValidHost(host)) {
    return std::nullopt;
  }
  return host;
}

void Program::testSite(SiteRole role, const std::string& typed,
                       std::function<void(const std::string&)> done) {
  const std::optional<std::string> host = typedHost(role, typed);
  if (!host) {
    done(m_messages.text(MessageRow::kNotAHost));
    return;
  }
  if (!m_testClient) {
    if (!m_services.newHttpClient) {
      return;
    }
    m_testClient = m_services.newHttpClient();
  }
  // The page a cycle would fetch from this host now, bands included.
  SiteHosts hosts = m_settings.hosts();
  hostOf(hosts, role) = *host;
  SiteUrls urls(hosts);
  std::string url;
  if (role == SiteRole::kFirst) {
    urls.zmenamodu(m_services.controls.itemIndex(ItemControl::rgkolpa));
    url = urls.firstSiteUrl();
  } else if (role == SiteRole::kSecond) {
    urls.rgpasmoClick(m_services.controls.itemIndex(ItemControl::rgpasmo),
                      m_services.controls.itemIndex(ItemControl::rgkolikspotu));
    url = urls.secondSiteUrl();
  } else {
    url = urls.secondSiteUrl();
  }
  auto result = std::make_shared<std::string>();
  // The worker gets copies of what it reads: nothing here changes under it.
  m_siteTests.submit([client = m_testClient, result, messages = m_messages, &clock = m_services.clock, role,
                      url] { *result = checkSitePage(*client, messages, clock, role, url); },
                     [result, done = std::move(done)] { done(*result); });
}

void Program::applySites(const SiteHosts& hosts) {
  // The hosts take effect even when [Sites] cannot be written; the failure
  // is told afterwards.
  const IniSaveResult saved = m_settings.saveSites(hosts);
  m_siteUrls.setHosts(hosts);
  m_messages.setSiteHosts(hosts.first, hosts.second);
  m_services.view.applyCaptions({{"lkolpa", -1, m_messages.text(MessageRow::kFirstSiteHost)},
                                 {"lhamradio", -1, m_messages.text(MessageRow::kSecondSiteHost)},
                                 {"TabSheet4", -1, m_messages.text(MessageRow::kSecondSiteConfiguration)}});
  showUnconfiguredSites();
  if (!saved.ok) {
    noteState(StateNote::kProblem, "sites not saved: " + saved.message);
    throw std::runtime_error(saved.message);
  }
}

}  // namespace spotsieve
