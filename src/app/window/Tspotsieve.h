// The main window: every control of the program, the shared state behind
// them and the handlers of their events.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "base/DiagnosticLog.h"
#include "base/MainView.h"
#include "members/MemberTable.h"
#include "sources/FirstSiteScanner.h"
#include "sources/PageBuffer.h"
#include "sources/PageFetcher.h"
#include "sources/SecondSiteScanner.h"
#include "sources/SiteUrls.h"
#include "texts/MessageTable.h"

class QAction;
class QFrame;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace spotsieve {

class Clock;
class CheckBox;
class EditField;
class ErrorDisplay;
class FileDialogs;
class HttpClient;
class Label;
class Picture;
class QtTimer;
class RadioGroup;
class TrackBar;

// What the window works with; the program passes the real ones, tests fakes.
struct WindowServices {
  HttpClient& http;
  FileDialogs& fileDialogs;
  ErrorDisplay& errorDisplay;
  const Clock& clock;
  // Ends the program at once with this exit status (the Konec button).
  std::function<void(int)> endProgram;
  std::string diagnosticLogPath = DiagnosticLog::kDefaultPath;
};

class Tspotsieve final : public QMainWindow, public MainView {
  Q_OBJECT
 public:
  // Builds the window with its layout, then runs FormCreate.
  explicit Tspotsieve(WindowServices services);
  ~Tspotsieve() override;
  Tspotsieve(const Tspotsieve&) = delete;
  Tspotsieve& operator=(const Tspotsieve&) = delete;

  // Runs one event handler. An error escaping it goes to the error display
  // and the program goes on.
  void dispatch(const std::function<void()>& handler);

  // Event handlers.
  void FormCreate();
  void eddigChange();
  void Button2Click();
  void Button3Click();
  void kteryclusterClick();
  void zmenamodu();
  void rgpasmoClick();
  void startovacitlacitkoClick();
  void zmenaperiody();

  // MainView.
  void setStatusText(const std::string& text) override;
  void setErrorText(const std::string& text) override;
  void setCountdownVisible(bool visible) override;
  void repaint() override;
  void clearList(SpotList list) override;
  void addListItem(SpotList list, const std::string& text) override;

  // The shared state.
  [[nodiscard]] MessageTable& messages() { return m_messages; }
  [[nodiscard]] MemberTable& members() { return m_members; }
  [[nodiscard]] PageBuffer& pageBuffer() { return m_pageBuffer; }
  [[nodiscard]] DiagnosticLog& diagnosticLog() { return m_log; }
  [[nodiscard]] SiteUrls& siteUrls() { return m_siteUrls; }
  [[nodiscard]] PageFetcher& pageFetcher() { return m_fetcher; }
  [[nodiscard]] FirstSiteScanner& firstSiteScanner() { return m_firstSite; }
  [[nodiscard]] SecondSiteScanner& secondSiteScanner() { return m_secondSite; }

  bool MembersLoaded = false;
  bool PollingStarted = false;
  int RefreshPeriod = 0;  // milliseconds
  int BarWidth = 0;
  int BarHeight = 0;

  // The controls, named as in the layout.
  Label* lradek;
  Label* lzvuk;
  Label* lsituace;
  Label* lpauza;
  QTabWidget* pg1;
  QWidget* TabSheet1;
  Label* Label2;
  Label* lkolpa;
  Label* lhamradio;
  QListWidget* lbkolpa;
  EditField* edcall;
  QPushButton* Button2;
  QListWidget* lb2;
  RadioGroup* kterycluster;
  QPushButton* Button3;
  RadioGroup* rgjazyk;
  QPushButton* startovacitlacitko;
  QWidget* TabSheet2;
  Label* Label3;
  Label* Label4;
  Label* Label6;
  Label* Label7;
  Label* Label1;
  Label* lperioda;
  EditField* eddig;
  EditField* edwav;
  TrackBar* tb1;
  QGroupBox* panelzvuk;
  CheckBox* chzvuk;
  CheckBox* chbeep;
  RadioGroup* panelopak;
  RadioGroup* rgkolikspotu;
  CheckBox* cbdiagnostika;
  CheckBox* cbcekani;
  QWidget* KOLPA;
  RadioGroup* rgkolpa;
  QWidget* TabSheet4;
  RadioGroup* rgpasmo;
  QWidget* TabSheet3;
  Label* lpokec;
  Picture* Image1;
  Label* lnazev;
  QFrame* panelcasovace;
  Picture* pasek;
  QtTimer* Timer1;
  QtTimer* Timer2;
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* Ulonastaven1;
  QAction* Nactikonfiguraci1;

 private:
  void buildLayout();
  void buildFirstPage();
  void buildSettingsPage();
  void buildSitePages();
  void buildAboutPage();
  void connectHandlers();

  // Loads the member file named in eddig; on failure shows #29 and stops
  // polling.
  void loadMembers();
  // lperioda from RefreshPeriod in the current language.
  void showPeriod();
  // The polling cycle proper (Start once members are loaded) lands with the
  // polling work; until then Start stops after its reset.
  void startPolling();
  [[nodiscard]] QListWidget* list(SpotList which) const;

  WindowServices m_services;
  MessageTable m_messages;
  MemberTable m_members;
  PageBuffer m_pageBuffer;
  DiagnosticLog m_log;
  SiteUrls m_siteUrls;
  PageFetcher m_fetcher;
  FirstSiteScanner m_firstSite;
  SecondSiteScanner m_secondSite;

  // Set while eddigChange runs: its own update of eddig's text must not
  // start a second, nested dialog.
  bool m_choosingMemberFile = false;
};

// Creates the application and the main window and runs the message loop.
int runWindow(int argc, char* argv[]);

}  // namespace spotsieve
