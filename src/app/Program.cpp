// The handlers' logic: start-up, the member file and test call, the sites
// and bands, the WAV sound, the language and Konec. The polling cycle,
// the period and the countdown bar are the PollingCycle's.
#include "app/Program.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "app/FormControls.h"
#include "app/MainView.h"
#include "base/ErrorDisplay.h"
#include "base/FileDialogs.h"
#include "base/Notifier.h"
#include "base/Timer.h"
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
constexpr const char* kLogHitsLogFailed = "log zasahu nelze zapsat";
constexpr const char* kLogNoNotifications = "notifikace nejsou k dispozici";
constexpr std::string_view kTrayKey = "tray";
constexpr BgrColour kNotReachableColour = 0x000000D0;  // red
constexpr BgrColour kUnreadableColour = 0x000070E0;    // orange
// What the configuration dialogs start from.
constexpr const char* kConfigPattern = "*.cfg";

OwnSettings readOwn(const IniFile& ini) {
  OwnSettings own;
  own.hitsLog = readHitsLogSetting(ini);
  own.minimizeToTray = ini.readBool(kProgramSection, kTrayKey, own.minimizeToTray);
  return own;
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

// The hosts given (or the built-in ones where they are not valid), then the
// settings file's [Sites] over them.
StoredSettings readStored(const ProgramServices& services, const IniFile& ini) {
  const SiteHosts given{validHostOr(services.hosts.first, kFirstSiteHost),
                        validHostOr(services.hosts.second, kSecondSiteHost),
                        validHostOr(services.hosts.secondStart, kSecondSiteAltHost)};
  return readSettings(ini, given);
}

// The settings file, read once at start; without one, nothing is stored.
IniLoadResult settingsFile(const std::string& path) {
  return path.empty() ? IniLoadResult{} : loadIniFile(path);
}

// A message row (UTF-8) with each "%s" in turn replaced by the next value.
std::string filledIn(const std::string& cp1250Row, std::initializer_list<std::string> values) {
  std::string text = cp1250ToUtf8(cp1250Row);
  std::size_t from = 0;
  for (const std::string& value : values) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) {
      break;
    }
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

}  // namespace

Program::Program(ProgramServices services) : Program(services, settingsFile(services.settingsPath)) {}

Program::Program(ProgramServices services, const IniLoadResult& settings)
    : m_services(std::move(services)),
      m_stored(readStored(m_services, settings.ini)),
      m_own(readOwn(settings.ini)),
      m_hosts(m_stored.sites),
      m_messages(m_hosts.first, m_hosts.second),
      m_log(m_services.clock, m_services.view, m_services.diagnosticLogPath),
      m_siteUrls(m_hosts),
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
                           .sound = m_services.sound,
                           .events = m_services.events,
                           .workMode = m_services.workMode,
                           .wav = m_wav,
                           .dispatch = [this](const std::function<void()>& step) { dispatch(step); },
                           .membersLoaded = [this] { return m_membersLoaded; },
                           .applyLanguage = [this] { ApplyLanguage(); }}) {
  // The page copy and the member dump go where the diagnostic log goes: by
  // default the current folder, as always.
  const std::filesystem::path logFolder = std::filesystem::path(m_services.diagnosticLogPath).parent_path();
  m_firstSite.setDiagnosticFiles((logFolder / "buffer.txt").string(), (logFolder / "dig.txt").string());
  if (!m_services.hitsLogPath.empty()) {
    m_hitLog = std::make_unique<HitLog>(m_services.hitsLogPath, [this](const std::string& reason) {
      m_log.WriteDiagnosticLine(kLogHitsLogFailed);
      m_log.WriteDiagnosticLine(reason);
      // The reason names the log and its path already.
      std::fprintf(stderr, "spotsieve: %s\n", reason.c_str());
    });
    m_hitLog->setEnabled(m_own.hitsLog);
  }
  if (!settings.mayOverwrite()) {
    m_settingsUnreadable = settings.reason;
  }
  m_cycle.onCycleReport = [this](const CycleReport& report) {
    showHealth(report);
    if (m_hitLog) {
      m_hitLog->append(report);
    }
    notifyHits(report);
    for (const auto& listener : m_cycleListeners) {
      listener(report);
    }
  };
}

Program::~Program() {
  // No handler may start anything on the way out.
  m_cycle.shutDown();
}

void Program::showHealth(const CycleReport& report) {
  const SitesHealthChange change = m_health.record(report);
  const auto show = [this](SpotList list, const SiteHealth& site) {
    const int row = healthMessageRow(site.state());
    m_services.view.setSiteHealth(
        list, row == 0 ? std::string() : m_messages.text(row),
        site.state() == Health::kNotReachable ? kNotReachableColour : kUnreadableColour);
  };
  if (change.first) {
    show(SpotList::First, m_health.first());
  }
  if (change.second) {
    show(SpotList::Second, m_health.second());
  }
}

void Program::notifyHits(const CycleReport& report) {
  if (m_services.notifier == nullptr) {
    return;
  }
  const int hits = report.newHitCount();
  if (hits == 0) {
    return;
  }
  std::string body;
  for (const auto& [pass, list, host] : {std::tuple{&report.first, SpotList::First, &m_hosts.first},
                                         std::tuple{&report.second, SpotList::Second, &m_hosts.second}}) {
    for (const std::string& row : pass->newRows()) {
      body += cp1250ToUtf8(matchedCallsign(list, row)) + " \u2013 " + *host + "\n";
    }
  }
  body.pop_back();
  const std::string summary =
      cp1250ToUtf8(m_messages.text(MessageRow::kNewSpotsTitle)) + ": " + std::to_string(hits);
  if (!m_services.notifier->notify(summary, body) && !m_notifierMissingLogged) {
    m_notifierMissingLogged = true;
    m_log.WriteDiagnosticLine(kLogNoNotifications);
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
  dispatch([this, event] {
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
    }
  });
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
  loadMembers();
  LoadSettings();
  if (!m_settingsUnreadable.empty()) {
    // Said before anything else goes wrong because of it (the member file
    // it would have named, a Konec that cannot save).
    m_services.errorDisplay.showError(filledIn(m_messages.text(MessageRow::kSettingsUnreadable),
                                               {m_services.settingsPath, m_settingsUnreadable}));
  }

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
  if (m_choosingMemberFile) {
    return;
  }
  m_choosingMemberFile = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{m_choosingMemberFile};

  FormControls& controls = m_services.controls;
  m_services.view.setErrorText(std::string());
  std::optional<std::string> chosen =
      m_services.fileDialogs.openFile(controls.text(TextControl::eddig), std::string());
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
  if (LoadMemberFile(m_services.controls.text(TextControl::eddig), m_members) != 0) {
    m_membersLoaded = true;
    return;
  }
  m_services.view.setErrorText(m_messages.text(MessageRow::kMembersNotLoaded));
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
    const int failure = LoadWavFile(path, *image);
    m_wav.image = std::move(image);
    if (failure != 0) {
      m_services.view.setSoundText(m_messages.text(failure));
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
  std::optional<std::string> chosen =
      m_services.fileDialogs.openFile(controls.text(TextControl::edwav), std::string());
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
  m_services.view.applyCaptions(languageCaptions(m_messages, m_cycle.PollingStarted()));
}

void Program::LoadSettings() {
  if (m_services.settingsPath.empty()) {
    return;
  }
  FormControls& controls = m_services.controls;
  StoredSettings s = m_stored;
  keepStorable(s.eddig, TextControl::eddig);
  keepStorable(s.edwav, TextControl::edwav);
  applyCommonValues(controls, s);
  // A language below 0 would leave the group without a selection and the
  // texts without a column; it is read as the first language, Czech.
  controls.setItemIndex(ItemControl::rgjazyk, std::max(s.jazyk, 0));
  controls.setChecked(CheckControl::cbcekani, s.pauza);
}

void Program::SaveSettings() {
  if (m_services.settingsPath.empty()) {
    return;
  }
  const FormControls& controls = m_services.controls;
  StoredSettings s;
  readCommonValues(controls, s);
  s.jazyk = controls.itemIndex(ItemControl::rgjazyk);
  s.pauza = controls.checked(CheckControl::cbcekani);
  s.sites = m_hosts;
  const IniSaveResult saved = updateIniFile(m_services.settingsPath, [this, &s](IniFile& ini) {
    return writeSettings(ini, s) && writeHitsLogSetting(ini, m_own.hitsLog) &&
           ini.writeBool(kProgramSection, kTrayKey, m_own.minimizeToTray);
  });
  if (!saved.ok) {
    throw std::runtime_error(saved.message);
  }
}

void Program::Ulonastaven1Click() {
  // A cancelled dialog saves nothing.
  if (const auto chosen = m_services.fileDialogs.saveFile(kConfigPattern, std::string())) {
    WriteConfigFile(*chosen);
  }
}

void Program::Nactikonfiguraci1Click() {
  // A cancelled dialog loads nothing: the settings in force stay as they are.
  if (const auto chosen = m_services.fileDialogs.openFile(kConfigPattern, std::string())) {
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
  ConfigValues values = spotsieve::ReadConfigFile(path);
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

}  // namespace spotsieve
