// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its layout, start-up and the handlers of its controls.
#include "app/window/Tspotsieve.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/ControlTable.h"
#include "app/WindowPlace.h"
#include "app/window/Controls.h"
#include "app/window/HitActions.h"
#include "app/window/ProgramPicture.h"
#include "app/window/QtTimer.h"
#include "app/window/TrayIcon.h"
#include "app/window/WindowText.h"
#include "sources/SiteUrls.h"
#include "texts/VisibleControls.h"

namespace spotsieve {

namespace {

// A site's reason for failing runs from its title up to the health mark.
constexpr int kReasonGap = 16;
// A reason label ends at least 8 pixels left of the health mark's left edge, kHealthLeft.
constexpr int kReasonRight = kHealthLeft - 8;
const QColor kWarningColour(0xE0, 0x70, 0x00);  // orange
// Written to the diagnostic log when a tray is asked for only where available and the desktop has
// none.
constexpr const char* kLogNoTray = "lista s ikonou neni k dispozici";

// The layout's font is a small 8-point sans serif. DejaVu Sans, installed
// wherever the program runs, is wider: at 10 pixels every caption of the
// layout, in each of the three languages, fits the place the layout gives it.
QFont windowFont() {
  // The font is set by pixel size rather than point size, so the captions' height in pixels is
  // fixed whatever the screen.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(10);
  return font;
}

// The hit lists keep their columns aligned with a fixed-pitch font.
QFont listFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  return font;
}

// Starts from the label's current font, so the family inherited from the window stays. Only the
// size and weight change.
void setLabelFont(QLabel* label, int pixelSize, bool bold) {
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
}

// QLabel draws its text with the palette's WindowText role, so that role carries the colour.
void setLabelColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QPushButton* makeButton(const QString& name, QWidget* parent, const QRect& geometry, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  return button;
}

QListWidget* makeList(const QString& name, QWidget* parent, const QRect& geometry) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(geometry);
  list->setFont(listFont());
  return list;
}

QWidget* makePage(const QString& name, QTabWidget* pages, const QString& caption) {
  auto* page = new QWidget;
  page->setObjectName(name);
  pages->addTab(page, caption);
  return page;
}

// The table's items are UTF-8 views. Passing the size explicitly means a view need not end in a
// null byte.
QStringList itemList(std::span<const std::string_view> items) {
  QStringList list;
  for (const std::string_view item : items) {
    list << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
  }
  return list;
}

QString hostText(const std::string& host) {
  return QString::fromStdString(host);
}

QString nameText(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The caption the layout starts a control with: its own where the table
// gives one, else its row's Czech text.
QString layoutCaption(const ControlRow& row) {
  // A control's own caption wins over its captionRow. With neither, the control starts with an
  // empty caption.
  if (!row.caption.empty()) {
    return nameText(row.caption);
  }
  return row.captionRow ? fromCp1250(messageText(*row.captionRow, kCzech)) : QString();
}

}  // namespace

Tspotsieve::Tspotsieve(WindowServices services) : m_services(std::move(services)) {
  // buildLayout runs first because the Program's parts refer to controls and timers it creates
  // (*Timer1, *Timer2, and this window as view and controls).
  buildLayout();
  m_program = std::make_unique<Program>(
      programServices(m_services.config, ProgramParts{.http = m_services.http,
                                                      .secondSiteHttp = m_services.secondSiteHttp,
                                                      .fileDialogs = m_services.fileDialogs,
                                                      .errorDisplay = m_services.errorDisplay,
                                                      .clock = m_services.clock,
                                                      .sound = m_services.sound,
                                                      .events = m_events,
                                                      .timer1 = *Timer1,
                                                      .timer2 = *Timer2,
                                                      .view = *this,
                                                      .controls = *this,
                                                      .endProgram = m_services.endProgram,
                                                      .notifier = m_services.notifier,
                                                      .workMode = m_services.workMode,
                                                      .newHttpClient = m_services.newHttpClient,
                                                      .newRig = m_services.newRig}));
  // The opener given in the services is used when there is one; otherwise the window's own desktop
  // opener is used.
  m_hitActions = new HitActions(
      *m_program, m_services.urlOpener != nullptr ? *m_services.urlOpener : m_desktopOpener, this);
  // Each list is attached with its own SpotList, so tuning and menus know which list a row came
  // from.
  m_hitActions->attach(lbkolpa, SpotList::First);
  m_hitActions->attach(lb2, SpotList::Second);
  const SiteHosts& hosts = m_program->hosts();
  lkolpa->setText(hostText(hosts.first));
  lhamradio->setText(hostText(hosts.second));
  // The tab of TabSheet4 is named after the second site's host.
  pg1->setTabText(pg1->indexOf(TabSheet4), QStringLiteral("konfigurace ") + hostText(hosts.second));
  // placeWindow reads the saved position from the program's settings, so it has to come after the
  // Program is made.
  placeWindow();
  // The menu item's tick shows the stored start-polling choice.
  StartPolling1->setChecked(m_program->ownSettings().startPolling);
  connectHandlers();
  // buildTray needs the program's messages and the Start button's caption, both in place by now.
  buildTray();
  // Qt's own texts start in the layout's language, Czech.
  m_translations.use(kCzech);
  // FormCreate is sent last, once handlers, tray and translations exist, so whatever the program
  // does on creation finds a complete window.
  m_program->handle(ControlEvent::FormCreate);
}

Tspotsieve::~Tspotsieve() {
  // Destroying the controls may still move the focus or change a value;
  // none of that may reach the handlers of a window that is going away.
  for (auto* edit : findChildren<EditField*>()) {
    // m_program is a member and is destroyed before the QMainWindow base deletes the child
    // controls. A callback left set here could call into a Program that no longer exists.
    edit->onChange = nullptr;
    edit->onClick = nullptr;
  }
  for (auto* box : findChildren<CheckBox*>()) {
    box->onClick = nullptr;
  }
  for (auto* bar : findChildren<TrackBar*>()) {
    bar->onChange = nullptr;
  }
  for (auto* group : findChildren<RadioGroup*>()) {
    group->onClick = nullptr;
    group->onEnter = nullptr;
  }
  // The timers are children too and could tick during destruction, so their callbacks are cleared
  // as well.
  Timer1->onTimer = nullptr;
  Timer2->onTimer = nullptr;
}

// ---------------------------------------------------------------- layout

void Tspotsieve::buildLayout() {
  setObjectName(QStringLiteral("spotsieve"));
  setFont(windowFont());
  setWindowIcon(QIcon(QPixmap::fromImage(programPicture(64))));
  // These are the layout's place and size. placeWindow may move the window later to a saved
  // position.
  move(kWindowRect.left, kWindowRect.top);
  resize(kWindowRect.width, kWindowRect.height);

  auto* client = new QWidget(this);
  client->setObjectName(nameText(kClientArea));
  setCentralWidget(client);
  // The client area is registered under its table name, so rows naming kClientArea as parent find
  // it.
  m_controls.emplace(kClientArea, client);
  // Parents come before their children in the table.
  for (const ControlRow& row : kControls) {
    // m_controls.at throws when a row's parent is not yet built, so a table out of order fails
    // here at start-up.
    m_controls.emplace(row.name, buildControl(row, m_controls.at(row.parent)));
  }
  // Every name looked up here must exist in m_controls with the right kind; named throws
  // otherwise.
  nameControls();
  nameSettingsControls();
  styleControls();
  // The first tab is shown at start.
  pg1->setCurrentIndex(0);

  // The timers exist before the Program is created in the constructor, which takes references to
  // them.
  Timer1 = new QtTimer(QStringLiteral("Timer1"), this);
  Timer2 = new QtTimer(QStringLiteral("Timer2"), this);

  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  File1 = MainMenu1->addMenu(QStringLiteral("File"));
  File1->setObjectName(QStringLiteral("File1"));
  Ulonastaven1 = File1->addAction(QStringLiteral("Ulož konfiguraci"));
  Ulonastaven1->setObjectName(QStringLiteral("Ulonastaven1"));
  Nactikonfiguraci1 = File1->addAction(QStringLiteral("Načti konfiguraci"));
  Nactikonfiguraci1->setObjectName(QStringLiteral("Nactikonfiguraci1"));
  Weby1 = File1->addAction(QStringLiteral("Weby…"));
  Weby1->setObjectName(QStringLiteral("Weby1"));
  // This caption comes from the message table in Czech. The File items above are literal text;
  // applyCaptions later renames Weby1 and this item for the language chosen.
  StartPolling1 = File1->addAction(fromCp1250(messageText(MessageRow::kStartPollingMenu, kCzech)));
  StartPolling1->setObjectName(QStringLiteral("StartPolling1"));
  StartPolling1->setCheckable(true);
}

QWidget* Tspotsieve::buildControl(const ControlRow& row, QWidget* parent) {
  const QString name = nameText(row.name);
  const QString caption = layoutCaption(row);
  const ControlRect& r = row.rect;
  const QRect rect(r.left, r.top, r.width, r.height);
  // Kinds that hold no value are built in this switch. The edit, check box, track bar and radio
  // group kinds fall through to buildValueControl.
  switch (row.kind) {
    case ControlKind::kTabs: {
      auto* tabs = new QTabWidget(parent);
      tabs->setObjectName(name);
      tabs->setGeometry(rect);
      return tabs;
    }
    case ControlKind::kPage:
      // The page becomes a tab of its parent, with its caption as the tab's text.
      return makePage(name, qobject_cast<QTabWidget*>(parent), caption);
    case ControlKind::kLabel:
      // Label is given only a position, not the row's width and height.
      return new Label(name, parent, r.left, r.top, caption);
    case ControlKind::kGroupBox: {
      auto* box = new QGroupBox(caption, parent);
      box->setObjectName(name);
      box->setGeometry(rect);
      return box;
    }
    case ControlKind::kButton:
      return makeButton(name, parent, rect, caption);
    case ControlKind::kList:
      return makeList(name, parent, rect);
    case ControlKind::kPicture:
      return new Picture(name, parent, rect);
    case ControlKind::kFrame: {
      auto* frame = new QFrame(parent);
      frame->setObjectName(name);
      frame->setGeometry(rect);
      // Gives a raised panel with a one-pixel line.
      frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
      frame->setLineWidth(1);
      return frame;
    }
    case ControlKind::kEdit:
    case ControlKind::kCheckBox:
    case ControlKind::kTrackBar:
    case ControlKind::kRadioGroup:
      break;
  }
  return buildValueControl(row, parent);
}

QWidget* Tspotsieve::buildValueControl(const ControlRow& row, QWidget* parent) {
  // The controls holding a value start with the layout's.
  const FormValues& layout = m_services.config.layout;
  const QString name = nameText(row.name);
  const QString caption = layoutCaption(row);
  const ControlRect& r = row.rect;
  const QRect rect(r.left, r.top, r.width, r.height);
  if (const auto* value = std::get_if<TextValue>(&row.value)) {
    // The member pointer picks the field in FormValues. The text of edcall is Windows-1250; the
    // other edit fields hold paths.
    const std::string& text = layout.*value->member;
    return new EditField(name, parent, r.left, r.top, r.width,
                         value->control == TextControl::edcall ? fromCp1250(text) : fromPath(text));
  }
  if (const auto* value = std::get_if<CheckValue>(&row.value)) {
    return new CheckBox(name, parent, r.left, r.top, r.width, caption, layout.*value->member);
  }
  if (const auto* value = std::get_if<PositionValue>(&row.value)) {
    return new TrackBar(name, parent, rect, kTrackBarMinimum, kTrackBarMaximum, layout.*value->member);
  }
  // Any row that is not text, check or position must hold an ItemValue; std::get throws
  // bad_variant_access otherwise.
  const auto& value = std::get<ItemValue>(row.value);
  return new RadioGroup(name, parent, rect, caption, itemList(row.items), layout.*value.member, row.columns);
}

template <class Widget>
Widget* Tspotsieve::named(std::string_view name) const {
  // A missing name throws out_of_range from at(), and a control of another kind throws
  // logic_error. Either way a table that disagrees with the code stops start-up.
  auto* widget = qobject_cast<Widget*>(m_controls.at(name));
  if (widget == nullptr) {
    throw std::logic_error("the control table has no " + std::string(name) + " of that kind");
  }
  return widget;
}

void Tspotsieve::nameControls() {
  // Each pointer field is filled once here and later used without null checks, since named throws
  // rather than return null.
  lradek = named<Label>("lradek");
  lzvuk = named<Label>("lzvuk");
  lsituace = named<Label>("lsituace");
  lpauza = named<Label>("lpauza");
  pg1 = named<QTabWidget>("pg1");
  TabSheet1 = named<QWidget>("TabSheet1");
  Label2 = named<Label>("Label2");
  lkolpa = named<Label>("lkolpa");
  lhamradio = named<Label>("lhamradio");
  lstavkolpa = named<Label>("lstavkolpa");
  lstavham = named<Label>("lstavham");
  lduvodkolpa = named<Label>("lduvodkolpa");
  lduvodham = named<Label>("lduvodham");
  lpocetclenu = named<Label>("lpocetclenu");
  lbkolpa = named<QListWidget>("lbkolpa");
  edcall = named<EditField>("edcall");
  Button2 = named<QPushButton>("Button2");
  lb2 = named<QListWidget>("lb2");
  kterycluster = named<RadioGroup>("kterycluster");
  Button3 = named<QPushButton>("Button3");
  rgjazyk = named<RadioGroup>("rgjazyk");
  startovacitlacitko = named<QPushButton>("startovacitlacitko");
  KOLPA = named<QWidget>("KOLPA");
  rgkolpa = named<RadioGroup>("rgkolpa");
  TabSheet4 = named<QWidget>("TabSheet4");
  rgpasmo = named<RadioGroup>("rgpasmo");
  TabSheet3 = named<QWidget>("TabSheet3");
  lpokec = named<Label>("lpokec");
  Image1 = named<Picture>("Image1");
  lnazev = named<Label>("lnazev");
  panelcasovace = named<QFrame>("panelcasovace");
  pasek = named<Picture>("pasek");
  lupozorneni = named<Label>("lupozorneni");
}

void Tspotsieve::nameSettingsControls() {
  TabSheet2 = named<QWidget>("TabSheet2");
  Label3 = named<Label>("Label3");
  Label4 = named<Label>("Label4");
  Label6 = named<Label>("Label6");
  Label7 = named<Label>("Label7");
  Label1 = named<Label>("Label1");
  lperioda = named<Label>("lperioda");
  eddig = named<EditField>("eddig");
  edwav = named<EditField>("edwav");
  tb1 = named<TrackBar>("tb1");
  panelzvuk = named<QGroupBox>("panelzvuk");
  chzvuk = named<CheckBox>("chzvuk");
  chbeep = named<CheckBox>("chbeep");
  panelopak = named<RadioGroup>("panelopak");
  rgkolikspotu = named<RadioGroup>("rgkolikspotu");
  cbdiagnostika = named<CheckBox>("cbdiagnostika");
  cbcekani = named<CheckBox>("cbcekani");
}

// What the table does not hold: the fonts and colours of the status lines.
void Tspotsieve::styleControls() {
  // The status lines' pixel sizes and colours are set here one by one.
  setLabelFont(lradek, 20, true);
  setLabelColour(lradek, QColor(255, 0, 0));
  setLabelFont(lzvuk, 27, true);
  setLabelColour(lzvuk, QColor(0, 128, 128));
  setLabelFont(lsituace, 20, false);
  setLabelColour(lsituace, QColor(0, 255, 0));
  setLabelFont(lpauza, 19, false);
  // The bar's label covers the end of a long status text instead of being
  // written over it.
  lpauza->setAutoFillBackground(true);
  // The static_casts give the initializer list a single element type, QLabel*.
  for (QLabel* reason : {static_cast<QLabel*>(lduvodkolpa), static_cast<QLabel*>(lduvodham)}) {
    setLabelColour(reason, kWarningColour);
  }
  // The health marks keep their size and only turn bold; setSiteHealth sets their colour later.
  for (QLabel* health : {static_cast<QLabel*>(lstavkolpa), static_cast<QLabel*>(lstavham)}) {
    QFont font = health->font();
    font.setBold(true);
    health->setFont(font);
  }
  setLabelFont(lupozorneni, 14, true);
  setLabelColour(lupozorneni, kWarningColour);
  // The diagnostics check box is built and keeps its value, but it is not shown.
  cbdiagnostika->setVisible(false);
  // Size 33 draws the picture at its grid size, a scale of 1.
  Image1->setImage(programPicture(33));
}

void Tspotsieve::connectHandlers() {
  // Every event goes to the program core, which runs it inside its error
  // boundary, so that nothing escapes into Qt.
  const auto handler = [this](ControlEvent event) { return [this, event] { m_program->handle(event); }; };
  for (const ControlRow& row : kControls) {
    // Rows with neither a click nor an enter event get no handlers.
    if (row.event || row.enterEvent) {
      connectControl(row);
    }
  }
  // Timer1's ticks become ControlEvent::kuk and Timer2's become casovacpasku.
  Timer1->onTimer = handler(ControlEvent::kuk);
  Timer2->onTimer = handler(ControlEvent::casovacpasku);
  connect(Ulonastaven1, &QAction::triggered, this, handler(ControlEvent::Ulonastaven1Click));
  connect(Nactikonfiguraci1, &QAction::triggered, this, handler(ControlEvent::Nactikonfiguraci1Click));
  connect(Weby1, &QAction::triggered, this, [this] { openSitesDialog(); });
  // The item's new checked state goes to setStartPolling directly, not through handle.
  connect(StartPolling1, &QAction::triggered, this, [this](bool on) { m_program->setStartPolling(on); });
  // Escape anywhere in the window silences the alerts of the cycle in progress.
  auto* mute = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // WindowShortcut makes Escape work while any widget of this window has focus. Another top-level
  // window, such as the Sites dialog, keeps its own Escape.
  mute->setContext(Qt::WindowShortcut);
  connect(mute, &QShortcut::activated, this, handler(ControlEvent::muteAlerts));
}

void Tspotsieve::connectControl(const ControlRow& row) {
  const auto handler = [this](std::optional<ControlEvent> event) -> Handler {
    if (!event) {
      // A row without this event gets a null Handler, which leaves the callback empty.
      return nullptr;
    }
    return [this, ev = *event] { m_program->handle(ev); };
  };
  switch (row.kind) {
    case ControlKind::kEdit:
      named<EditField>(row.name)->onChange = handler(row.event);
      named<EditField>(row.name)->onClick = handler(row.enterEvent);
      break;
    case ControlKind::kRadioGroup:
      named<RadioGroup>(row.name)->onClick = handler(row.event);
      named<RadioGroup>(row.name)->onEnter = handler(row.enterEvent);
      break;
    case ControlKind::kCheckBox:
      named<CheckBox>(row.name)->onClick = handler(row.event);
      break;
    case ControlKind::kTrackBar:
      named<TrackBar>(row.name)->onChange = handler(row.event);
      break;
    case ControlKind::kButton:
      // A button row without a click event gets no connection at all.
      if (row.event) {
        connect(named<QPushButton>(row.name), &QPushButton::clicked, this, handler(row.event));
      }
      break;
    case ControlKind::kTabs:
    case ControlKind::kPage:
    case ControlKind::kLabel:
    case ControlKind::kGroupBox:
    case ControlKind::kList:
    case ControlKind::kPicture:
    case ControlKind::kFrame:
      break;
  }
}

// -------------------------------------------------------------- MainView

void Tspotsieve::setStatusText(const std::string& text) {
  // Text from the program arrives in Windows-1250 and is converted for Qt. The setters below do
  // the same.
  lsituace->setText(fromCp1250(text));
}

void Tspotsieve::setErrorText(const std::string& text) {
  lradek->setText(fromCp1250(text));
}

void Tspotsieve::setSoundText(const std::string& text) {
  lzvuk->setText(fromCp1250(text));
}

void Tspotsieve::setPeriodText(const std::string& text) {
  lperioda->setText(fromCp1250(text));
}

void Tspotsieve::setTitle(const std::string& text) {
  const QString title = fromCp1250(text);
  setWindowTitle(title);
  // The same title goes on the window frame and on the lnazev label.
  lnazev->setText(title);
}

void Tspotsieve::setAboutText(const std::string& text) {
  lpokec->setText(fromCp1250(text));
}

void Tspotsieve::setCaption(const CaptionChange& change) {
  const QString name = QString::fromStdString(change.control);
  const QString text = fromCp1250(change.text);
  // findChild searches all descendants by object name. A name with no match changes nothing.
  QWidget* target = findChild<QWidget*>(name);
  if (target == nullptr) {
    return;
  }
  // Pages are tested first because a page is a plain QWidget whose caption is its tab's text. For
  // example, a change for "TabSheet2" renames that tab.
  if (const int tab = pg1->indexOf(target); tab >= 0) {
    pg1->setTabText(tab, text);
  } else if (auto* radioGroup = qobject_cast<RadioGroup*>(target)) {
    // An item of 0 or more renames that item. A negative item renames the group's title.
    if (change.item >= 0) {
      radioGroup->setItemText(change.item, text);
    } else {
      radioGroup->setTitle(text);
      fitGroupTitle(radioGroup);
    }
  } else if (auto* label = qobject_cast<Label*>(target)) {
    label->setText(text);
  } else if (auto* groupBox = qobject_cast<QGroupBox*>(target)) {
    groupBox->setTitle(text);
    fitGroupTitle(groupBox);
  } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    // Any other button, such as a QPushButton, takes the text directly.
    button->setText(text);
  }
}

void Tspotsieve::applyCaptions(const std::vector<CaptionChange>& changes) {
  for (const CaptionChange& change : changes) {
    setCaption(change);
  }
  // Qt's own dialogs and the menu item of the Sites follow the language.
  const MessageTable& messages = m_program->messages();
  // Switching to the language already in use does nothing (QtTranslations::use returns early).
  m_translations.use(messages.languageIndex());
  Weby1->setText(fromCp1250(messages.text(MessageRow::kSitesMenu)));
  StartPolling1->setText(fromCp1250(messages.text(MessageRow::kStartPollingMenu)));
  // The site titles may now be wider or narrower, so both reason labels are moved to follow them.
  placeSiteProblem(SpotList::First);
  placeSiteProblem(SpotList::Second);
  // relabelTray copies the Start button's caption, which setCaption has just changed.
  relabelTray();
}

void Tspotsieve::setMemberCount(const std::string& text) {
  lpocetclenu->setText(fromCp1250(text));
  // Also where the file is named.
  eddig->setToolTip(text.empty() ? QString() : eddig->text() + QStringLiteral(": ") + fromCp1250(text));
}

void Tspotsieve::setNoticeText(const std::string& text) {
  lupozorneni->setText(fromCp1250(text));
}

void Tspotsieve::setSiteProblem(SpotList which, const std::string& text) {
  Label* reason = which == SpotList::First ? lduvodkolpa : lduvodham;
  reason->setText(fromCp1250(text));
  // The tooltip keeps the whole reason, because placeSiteProblem may cut the label short.
  reason->setToolTip(reason->text());
  placeSiteProblem(which);
}

void Tspotsieve::placeSiteProblem(SpotList which) {
  Label* title = which == SpotList::First ? lkolpa : lhamradio;
  Label* reason = which == SpotList::First ? lduvodkolpa : lduvodham;
  // For example, a title at x 10 with width 60 puts the reason at x 86, at most kReasonRight − 86
  // wide. A title reaching past kReasonRight clamps the width to 0.
  const int left = title->x() + title->width() + kReasonGap;
  reason->move(left, title->y());
  // A long reason is cut at the health mark; its tooltip holds it whole.
  reason->resize(std::max(0, std::min(reason->sizeHint().width(), kReasonRight - left)), title->height());
}

void Tspotsieve::openSitesDialog() {
  if (m_sitesDialog) {
    // While the dialog is open, a second request brings it to the front instead of making another.
    m_sitesDialog->raise();
    return;
  }
  m_sitesDialog = new SitesDialog(*m_program, this);
  // The dialog is deleted on close, so each later request builds a new one with the current texts
  // and hosts.
  m_sitesDialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() shows the dialog window-modal and returns at once, unlike exec().
  m_sitesDialog->open();
}

void Tspotsieve::setSiteHealth(SpotList which, const std::string& text, BgrColour colour) {
  Label* label = which == SpotList::First ? lstavkolpa : lstavham;
  // The low byte is red, the next green and the third blue. For example, 0x0000FF gives
  // QColor(255,0,0) and 0xFF0000 gives QColor(0,0,255).
  setLabelColour(label, QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                               static_cast<int>((colour >> 16) & 0xFF)));
  label->setText(fromCp1250(text));
}

// ------------------------------------------------------------------- tray

void Tspotsieve::buildTray() {
  // With kNone the tray stays null, and every later use of tray checks for that.
  if (m_services.trayUse == TrayUse::kNone) {
    return;
  }
  // Only kWhereAvailable checks for a tray. It logs and notes the problem when there is none. Any
  // other value builds the icon even without a tray; TrayIcon then just does not show it.
  if (m_services.trayUse == TrayUse::kWhereAvailable && !TrayIcon::available()) {
    m_program->diagnosticLog().WriteDiagnosticLine(kLogNoTray);
    m_program->noteState(StateNote::kProblem, "no system tray: the program runs without its tray icon");
    return;
  }
  tray = new TrayIcon(this);
  tray->onShow = [this] { showFromTray(); };
  tray->onStart = [this] { m_program->handle(ControlEvent::startovacitlacitkoClick); };
  tray->onMute = [this] { m_program->handle(ControlEvent::muteAlerts); };
  // The program ends and nothing but the window's place is saved, also
  // while the window is in the tray.
  tray->onQuit = [this] {
    // m_quitting makes closeEvent skip the hide-to-tray branch, so close() saves the window's
    // place before the application quits.
    m_quitting = true;
    close();
    QCoreApplication::quit();
  };
  relabelTray();
  m_program->addCycleListener([this](const CycleReport& report) {
    // Hits are counted as unseen only while the window is not active. Activating it clears the
    // count in changeEvent.
    if (!isActiveWindow()) {
      tray->addUnseen(report.newHitCount());
    }
  });
}

void Tspotsieve::relabelTray() {
  if (tray == nullptr) {
    return;
  }
  const MessageTable& messages = m_program->messages();
  // The Start entry reuses the Start button's current caption instead of a message row.
  tray->setTexts(fromCp1250(messages.text(MessageRow::kShowWindow)), startovacitlacitko->text(),
                 fromCp1250(messages.text(MessageRow::kMute)), fromCp1250(messages.text(MessageRow::kQuit)),
                 fromCp1250(messages.text(MessageRow::kNewSpots)));
}

void Tspotsieve::showFromTray() {
  // showNormal also brings back a window that is minimised or hidden in the tray.
  showNormal();
  raise();
  activateWindow();
  if (tray != nullptr) {
    tray->clearUnseen();
  }
}

void Tspotsieve::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Gaining focus counts as having seen the hits.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && tray != nullptr) {
    tray->clearUnseen();
  }
  // A minimised window goes to the tray when the user asked for it.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && tray != nullptr &&
      m_program->ownSettings().minimizeToTray) {
    // The hide is queued on the event loop, so it runs after the minimise has been handled.
    QTimer::singleShot(0, this, [this] { hide(); });
  }
}

void Tspotsieve::closeEvent(QCloseEvent* event) {
  // Unless quitting through the tray, closing with a tray and minimizeToTray only hides the
  // window, and the program keeps polling.
  if (!m_quitting && tray != nullptr && m_program->ownSettings().minimizeToTray) {
    event->ignore();
    hide();
    return;
  }
  // The window's position is saved only on a real close.
  m_program->saveWindowPosition();
  QMainWindow::closeEvent(event);
}

void Tspotsieve::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // A minimised window's place is the desktop's, not the user's.
  if (m_program != nullptr && !isMinimized()) {
    m_program->keepWindowPosition(WindowPosition{.x = x(), .y = y()});
  }
}

void Tspotsieve::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // m_shown limits the launch start to the first show; showing again from the tray starts nothing.
  if (!m_shown) {
    m_shown = true;
    // After the window is drawn, as a click on Start would come.
    QTimer::singleShot(0, this, [this] { m_program->startPollingAtLaunch(); });
  }
}

void Tspotsieve::placeWindow() {
  std::vector<ScreenArea> screens;
  // Each screen's available geometry goes to restoredWindowPosition. When it returns nothing, the
  // layout's place stays.
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    screens.push_back(
        ScreenArea{.left = area.x(), .top = area.y(), .width = area.width(), .height = area.height()});
  }
  if (const auto place = restoredWindowPosition(m_program->ownSettings().position, screens)) {
    move(place->x, place->y);
  }
}

void Tspotsieve::setCountdownVisible(bool visible) {
  panelcasovace->setVisible(visible);
  lpauza->setVisible(visible);
}

int Tspotsieve::countdownWidth() const {
  return panelcasovace->width();
}

int Tspotsieve::countdownHeight() const {
  return panelcasovace->height();
}

void Tspotsieve::resizeCountdownBitmap(int width, int height) {
  // The bitmap is at least 1×1, so a zero or negative size still gives a usable image.
  QImage bitmap(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  pasek->setImage(bitmap);
}

void Tspotsieve::drawCountdownRectangle(int right, int bottom, BgrColour colour) {
  QImage& bitmap = pasek->image();
  // A null bitmap or a rectangle with no width or height draws nothing.
  if (bitmap.isNull() || right <= 0 || bottom <= 0) {
    return;  // an empty rectangle draws nothing
  }
  QPainter painter(&bitmap);
  // Filled with the brush, outlined with a black pen one pixel wide, both
  // inside the rectangle; the bitmap clips what lies past its edges.
  const QColor fill(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF));
  // For example, right 50 and bottom 10 fill pixels 0–49 by 0–9. The outline of QRect(0,0,49,9)
  // with a one-pixel pen covers the same 50×10 pixels.
  painter.fillRect(QRect(0, 0, right, bottom), fill);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, right - 1, bottom - 1));
  // Painting is ended before update(), so the repaint sees the finished bitmap.
  painter.end();
  pasek->update();
}

void Tspotsieve::setListLayout(const ListLayout& layout) {
  // Only the tops and heights change; x positions and widths keep the layout's.
  lbkolpa->setGeometry(lbkolpa->x(), layout.firstListTop, lbkolpa->width(), layout.firstListHeight);
  lb2->setGeometry(lb2->x(), layout.secondListTop, lb2->width(), layout.secondListHeight);
  lkolpa->move(lkolpa->x(), layout.firstLabelTop);
  lhamradio->move(lhamradio->x(), layout.secondLabelTop);
  lstavkolpa->move(lstavkolpa->x(), layout.firstLabelTop);
  lstavham->move(lstavham->x(), layout.secondLabelTop);
  // The reason labels follow their titles to the new tops.
  placeSiteProblem(SpotList::First);
  placeSiteProblem(SpotList::Second);
}

QListWidget* Tspotsieve::list(SpotList which) const {
  return which == SpotList::First ? lbkolpa : lb2;
}

void Tspotsieve::clearList(SpotList which) {
  list(which)->clear();
}

void Tspotsieve::addListItem(SpotList which, const std::string& text) {
  // A row is typed by third parties; its control characters are shown, not
  // passed to the list.
  auto* item = new QListWidgetItem(QString::fromStdString(withVisibleControls(cp1250ToUtf8(text))));
  // The row itself, for the hit's actions.
  item->setData(Qt::UserRole, QByteArray::fromStdString(text));
  list(which)->addItem(item);
}

// ---------------------------------------------------------- FormControls

RadioGroup* Tspotsieve::group(ItemControl control) const {
  // Each call looks the control up again by its table name; named throws if the table and the code
  // disagree.
  return named<RadioGroup>(controlRow(control).name);
}

CheckBox* Tspotsieve::box(CheckControl control) const {
  return named<CheckBox>(controlRow(control).name);
}

EditField* Tspotsieve::edit(TextControl control) const {
  return named<EditField>(controlRow(control).name);
}

int Tspotsieve::itemIndex(ItemControl control) const {
  return group(control)->itemIndex();
}

void Tspotsieve::setItemIndex(ItemControl control, int index) {
  group(control)->setItemIndex(index);
}

bool Tspotsieve::checked(CheckControl control) const {
  return box(control)->isChecked();
}

void Tspotsieve::setChecked(CheckControl control, bool checked) {
  box(control)->setChecked(checked);
}

std::string Tspotsieve::text(TextControl control) const {
  const QString text = edit(control)->text();
  // edcall is read back as Windows-1250 and every other edit field as a path, the reverse of
  // setText.
  return control == TextControl::edcall ? toCp1250(text) : toPath(text);
}

void Tspotsieve::setText(TextControl control, const std::string& text) {
  edit(control)->setText(control == TextControl::edcall ? fromCp1250(text) : fromPath(text));
}

int Tspotsieve::trackBarPosition() const {
  // tb1 is the one track bar these methods reach.
  return tb1->position();
}

void Tspotsieve::setTrackBarPosition(int position) {
  tb1->setPosition(position);
}

}  // namespace spotsieve
