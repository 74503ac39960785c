// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, offscreen: its controls as laid out, start-up, the member
// file dialog, the test call, the site and band choices, the period, Konec,
// and errors escaping a handler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ControlTable.h"
#include "app/window/Controls.h"
#include "app/window/QtTimer.h"
#include "app/window/Tspotsieve.h"
#include "fakes/FixedClock.h"
#include "fakes/ProgramProbe.h"
#include "fakes/RecordingErrorDisplay.h"
#include "fakes/RecordingSoundOutput.h"
#include "fakes/ScriptedFileDialogs.h"
#include "fakes/TempDir.h"
#include "sources/HttpClient.h"
#include "sources/SiteHosts.h"
#include "texts/Cp1250.h"
#include "texts/MessageTable.h"

namespace spotsieve {
namespace {

using test::FixedClock;
using test::RecordingErrorDisplay;
using test::ScriptedFileDialogs;
using test::TempDir;

// Each call builds a fresh ProgramProbe over the window's program, so a test can write
// probe(w).something() inline to read or set the scanners, members, page buffer, site URLs and
// messages behind the widgets.
ProgramProbe probe(Tspotsieve& window) {
  return ProgramProbe(window.program());
}

// No network in these tests: every step of a download fails.
class NoNetwork : public HttpClient {
 public:
  // Each step that returns a bool answers false, starting with the connection attempt, so no
  // download in these tests ever gets as far as data.
  bool attemptConnect() override { return false; }
  bool open(std::string_view) override { return false; }
  bool openUrl(const std::string&) override { return false; }
  bool queryStatusCode(long&) override { return false; }
  bool queryContentLength(long&) override { return false; }
  // The count is set to 0 before the false return, so a caller that reads it anyway sees no bytes.
  bool read(char*, std::size_t, std::size_t& received) override {
    received = 0;
    return false;
  }
  unsigned long lastError() const override { return 0; }
  bool lastResponseInfo(std::string&) override { return false; }
  void closeRequest() override {}
  void closeRoot() override {}
};

// The window resolves "./dig.dip" against the working directory.
class WorkingDirectory {
 public:
  // The old directory is captured in the initializer, before the body changes it. Swapping the two
  // steps would record the temporary directory as the one to return to.
  explicit WorkingDirectory(const std::filesystem::path& dir) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  // The destructor runs on any exit from the fixture, including a failed ASSERT, so later tests
  // never inherit the temporary directory as their working directory.
  ~WorkingDirectory() { std::filesystem::current_path(m_previous); }
  // Copying is deleted so that only one object ever restores the directory, exactly once.
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path m_previous;
};

// Two member rows of the form number;call;name. The second call is lower case with a /p suffix,
// and the tests expect isMember("OK2DEF") to be true for it, so the loader must upper-case calls
// and drop the suffix.
const std::string kMembers = "1;OK1ABC;Jan\n2;ok2def/p;Eva\n";
// lradek shows this text whenever no member list is loaded. The tests compare against it both at
// start-up and after a failed load.
const QString kMembersNotLoaded = QStringLiteral("Není nahrán seznam Calls!");

// Members are destroyed in reverse order of declaration. The window goes first, while the services
// it was given still exist. cwd switches back before dir, which is declared first, removes the
// directory.
class MainWindowTest : public ::testing::Test {
 protected:
  // Each call builds a new window from the fixture's own members. Dialogs are scripted and errors,
  // sound and endings are read through those members after open. endProgram records the exit
  // status instead of ending the process. Calling open again, once per case in the dialog test,
  // destroys the previous window only after the new one is built.
  Tspotsieve& open() {
    m_window = std::make_unique<Tspotsieve>(
        WindowServices{.http = m_http,
                       .fileDialogs = dialogs,
                       .errorDisplay = errors,
                       .clock = m_clock,
                       .sound = sound,
                       .endProgram = [this](int status) { endings.push_back(status); },
                       .config = RunConfig{.diagnosticLogPath = dir.file("diagnostika.txt")}});
    // The reference stays valid until the next open or the end of the test.
    return *m_window;
  }
  // The temporary directory is the working directory, so this file is what the window's default
  // "./dig.dip" finds. It must be written before open for the start-up load to see it.
  void writeMembers() { dir.write("dig.dip", kMembers); }
  // A user's click on the member file field.
  void clickEddig(Tspotsieve& w) {
    // Showing the window and making eddig's page current lets the click reach a visible field, as
    // a user's click would.
    w.show();
    w.pg1->setCurrentWidget(w.TabSheet2);
    QTest::mouseClick(w.eddig, Qt::LeftButton);
  }

  // dir is declared before cwd, so the directory exists before cwd switches into it.
  TempDir dir;
  WorkingDirectory cwd{dir.path()};
  ScriptedFileDialogs dialogs;
  RecordingErrorDisplay errors;
  test::RecordingSoundOutput sound;
  // Holds each status passed to endProgram, in call order. Empty means the program was never
  // ended.
  std::vector<int> endings;

 private:
  NoNetwork m_http;
  // The time of day 14:05:07 here is what the Konec test expects as "14 05 07" at the head of its
  // log line.
  FixedClock m_clock{FixedClock::local(2024, 3, 9, 14, 5, 7)};
  // Declared last so it is destroyed first, before m_clock and m_http, which it was built with.
  std::unique_ptr<Tspotsieve> m_window;
};

// ------------------------------------------------------------------ layout

QString captionOf(const QWidget* w) {
  // Casts are tried in order: label, button, group box, line edit. Any other widget yields an
  // empty string, the same as a blank label gives.
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  return {};
}

// The Qt class each kind of the table is built as.
const char* qtClass(ControlKind kind) {
  // Both pages and pictures map to plain QWidget, so for those kinds the inherits check only
  // proves the control is a QWidget.
  switch (kind) {
    case ControlKind::kTabs:
      return "QTabWidget";
    case ControlKind::kPage:
    case ControlKind::kPicture:
      return "QWidget";
    case ControlKind::kLabel:
      return "spotsieve::Label";
    case ControlKind::kEdit:
      return "spotsieve::EditField";
    case ControlKind::kCheckBox:
      return "spotsieve::CheckBox";
    case ControlKind::kTrackBar:
      return "spotsieve::TrackBar";
    case ControlKind::kRadioGroup:
      return "spotsieve::RadioGroup";
    case ControlKind::kGroupBox:
      return "QGroupBox";
    case ControlKind::kButton:
      return "QPushButton";
    case ControlKind::kList:
      return "QListWidget";
    case ControlKind::kFrame:
      return "QFrame";
  }
  return "";
}

// Every control of the table is in the window: its name, kind, parent and
// place as the table gives them, and a label never cuts its caption.
TEST_F(MainWindowTest, BuildsEveryControlOfTheTable) {
  // Start-up here runs with a member list loaded from the default file.
  writeMembers();
  Tspotsieve& w = open();
  // Each row of kControls gives a control's name, kind, parent name and rectangle.
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(std::string(row.name));
    const auto* control =
        w.findChild<QWidget*>(QString::fromUtf8(row.name.data(), qsizetype(row.name.size())));
    ASSERT_NE(control, nullptr);
    // inherits walks the meta-object chain. On failure the actual class name is printed.
    EXPECT_TRUE(control->inherits(qtClass(row.kind))) << control->metaObject()->className();
    ASSERT_NE(control->parentWidget(), nullptr);
    // A page's Qt parent is the tab widget's internal stack, not the name in the table, so it is
    // checked by its tab index instead.
    if (row.kind == ControlKind::kPage) {
      // A page sits in the page control's stack, and is one of its tabs.
      EXPECT_GE(w.pg1->indexOf(control), 0);
      continue;
    }
    EXPECT_EQ(control->parentWidget()->objectName().toStdString(), row.parent);
    // The x of these two reason labels depends on their title's width, which follows the host
    // text. Only y is fixed, and x must lie past the title's right edge.
    if (row.name == "lduvodkolpa" || row.name == "lduvodham") {
      // A site's reason moves right of its title, whose width follows the host.
      const QWidget* title = row.name == "lduvodkolpa" ? static_cast<QWidget*>(w.lkolpa) : w.lhamradio;
      EXPECT_EQ(control->y(), row.rect.top);
      EXPECT_GT(control->x(), title->x() + title->width());
      continue;
    }
    // Every other control sits exactly at the table's left and top.
    EXPECT_EQ(control->pos(), QPoint(row.rect.left, row.rect.top));
    // A sized row fixes both width and height. An unsized row only requires the width to reach the
    // size hint, so a longer caption may grow the control.
    if (row.rect.sized()) {
      EXPECT_EQ(control->size(), QSize(row.rect.width, row.rect.height));
    } else {
      EXPECT_TRUE(control->width() >= control->sizeHint().width());  // nothing of the caption cut
    }
  }
  // The bar fills its frame inside the frame's edge.
  EXPECT_EQ(w.pasek->geometry(), w.panelcasovace->contentsRect());
}

// What the controls show once the window has started, in the layout's
// language: their captions, the sites' hosts, the period and the values.
TEST_F(MainWindowTest, TheCaptionsAtStartUp) {
  writeMembers();
  Tspotsieve& w = open();
  // Both hosts are views converted with their explicit length. lkolpa and lhamradio show them as
  // their captions.
  const QString secondHost = QString::fromUtf8(kSecondSiteHost.data(), qsizetype(kSecondSiteHost.size()));
  const QString firstHost = QString::fromUtf8(kFirstSiteHost.data(), qsizetype(kFirstSiteHost.size()));
  // Each pair is a control name and the caption captionOf should return. "" entries are labels
  // that start blank.
  const std::pair<const char*, QString> captions[] = {
      {"lradek", ""},
      {"lzvuk", ""},
      {"lsituace", ""},
      {"lpauza", "Timer"},
      {"Label2", "Testovací call(max.9znaků)"},
      {"lkolpa", firstHost},
      {"lhamradio", secondHost},
      {"edcall", "OK9ZZZ"},
      {"Button2", "Ulož testovací call"},
      {"kterycluster", "Který DX-cluster"},
      {"Button3", "Konec"},
      {"rgjazyk", "Jazyk/languege/sprache"},
      {"startovacitlacitko", "Start"},
      {"Label3", "Soubor ROZ"},
      {"Label4", "Soubor wav"},
      {"Label6", "5 sec."},
      {"Label7", "2 minuty"},
      {"Label1", "Čas mezi jednotlivými výběry"},
      {"lperioda", "Mezera = 75 vteřin"},
      {"eddig", "./dig.dip"},
      {"edwav", "./zvuk.wav"},
      {"panelzvuk", "Zdroj zvuku"},
      {"chzvuk", "Ze souboru"},
      {"chbeep", "Beep"},
      {"panelopak", "Opakování zvuku"},
      {"rgkolikspotu", "Kolik spotů stahovat"},
      {"cbdiagnostika", "diagnostika"},
      {"cbcekani", "Zobrazit stav čekání na další stažení"},
      {"rgkolpa", "Ve kterých spotech hledat"},
      {"rgpasmo", "Ve kterých spotech hledat"},
      {"lnazev", "Spotsieve verze 2.18"},
      {"lupozorneni", ""},
  };
  for (const auto& [name, caption] : captions) {
    SCOPED_TRACE(name);
    const auto* control = w.findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(captionOf(control), caption);
  }
}

// No member file is written. The window frame, pages and menu are checked all the same.
TEST_F(MainWindowTest, TheWindowItsPagesAndItsMenu) {
  Tspotsieve& w = open();
  EXPECT_EQ(w.objectName(), "spotsieve");
  EXPECT_EQ(w.windowTitle(), "Spotsieve verze 2.18");
  EXPECT_EQ(w.pos(), QPoint(133, 52));
  EXPECT_EQ(w.size(), QSize(1062, 688));
  EXPECT_FALSE(w.windowIcon().isNull());

  // The pages in tab order with their tab texts. TabSheet4's text carries the second site's host.
  const std::pair<const char*, QString> pages[] = {
      {"TabSheet1", "DX cluster"},
      {"TabSheet2", "Nastavení výběru"},
      {"KOLPA", "konfigurace KOLPA"},
      {"TabSheet4",
       "konfigurace " + QString::fromUtf8(kSecondSiteHost.data(), qsizetype(kSecondSiteHost.size()))},
      {"TabSheet3", "O programu"},
  };
  // The count is asserted first so widget(i) in the loop cannot run past the last tab.
  ASSERT_EQ(w.pg1->count(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(pages[i].first);
    EXPECT_EQ(w.pg1->widget(i)->objectName(), pages[i].first);
    EXPECT_EQ(w.pg1->tabText(i), pages[i].second);
  }
  EXPECT_EQ(w.pg1->currentIndex(), 0);

  EXPECT_EQ(w.MainMenu1->objectName(), "MainMenu1");
  EXPECT_EQ(w.File1->objectName(), "File1");
  EXPECT_EQ(w.File1->title(), "File");
  // Indices 0, 2 and 3 are matched to their actions. Nactikonfiguraci1 is checked by its name and
  // text alone.
  ASSERT_EQ(w.File1->actions().size(), 4);
  EXPECT_EQ(w.File1->actions()[0], w.Ulonastaven1);
  EXPECT_EQ(w.Ulonastaven1->objectName(), "Ulonastaven1");
  EXPECT_EQ(w.Ulonastaven1->text(), "Ulož konfiguraci");
  EXPECT_EQ(w.Nactikonfiguraci1->objectName(), "Nactikonfiguraci1");
  EXPECT_EQ(w.Nactikonfiguraci1->text(), "Načti konfiguraci");
  EXPECT_EQ(w.File1->actions()[2], w.Weby1);
  EXPECT_EQ(w.Weby1->objectName(), "Weby1");
  EXPECT_EQ(w.Weby1->text(), "Weby…");
  EXPECT_EQ(w.File1->actions()[3], w.StartPolling1);
  EXPECT_EQ(w.StartPolling1->objectName(), "StartPolling1");
  EXPECT_EQ(w.StartPolling1->text(), "Spustit sledování po startu");

  // The about text is held in cp1250 per language and converted to UTF-8 for the comparison. The
  // startsWith check ties it to known words independent of that table.
  EXPECT_EQ(w.lpokec->text().toStdString(), cp1250ToUtf8(aboutText(kCzech)));
  EXPECT_TRUE(w.lpokec->text().startsWith("Program pro asynchronní výběr spotů členů klubu dig."));
  EXPECT_FALSE(w.Image1->image().isNull());
  EXPECT_EQ(w.Image1->image().size(), QSize(33, 33));
}

TEST_F(MainWindowTest, ItemsValuesAndLooksOfTheControls) {
  Tspotsieve& w = open();
  // One radio group's first few item texts, its full item count and its checked index at start.
  struct Group {
    RadioGroup* group;
    QStringList firstItems;
    int count;
    int index;
  };
  // Only the leading items are listed. The last items of rgkolpa and rgpasmo are checked after the
  // loop.
  const Group groups[] = {
      {w.kterycluster, {"oba", "kolpa", "ham-radio"}, 3, 0},
      {w.rgjazyk, {"česky", "english", "deutsch"}, 3, 0},
      {w.panelopak, {"Při každém stahování", "Jen u nových spotů"}, 2, 1},
      {w.rgkolikspotu, {"50", "250"}, 2, 1},
      {w.rgkolpa, {"All", "CW", "QRP"}, 29, 0},
      {w.rgpasmo, {"All", "HF", "137 kHz"}, 26, 0},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.group->objectName().toStdString());
    EXPECT_EQ(g.group->itemCount(), g.count);
    EXPECT_EQ(g.group->itemIndex(), g.index);
    // The loop runs over the listed texts, not over count.
    for (int i = 0; i < g.firstItems.size(); ++i) {
      EXPECT_EQ(g.group->itemText(i), g.firstItems[i]);
    }
  }
  EXPECT_EQ(w.rgkolpa->itemText(28), "10GHz");
  EXPECT_EQ(w.rgpasmo->itemText(25), "47 GHz");

  // Together with the period test, positions map to 5 seconds per step: 1 gives 5 s, 15 gives 75
  // s, 24 gives 120 s.
  EXPECT_EQ(w.tb1->minimum(), 1);
  EXPECT_EQ(w.tb1->maximum(), 24);
  EXPECT_EQ(w.tb1->position(), 15);
  EXPECT_EQ(w.tb1->tickInterval(), 1);
  EXPECT_EQ(w.tb1->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(w.tb1->orientation(), Qt::Horizontal);

  EXPECT_FALSE(w.chzvuk->isChecked());
  EXPECT_FALSE(w.chbeep->isChecked());
  EXPECT_TRUE(w.cbcekani->isChecked());
  EXPECT_FALSE(w.cbdiagnostika->isChecked());
  // The switch is hidden and off, so the log starts disabled. The Konec test turns it on with
  // setChecked despite its being hidden.
  EXPECT_TRUE(w.cbdiagnostika->isHidden());
  EXPECT_FALSE(w.diagnosticLog().enabled());
  EXPECT_EQ(w.lbkolpa->count(), 0);
  EXPECT_EQ(w.lb2->count(), 0);

  // A label, its expected WindowText colour, its pixel size and whether it is bold.
  struct Look {
    QLabel* label;
    QColor colour;
    int pixelSize;
    bool bold;
  };
  const Look looks[] = {
      {w.lradek, QColor(255, 0, 0), 20, true},
      {w.lsituace, QColor(0, 255, 0), 20, false},
      {w.lzvuk, QColor(0, 128, 128), 27, true},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.label->objectName().toStdString());
    EXPECT_EQ(l.label->palette().color(QPalette::WindowText), l.colour);
    // QFont::pixelSize returns -1 for a font sized in points, so these checks pass only if the
    // window sets sizes in pixels.
    EXPECT_EQ(l.label->font().pixelSize(), l.pixelSize);
    EXPECT_EQ(l.label->font().bold(), l.bold);
  }
  for (QListWidget* list : {w.lbkolpa, w.lb2}) {
    SCOPED_TRACE(list->objectName().toStdString());
    // QFontInfo describes the font actually matched, so this checks what is drawn, not just the
    // family requested.
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
  }
}

// ---------------------------------------------------------------- start-up

TEST_F(MainWindowTest, StartUpStateAndTimers) {
  writeMembers();
  Tspotsieve& w = open();
  // With both timers inactive at interval 0, nothing polls until Start is pressed.
  EXPECT_EQ(w.Timer1->interval(), 0);
  EXPECT_FALSE(w.Timer1->isActive());
  EXPECT_EQ(w.Timer2->interval(), 0);
  EXPECT_FALSE(w.Timer2->isActive());
  EXPECT_FALSE(w.PollingStarted());
  EXPECT_EQ(w.messages().languageIndex(), kCzech);
  EXPECT_EQ(w.RefreshPeriod(), 75000);
  // At start the first scanner's last spot time is -1 and the second's is 0. Button2 later sets
  // both to -1, while Start and the eddig handler set the second back to 0.
  EXPECT_EQ(probe(w).firstSiteScanner().lastSpotTime(), -1);
  EXPECT_EQ(probe(w).secondSiteScanner().lastSpotTime(), 0);
  EXPECT_EQ(probe(w).secondSiteScanner().rowCount(), 0);
  EXPECT_EQ(probe(w).pageBuffer().size(), 0U);
  EXPECT_EQ(w.BarWidth(), 553);
  EXPECT_EQ(w.BarHeight(), 15);
  EXPECT_TRUE(w.panelcasovace->isHidden());
  EXPECT_TRUE(w.lpauza->isHidden());
  // The start-up load reads eddig's file directly, so no dialog call is recorded.
  EXPECT_TRUE(dialogs.calls.empty());  // start-up loads without the dialog
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(MainWindowTest, StartUpLoadsTheMemberFileNamedInEddig) {
  writeMembers();
  Tspotsieve& w = open();
  EXPECT_TRUE(w.MembersLoaded());
  EXPECT_EQ(w.lradek->text(), "");
  EXPECT_TRUE(probe(w).members().isMember("OK1ABC"));
  EXPECT_TRUE(probe(w).members().isMember("OK2DEF"));
}

TEST_F(MainWindowTest, StartUpWithoutAMemberFileShows29AndStartDoesNothing) {
  Tspotsieve& w = open();
  EXPECT_FALSE(w.MembersLoaded());
  // Start-up without dig.dip leaves no list and shows the message.
  EXPECT_EQ(w.lradek->text(), kMembersNotLoaded);
  EXPECT_EQ(w.Timer1->interval(), 0);

  // Setting 500 first makes the press's reset to 0 visible even though polling never starts.
  probe(w).secondSiteScanner().setLastSpotTime(500);
  w.show();
  QTest::mouseClick(w.startovacitlacitko, Qt::LeftButton);
  EXPECT_EQ(probe(w).secondSiteScanner().lastSpotTime(), 0);  // the reset happens on every press
  EXPECT_FALSE(w.PollingStarted());
  // The interval staying 0 and the caption staying Start show that no polling began.
  EXPECT_EQ(w.Timer1->interval(), 0);
  EXPECT_EQ(w.startovacitlacitko->text(), "Start");
  EXPECT_EQ(w.lradek->text(), kMembersNotLoaded);
}

// ------------------------------------------------------- member file dialog

TEST_F(MainWindowTest, ClickingEddigLoadsTheFileChosenInTheDialog) {
  struct Case {
    const char* name;
    bool goodFileAtStart;
    const char* chosen;  // nullptr: the dialog is cancelled
    bool chosenExists;
    bool loaded;
    QString lradek;
  };
  // Worked case: dig.dip is good at start and missing.dip is chosen. eddig then shows the missing
  // path, the load fails, lradek shows the message and the interval drops to 0. OK1ABC is still a
  // member from the start-up load.
  const Case cases[] = {
      {"a good file is chosen", false, "other.dip", true, true, ""},
      {"cancelled: the name stays and that file is loaded again", true, nullptr, false, true, ""},
      {"cancelled without a file", false, nullptr, false, false, kMembersNotLoaded},
      {"a file that cannot be read", true, "missing.dip", false, false, kMembersNotLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a file that does not exist returns false without an error, so each case starts with
    // or without dig.dip as it asks.
    std::filesystem::remove(dir.file("dig.dip"));
    if (c.goodFileAtStart) writeMembers();
    // Clears both the script and the recorded calls. open then builds a new window from a fresh
    // start-up.
    dialogs = ScriptedFileDialogs();
    Tspotsieve& w = open();
    std::string expectedName = "./dig.dip";
    if (c.chosen == nullptr) {
      dialogs.cancel();
    } else {
      // dir.write returns the path of the file it wrote. dir.file only builds a path, so the
      // missing case names a file that does not exist.
      expectedName = c.chosenExists ? dir.write(c.chosen, kMembers) : dir.file(c.chosen);
      dialogs.choose(expectedName);
    }
    // These values are set first so the handler's effects can be seen: the second site's time goes
    // to 0 in every case, and the interval is cleared only when the load fails.
    w.Timer1->setInterval(75000);
    probe(w).secondSiteScanner().setLastSpotTime(900);

    clickEddig(w);

    // Exactly one open dialog is shown, starting from eddig's old text with an empty filter.
    ASSERT_EQ(dialogs.calls.size(), 1U);
    EXPECT_EQ(dialogs.calls[0].kind, "open");
    EXPECT_EQ(dialogs.calls[0].fileName, "./dig.dip");
    EXPECT_EQ(dialogs.calls[0].filter, "");
    EXPECT_EQ(w.eddig->text().toStdString(), expectedName);
    EXPECT_EQ(w.MembersLoaded(), c.loaded);
    EXPECT_EQ(w.lradek->text(), c.lradek);
    EXPECT_EQ(probe(w).secondSiteScanner().lastSpotTime(), 0);  // the second site starts afresh
    EXPECT_EQ(w.Timer1->interval(), c.loaded ? 75000 : 0);
    // OK1ABC is a member if the chosen file loaded, or if it is left over from the start-up load.
    EXPECT_EQ(probe(w).members().isMember("OK1ABC"), c.loaded || c.goodFileAtStart);
    EXPECT_EQ(dialogs.unscripted, 0);
  }
}

TEST_F(MainWindowTest, TypingInEddigOpensOneDialogNotANestedSecondOne) {
  writeMembers();
  Tspotsieve& w = open();
  const std::string chosen = dir.write("chosen.dip", "1;DL1XYZ;\n");
  dialogs.choose(chosen);

  // setText emits the change, so eddigChange runs just as it would for a keystroke.
  w.eddig->setText("./dig.dipx");  // a change runs eddigChange like a keystroke

  // Writing the chosen name back into eddig changes its text once more; the
  // running handler loads that file itself instead of asking again.
  ASSERT_EQ(dialogs.calls.size(), 1U);
  EXPECT_EQ(dialogs.calls[0].fileName, "./dig.dipx");
  EXPECT_EQ(w.eddig->text().toStdString(), chosen);
  EXPECT_TRUE(w.MembersLoaded());
  EXPECT_TRUE(probe(w).members().isMember("DL1XYZ"));
  // The chosen file replaces the list instead of adding to it.
  EXPECT_FALSE(probe(w).members().isMember("OK1ABC"));
  EXPECT_EQ(dialogs.unscripted, 0);
}

TEST_F(MainWindowTest, AFailedLoadAfterAGoodOneKeepsTheMembersSafeFromTheTestCall) {
  writeMembers();
  Tspotsieve& w = open();
  dialogs.choose(dir.file("missing.dip"));
  clickEddig(w);
  ASSERT_FALSE(w.MembersLoaded());

  // Button2 sits on TabSheet1, so that page is made current before the click.
  w.pg1->setCurrentWidget(w.TabSheet1);
  w.edcall->setText("OK9ZZZ");
  QTest::mouseClick(w.Button2, Qt::LeftButton);

  EXPECT_TRUE(probe(w).members().isMember("OK1ABC"));
  EXPECT_TRUE(probe(w).members().isMember("OK2DEF"));  // the slot after the first member is still a member's
  EXPECT_TRUE(probe(w).members().isMember("OK9ZZZ"));
}

// ---------------------------------------------------------------- test call

TEST_F(MainWindowTest, Button2StoresTheTestCallAndForgetsBothLastSpotTimes) {
  writeMembers();
  Tspotsieve& w = open();
  w.show();
  // Nonzero times make the reset to -1 of both scanners visible.
  probe(w).firstSiteScanner().setLastSpotTime(1234);
  probe(w).secondSiteScanner().setLastSpotTime(5678);
  w.edcall->setText("dl2abc/p");

  QTest::mouseClick(w.Button2, Qt::LeftButton);

  EXPECT_EQ(probe(w).firstSiteScanner().lastSpotTime(), -1);
  EXPECT_EQ(probe(w).secondSiteScanner().lastSpotTime(), -1);
  // "dl2abc/p" is stored as DL2ABC, while edcall keeps the typed text unchanged.
  EXPECT_TRUE(probe(w).members().isMember("DL2ABC"));
  EXPECT_TRUE(probe(w).members().isMember("OK1ABC"));
  EXPECT_EQ(w.edcall->text(), "dl2abc/p");

  w.edcall->setText("OK5XX");
  QTest::mouseClick(w.Button2, Qt::LeftButton);
  EXPECT_TRUE(probe(w).members().isMember("OK5XX"));
  EXPECT_FALSE(probe(w).members().isMember("DL2ABC"));  // one test call at a time
}

// ------------------------------------------------------ sites, bands, period

TEST_F(MainWindowTest, KteryclusterLaysOutTheTwoLists) {
  Tspotsieve& w = open();
  struct Case {
    int item;
    int firstTop, firstHeight, secondTop, secondHeight, firstLabelTop, secondLabelTop;
  };
  // Item 1 gives the first list 400 pixels at y 24, and the second list a height of 0 with its
  // label at y 888. Item 2 mirrors this. Item 0 splits the space, 200 and 237 pixels high.
  const Case cases[] = {
      {1, 24, 400, 251, 0, 8, 888},
      {2, 251, 0, 24, 400, 888, 8},
      {0, 24, 200, 250, 237, 8, 236},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // setItemIndex runs the group's handler without any click.
    w.kterycluster->setItemIndex(c.item);
    EXPECT_EQ(w.lbkolpa->geometry(), QRect(184, c.firstTop, 760, c.firstHeight));
    EXPECT_EQ(w.lb2->geometry(), QRect(184, c.secondTop, 760, c.secondHeight));
    EXPECT_EQ(w.lkolpa->pos(), QPoint(192, c.firstLabelTop));
    EXPECT_EQ(w.lhamradio->pos(), QPoint(184, c.secondLabelTop));
  }
}

TEST_F(MainWindowTest, KteryclusterLaysOutTheListsWhenItGetsTheFocus) {
  Tspotsieve& w = open();
  w.show();
  // Focus is only delivered inside an active window, so the test waits until the window is active.
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.edcall->setFocus();
  // Until the group gets focus, lbkolpa keeps the height the layout gave it.
  ASSERT_EQ(w.lbkolpa->height(), 137);  // the layout's own geometry until then

  // Focusing a button of the group runs the same layout that choosing item 0 does.
  w.kterycluster->button(0)->setFocus();

  EXPECT_EQ(w.lbkolpa->geometry(), QRect(184, 24, 760, 200));
  EXPECT_EQ(w.lb2->geometry(), QRect(184, 250, 760, 237));
}

TEST_F(MainWindowTest, SiteAndBandChoicesBuildTheUrls) {
  Tspotsieve& w = open();
  const std::string first = "http://" + std::string(kFirstSiteHost);
  const std::string second = "http://" + std::string(kSecondSiteHost);
  EXPECT_EQ(probe(w).siteUrls().firstSiteUrl(), first + "/html/last.html");
  // At start-up the second site's URL uses kSecondSiteAltHost. Once a band handler runs, the URL
  // is built with kSecondSiteHost.
  const std::string startUp = "http://" + std::string(kSecondSiteAltHost) + "/top_250_ALL.html";
  EXPECT_EQ(probe(w).siteUrls().secondSiteUrl(), startUp);

  w.rgpasmo->setItemIndex(0);  // the current item: no click
  EXPECT_EQ(probe(w).siteUrls().secondSiteUrl(), startUp);
  w.rgkolikspotu->setItemIndex(0);  // "50" has no handler of its own
  EXPECT_EQ(probe(w).siteUrls().secondSiteUrl(), startUp);
  // Item 8 gives the 14 MHz page with the count 50, because rgkolikspotu was set to 0 first.
  // Switching the count back to 1 changes nothing until the band handler runs again, which then
  // gives top_250_ALL.
  w.rgpasmo->setItemIndex(8);
  EXPECT_EQ(probe(w).siteUrls().secondSiteUrl(), second + "/top_50_14_MHz.html");
  w.rgkolikspotu->setItemIndex(1);
  EXPECT_EQ(probe(w).siteUrls().secondSiteUrl(), second + "/top_50_14_MHz.html");
  w.rgpasmo->setItemIndex(0);
  EXPECT_EQ(probe(w).siteUrls().secondSiteUrl(), second + "/top_250_ALL.html");

  // Item 11 gives 3.html and item 28 gives 10g.html.
  w.rgkolpa->setItemIndex(11);
  EXPECT_EQ(probe(w).siteUrls().firstSiteUrl(), first + "/html/3.html");
  w.show();
  // The KOLPA page holds rgkolpa, so it is made current for the click to reach the button.
  w.pg1->setCurrentWidget(w.KOLPA);
  QTest::mouseClick(w.rgkolpa->button(28), Qt::LeftButton);  // a user's click as well
  EXPECT_EQ(probe(w).siteUrls().firstSiteUrl(), first + "/html/10g.html");
}

TEST_F(MainWindowTest, TheTrackBarSetsThePeriodAndItsLabel) {
  Tspotsieve& w = open();
  EXPECT_EQ(w.lperioda->text(), "Mezera = 75 vteřin");
  struct Case {
    int position;
    int period;
    QString label;
  };
  // Position 99 lies above the maximum of 24, is clamped, and gives 120000 like 24.
  const Case cases[] = {
      {1, 5000, "Mezera = 5 vteřin"},
      {24, 120000, "Mezera = 120 vteřin"},
      {99, 120000, "Mezera = 120 vteřin"},
      {15, 75000, "Mezera = 75 vteřin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    w.tb1->setPosition(c.position);
    EXPECT_EQ(w.RefreshPeriod(), c.period);
    EXPECT_EQ(w.lperioda->text(), c.label);
  }
  EXPECT_EQ(w.Timer1->interval(), 0);  // the timers wait for the next cycle

  // The English label has its own wording, with a no-break space. Position 2 gives 10 seconds.
  probe(w).messages().setLanguageIndex(kEnglish);
  w.tb1->setPosition(2);
  EXPECT_EQ(w.lperioda->text(), QString::fromUtf8("gap = 10\u00a0 seconds"));
}

// ------------------------------------------------------------- Konec, close

TEST_F(MainWindowTest, KonecLogsAndEndsTheProgramWithStatus0) {
  writeMembers();
  Tspotsieve& w = open();
  w.show();
  w.cbdiagnostika->setChecked(true);  // the hidden switch turns the log on
  EXPECT_TRUE(w.diagnosticLog().enabled());

  QTest::mouseClick(w.Button3, Qt::LeftButton);

  // Konec ends the program through endProgram with status 0, recorded here instead of exiting.
  EXPECT_EQ(endings, std::vector<int>{0});
  // The line's time comes from the fixed clock.
  EXPECT_EQ(TempDir::read(dir.file("diagnostika.txt")), "14 05 07: ukonceno tlacitkem Konec\n");
}

TEST_F(MainWindowTest, TheCloseBoxEndsWithoutKonec) {
  writeMembers();
  Tspotsieve& w = open();
  w.cbdiagnostika->setChecked(true);
  w.show();
  // Closing through the window succeeds, never calls endProgram and writes no log line, even with
  // diagnostics on.
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(endings.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("diagnostika.txt")));
}

// ------------------------------------------------------------------ errors

TEST_F(MainWindowTest, AnErrorInAHandlerIsShownAndTheWindowGoesOn) {
  writeMembers();
  Tspotsieve& w = open();
  // The next dialog call fails with this text. The failure ends eddig's handler and reaches the
  // error display as its message.
  dialogs.fail("disk on fire");
  clickEddig(w);
  ASSERT_EQ(errors.messages, std::vector<std::string>{"disk on fire"});

  // The window still works, eddig's handler included.
  dialogs.choose(dir.write("next.dip", "1;SP9ABC;\n"));
  // The window is still shown from clickEddig, so this second click reaches eddig directly.
  QTest::mouseClick(w.eddig, Qt::LeftButton);
  EXPECT_EQ(dialogs.calls.size(), 2U);
  EXPECT_TRUE(probe(w).members().isMember("SP9ABC"));
  w.pg1->setCurrentWidget(w.TabSheet1);
  w.edcall->setText("OK9ZZZ");
  QTest::mouseClick(w.Button2, Qt::LeftButton);
  EXPECT_TRUE(probe(w).members().isMember("OK9ZZZ"));

  // dispatch runs a callable the way handlers are run. A thrown value that is not a standard
  // exception is still caught, and is shown as an empty message.
  w.dispatch([] { throw 42; });  // not a standard exception: no message of its own
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"disk on fire", ""}));
}

}  // namespace
}  // namespace spotsieve
