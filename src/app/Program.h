// SPDX-License-Identifier: GPL-3.0-or-later
// The program core: the shared state the window's handlers work on and the
// handlers' logic (start-up, the member file and the test call, the sites
// and bands, the WAV sound, Start and the polling cycle, the period, the
// language, Konec). Every handler is reached through handle(), behind one
// error boundary. It reads the controls through FormControls and shows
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
#include "app/FormControls.h"
#include "app/HitEvents.h"
#include "app/ProgramServices.h"
#include "app/RigTuning.h"
#include "app/SiteEvents.h"
#include "base/DiagnosticLog.h"
#include "base/StateLog.h"
#include "base/Worker.h"
#include "members/MemberTable.h"
#include "polling/AlertPlayer.h"
#include "polling/PollingCycle.h"
#include "relay/RelayFeed.h"
#include "settings/SettingsStore.h"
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

  // The one way in: runs the handler of an event. An error escaping it goes
  // to the error display and the program goes on.
  void handle(ControlEvent event);
  void handle(SitesApplied event);
  void handle(SiteTestAsked event);
  void handle(const TuneAsked& event);
  // The same error boundary for the steps of a cycle and the front ends'
  // own reactions.
  void dispatch(const std::function<void()>& handler);

  // Ends the waits of the cycle in progress for good: the program is
  // ending (the close box, the tray's quit, a signal).
  void shutDown();

  // A host as typed in the Sites dialog: an empty text stands for the
  // built-in host; nothing when the text is no host.
  [[nodiscard]] static std::optional<std::string> typedHost(SiteRole role, const std::string& text);

  // Called with every cycle's report, in the order added, after the
  // program's own (the sites' health and problems, the log of hits, the
  // notification): the front ends' printing and tray.
  void addCycleListener(std::function<void(const CycleReport&)> listener) {
    m_cycleListeners.push_back(std::move(listener));
  }

  // One line in the user's state log, also given to the front end's echo.
  void noteState(StateNote note, const std::string& message);

  // What the front ends show and ask.
  [[nodiscard]] const MessageTable& messages() const { return m_messages; }
  [[nodiscard]] DiagnosticLog& diagnosticLog() { return m_log; }
  [[nodiscard]] const PollingCycle& cycle() const { return m_cycle; }
  [[nodiscard]] const SiteHosts& hosts() const { return m_settings.hosts(); }
  [[nodiscard]] bool MembersLoaded() const { return m_membersLoaded; }
  [[nodiscard]] const OwnSettings& ownSettings() const { return m_settings.own(); }
  [[nodiscard]] const RigSettings& rigSettings() const { return m_settings.rig(); }

  // The window's own settings: its place and the File menu's switch to
  // start polling at launch, written by Konec with the rest.
  void keepWindowPosition(WindowPosition position) { m_settings.setWindowPosition(position); }
  void setStartPolling(bool on) { m_settings.setStartPolling(on); }
  // The window closes without Konec (the close box, the tray's quit): its
  // place alone is written. A failure goes to the diagnostic log only; the
  // program is ending and the settings were not saved either.
  void saveWindowPosition();
  // Once the window is up: presses Start when the settings ask for it and
  // the member file loaded. Without members Start could only say so, which
  // the failed load has already shown.
  void startPollingAtLaunch();

 private:
  // Tests look at and prepare the state the handlers work on.
  friend class ProgramProbe;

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
  void runEvent(ControlEvent event);
  void testSite(SiteRole role, const std::string& typed, std::function<void(const std::string&)> done);
  // Throws when [Sites] cannot be written.
  void applySites(const SiteHosts& hosts);

  // The settings file: the values read at start are put into the controls
  // (their handlers run as for a user's change); Konec writes the
  // controls' values back. SaveSettings throws "Unable to write to <path>".
  void LoadSettings();
  void SaveSettings();
  // The configuration files of the File menu.
  void WriteConfigFile(const std::string& path);
  void ReadConfigFile(const std::string& path);

  // A path about to go into eddig or edwav: kept when the settings file can
  // store it; otherwise the control's text is put back in its place and the
  // user is told, so one such path cannot make every later Konec fail.
  void keepStorable(std::string& path, TextControl control);

  // Loads the member file named in eddig; on failure shows #29 and stops
  // polling.
  void loadMembers();
  void showPeriod();
  // A file dialog's title (UTF-8) in the language of the moment.
  [[nodiscard]] std::string dialogTitle(MessageRow row) const;
  // Why each site's last pass gave nothing, beside its list, with the time
  // of its last good cycle.
  void showSiteProblems(const CycleReport& report);
  // Before any cycle: a site still on its built-in host is said to be not
  // set up.
  void showUnconfiguredSites();
  [[nodiscard]] CycleChoices cycleChoices() const;
  // The program's own cycle listeners, first in the order.
  void addOwnListeners();
  // The relay's feed when [Relay] switches it on; a port in use is told
  // and the program goes on without it.
  void startRelay();

  ProgramServices m_services;
  SettingsStore m_settings;
  MessageTable m_messages;
  MemberTable m_members;
  PageBuffer m_pageBuffer;
  DiagnosticLog m_log;
  StateLog m_stateLog;
  SiteUrls m_siteUrls;
  FirstSiteScanner m_firstSite;
  SecondSiteScanner m_secondSite;
  WavSound m_wav;
  PollingCycle m_cycle;
  std::vector<std::function<void(const CycleReport&)>> m_cycleListeners;
  bool m_membersLoaded = false;
  // While start-up puts the stored values into the controls: the member file
  // is loaded once afterwards, from the name stored, without the dialog.
  bool m_starting = false;
  // When each site last had a good pass (0: not yet in this run).
  std::time_t m_lastGoodFirst = 0;
  std::time_t m_lastGoodSecond = 0;
  // The Sites dialog's tests: one client, used only on their worker.
  std::shared_ptr<HttpClient> m_testClient;
  // Set while eddigChange runs: its own update of eddig's text must not
  // start a second, nested dialog.
  bool m_choosingMemberFile = false;
  // The radio's worker, made at the first tune.
  RigTuning m_tuning;
  // The telnet feed of the members' spots; nullptr while off.
  std::unique_ptr<RelayFeed> m_relay;
  // Last, so that its thread ends first.
  Worker m_siteTests;
};

}  // namespace spotsieve
