// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: every control of the program, laid out, with their
// events forwarded to the program core.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/FormControls.h"
#include "app/MainView.h"
#include "app/Program.h"
#include "app/RunConfig.h"
#include "app/window/DesktopUrlOpener.h"
#include "app/window/QtEventPoster.h"
#include "app/window/QtTranslations.h"
#include "app/window/SitesDialog.h"
#include "base/DiagnosticLog.h"
#include "sources/SiteHosts.h"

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
struct ControlRow;
class CheckBox;
class EditField;
class ErrorDisplay;
class FileDialogs;
class HitActions;
class HttpClient;
class Label;
class Picture;
class QtTimer;
class SoundOutput;
class TrayIcon;
class Notifier;
class RadioGroup;
class TrackBar;

// Whether the window puts the program's icon in the desktop's tray.
enum class TrayUse {
  kWhereAvailable,  // where the desktop has a tray
  kNone,
  kAlways,  // also where no tray shows it: its menu works all the same (tests)
};

// What the window works with; the program passes the real ones, tests fakes.
struct WindowServices {
  HttpClient& http;
  // The second site's own client (see ProgramParts).
  HttpClient* secondSiteHttp = nullptr;
  FileDialogs& fileDialogs;
  ErrorDisplay& errorDisplay;
  const Clock& clock;
  SoundOutput& sound;
  // Ends the program at once with this exit status (the Konec button).
  std::function<void(int)> endProgram;
  // The settings, hosts, logs, the demo mark and the controls' values as
  // the window is built (the layout's by default).
  RunConfig config;
  // Desktop notifications of new hits; nullptr: none.
  Notifier* notifier = nullptr;
  TrayUse trayUse = TrayUse::kWhereAvailable;
  // Downloads and alerts on threads of their own, or at once (some tests).
  WorkerMode workMode = WorkerMode::kThread;
  // Makes the HTTP client of the Sites dialog's tests; nullptr: no tests.
  std::function<std::unique_ptr<HttpClient>()> newHttpClient;
  // Makes the radio a hit is tuned to; nullptr: no radio.
  RigFactory newRig;
  // Opens a callsign's lookup page; nullptr: the desktop's browser.
  UrlOpener* urlOpener = nullptr;
};

// The window: the layout of the controls, their events forwarded to the
// program core, and the view and control values the core works through.
class Tspotsieve final : public QMainWindow, public MainView, public FormControls {
  Q_OBJECT
 public:
  // Builds the window with its layout, then runs FormCreate.
  explicit Tspotsieve(WindowServices services);
  ~Tspotsieve() override;
  Tspotsieve(const Tspotsieve&) = delete;
  Tspotsieve& operator=(const Tspotsieve&) = delete;

  [[nodiscard]] Program& program() { return *m_program; }

  // Runs one event handler. An error escaping it goes to the error display
  // and the program goes on.
  void dispatch(const std::function<void()>& handler) { m_program->dispatch(handler); }

  // MainView.
  void setStatusText(const std::string& text) override;
  void setErrorText(const std::string& text) override;
  void setSoundText(const std::string& text) override;
  void setPeriodText(const std::string& text) override;
  void setTitle(const std::string& text) override;
  void setAboutText(const std::string& text) override;
  void applyCaptions(const std::vector<CaptionChange>& changes) override;
  void setCountdownVisible(bool visible) override;
  [[nodiscard]] int countdownWidth() const override;
  [[nodiscard]] int countdownHeight() const override;
  void resizeCountdownBitmap(int width, int height) override;
  void drawCountdownRectangle(int right, int bottom, BgrColour colour) override;
  void setSiteHealth(SpotList list, const std::string& text, BgrColour colour) override;
  void setListLayout(const ListLayout& layout) override;
  void setMemberCount(const std::string& text) override;
  void setNoticeText(const std::string& text) override;
  void setSiteProblem(SpotList list, const std::string& text) override;
  void clearList(SpotList list) override;
  void addListItem(SpotList list, const std::string& text) override;

  // FormControls.
  [[nodiscard]] int itemIndex(ItemControl control) const override;
  void setItemIndex(ItemControl control, int index) override;
  [[nodiscard]] bool checked(CheckControl control) const override;
  void setChecked(CheckControl control, bool checked) override;
  [[nodiscard]] std::string text(TextControl control) const override;
  void setText(TextControl control, const std::string& text) override;
  [[nodiscard]] int trackBarPosition() const override;
  void setTrackBarPosition(int position) override;

  // The shared state, held by the program core.
  [[nodiscard]] const MessageTable& messages() const { return m_program->messages(); }
  [[nodiscard]] DiagnosticLog& diagnosticLog() { return m_program->diagnosticLog(); }
  [[nodiscard]] bool MembersLoaded() const { return m_program->MembersLoaded(); }
  [[nodiscard]] bool PollingStarted() const { return m_program->cycle().PollingStarted(); }
  [[nodiscard]] int RefreshPeriod() const { return m_program->cycle().RefreshPeriod(); }
  [[nodiscard]] int BarWidth() const { return m_program->cycle().bar().BarWidth(); }
  [[nodiscard]] int BarHeight() const { return m_program->cycle().bar().BarHeight(); }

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
  // The sites' health, next to their lists' titles.
  Label* lstavkolpa;
  Label* lstavham;
  // Why each site's last fetch or scan failed, right of its title.
  Label* lduvodkolpa;
  Label* lduvodham;
  // How many members the member file gave.
  Label* lpocetclenu;
  // A warning the user can act on, below the error line.
  Label* lupozorneni;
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
  // Only where the desktop has a tray.
  TrayIcon* tray = nullptr;

  // The notification was clicked or the tray asked for the window.
  void showFromTray();
  // Where the program's workers report back; also for other threads'
  // messages meant for the GUI thread.
  [[nodiscard]] EventPoster& events() { return m_events; }

 protected:
  void changeEvent(QEvent* event) override;
  // The close box: to the tray when the settings ask for it and there is
  // one, else the program ends as by the tray's quit.
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 public:
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* Ulonastaven1;
  QAction* Nactikonfiguraci1;
  QAction* Weby1;
  // Checked: polling starts by itself at the next launch.
  QAction* StartPolling1;
  // The Sites dialog while it is open.
  [[nodiscard]] SitesDialog* sitesDialog() const { return m_sitesDialog; }
  // The hit lists' double-click, Enter and menu.
  [[nodiscard]] HitActions& hitActions() const { return *m_hitActions; }

 private:
  void buildLayout();
  QWidget* buildControl(const ControlRow& row, QWidget* parent);
  QWidget* buildValueControl(const ControlRow& row, QWidget* parent);
  // The named members, from the controls the table built.
  void nameControls();
  void nameSettingsControls();
  void styleControls();
  template <class Widget>
  [[nodiscard]] Widget* named(std::string_view name) const;
  void connectHandlers();
  void connectControl(const ControlRow& row);
  [[nodiscard]] QListWidget* list(SpotList which) const;
  [[nodiscard]] RadioGroup* group(ItemControl control) const;
  [[nodiscard]] CheckBox* box(CheckControl control) const;
  [[nodiscard]] EditField* edit(TextControl control) const;
  void setCaption(const CaptionChange& change);
  void buildTray();
  void relabelTray();
  void openSitesDialog();
  // At the place kept in the settings when it is on a screen now.
  void placeWindow();
  // The reason stands right of the site's title, whose width follows its host.
  void placeSiteProblem(SpotList list);

  WindowServices m_services;
  // Every control of the table and the client area, by name.
  std::map<std::string_view, QWidget*, std::less<>> m_controls;
  // The workers' reports come back through Qt's queue to this window.
  QtEventPoster m_events{this};
  QtTranslations m_translations;
  QPointer<SitesDialog> m_sitesDialog;
  DesktopUrlOpener m_desktopOpener;
  HitActions* m_hitActions = nullptr;
  // Built after the controls, which it reads and sets through this window.
  std::unique_ptr<Program> m_program;
  // The tray's quit: the close box's event then ends the program.
  bool m_quitting = false;
  // The first show starts polling when the settings ask for it.
  bool m_shown = false;
};

}  // namespace spotsieve
