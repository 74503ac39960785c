// The program core: the shared state the window's handlers work on and the
// handlers' logic (start-up, the member file and the test call, the sites
// and bands, the WAV sound, Start and the polling cycle, the period, the
// language, Konec). It reads the controls through FormControls and shows
// through MainView, so the Qt window and the window-less front ends drive
// the same logic.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ControlEvent.h"
#include "app/HitLog.h"
#include "app/ProgramServices.h"
#include "base/DiagnosticLog.h"
#include "base/Worker.h"
#include "members/MemberTable.h"
#include "polling/AlertPlayer.h"
#include "polling/PollingCycle.h"
#include "polling/SiteHealth.h"
#include "settings/OwnSettings.h"
#include "settings/SettingsFile.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SiteHosts.h"
#include "sources/SiteUrls.h"
#include "texts/MessageTable.h"

namespace spotsieve {

class Program {
 public:
  explicit Program(ProgramServices services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs the handler of an event. An error escaping it goes to the error
  // display and the program goes on.
  void handle(ControlEvent event);
  void dispatch(const std::function<void()>& handler);

  // The handlers.
  void FormCreate();
  void eddigChange();
  void edwavChange();
  void edvawChange();
  void Button2Click();
  void Button3Click();
  void kteryclusterClick();
  void zmenamodu();
  void rgpasmoClick();
  void jazykmutace();
  void ApplyLanguage();
  void Ulonastaven1Click();
  void Nactikonfiguraci1Click();
  // Ends the waits of the cycle in progress for good: the program is
  // ending (the close box, the tray's quit, a signal).
  void shutDown();

  // The Sites dialog. A host as typed there: an empty text stands for the
  // built-in host; nothing when the text is no host.
  [[nodiscard]] static std::optional<std::string> typedHost(SiteRole role, const std::string& text);
  // Test: fetches the page the typed host gives now, with the bands chosen,
  // on a worker of its own; done gets what came back (Windows-1250): why it
  // failed, or the spot lines or table rows found.
  void testSite(SiteRole role, const std::string& typed, std::function<void(const std::string&)> done);
  // OK: the hosts take effect at once (URLs and captions), and [Sites] is
  // written to the settings file at once. Throws when it cannot be written.
  void applySites(const SiteHosts& hosts);

  // The settings file: the values read at start are put into the controls
  // (their handlers run as for a user's change); Konec writes the
  // controls' values back. SaveSettings throws "Unable to write to <path>".
  void LoadSettings();
  void SaveSettings();
  // The configuration files of the File menu.
  void WriteConfigFile(const std::string& path);
  void ReadConfigFile(const std::string& path);

  // The shared state.
  [[nodiscard]] MessageTable& messages() { return m_messages; }
  [[nodiscard]] MemberTable& members() { return m_members; }
  [[nodiscard]] PageBuffer& pageBuffer() { return m_pageBuffer; }
  [[nodiscard]] DiagnosticLog& diagnosticLog() { return m_log; }
  [[nodiscard]] SiteUrls& siteUrls() { return m_siteUrls; }
  [[nodiscard]] FirstSiteScanner& firstSiteScanner() { return m_firstSite; }
  [[nodiscard]] SecondSiteScanner& secondSiteScanner() { return m_secondSite; }
  [[nodiscard]] PollingCycle& cycle() { return m_cycle; }
  [[nodiscard]] const WavSound& wav() const { return m_wav; }
  [[nodiscard]] const SiteHosts& hosts() const { return m_hosts; }
  [[nodiscard]] bool MembersLoaded() const { return m_membersLoaded; }
  // Called with every cycle's report, in the order added (the front ends'
  // printing, the log of hits, notifications).
  void addCycleListener(std::function<void(const CycleReport&)> listener) {
    m_cycleListeners.push_back(std::move(listener));
  }

  [[nodiscard]] const OwnSettings& ownSettings() const { return m_own; }
  [[nodiscard]] const SitesHealth& health() const { return m_health; }

  // The settings as read at start (the defaults when there is no file).
  [[nodiscard]] const StoredSettings& storedSettings() const { return m_stored; }

 private:
  Program(ProgramServices services, const IniLoadResult& settings);

  // A path about to go into eddig or edwav: kept when the settings file can
  // store it; otherwise the control's text is put back in its place and the
  // user is told, so one such path cannot make every later Konec fail.
  void keepStorable(std::string& path, TextControl control);

  // Loads the member file named in eddig; on failure shows #29 and stops
  // polling.
  void loadMembers();
  void showPeriod();
  // A file dialog's title (UTF-8) in the language of the moment.
  [[nodiscard]] std::string dialogTitle(int row) const;
  // Why each site's last pass gave nothing, beside its list, with the time
  // of its last good cycle.
  void showSiteProblems(const CycleReport& report);
  // Before any cycle: a site still on its built-in host is said to be not
  // set up.
  void showUnconfiguredSites();
  [[nodiscard]] CycleChoices cycleChoices() const;
  // What every cycle's report goes through: the sites' health, the log of
  // hits and the notification.
  void showHealth(const CycleReport& report);
  void notifyHits(const CycleReport& report);

  ProgramServices m_services;
  StoredSettings m_stored;
  OwnSettings m_own;
  SiteHosts m_hosts;
  MessageTable m_messages;
  MemberTable m_members;
  PageBuffer m_pageBuffer;
  DiagnosticLog m_log;
  SiteUrls m_siteUrls;
  FirstSiteScanner m_firstSite;
  SecondSiteScanner m_secondSite;
  WavSound m_wav;
  PollingCycle m_cycle;
  SitesHealth m_health;
  std::unique_ptr<HitLog> m_hitLog;
  bool m_notifierMissingLogged = false;
  std::vector<std::function<void(const CycleReport&)>> m_cycleListeners;
  bool m_membersLoaded = false;
  // While start-up puts the stored values into the controls: the member file
  // is loaded once afterwards, from the name stored, without the dialog.
  bool m_starting = false;
  // [Sites] is written by Konec only when the Sites dialog changed it in this
  // run: a hand edit made meanwhile is kept otherwise.
  bool m_sitesChanged = false;
  // When each site last had a good pass (0: not yet in this run).
  std::time_t m_lastGoodFirst = 0;
  std::time_t m_lastGoodSecond = 0;
  // The Sites dialog's tests: one client, used only on their worker.
  std::shared_ptr<HttpClient> m_testClient;
  // Set while eddigChange runs: its own update of eddig's text must not
  // start a second, nested dialog.
  bool m_choosingMemberFile = false;
  // Why the settings file found at start could not be read; told at start.
  std::string m_settingsUnreadable;
  // Last, so that its thread ends first.
  Worker m_siteTests;
};

}  // namespace spotsieve
