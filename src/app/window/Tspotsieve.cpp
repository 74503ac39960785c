// The main window: its layout, start-up and the handlers of its controls.
#include "app/window/Tspotsieve.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <string>

#include "app/window/Controls.h"
#include "app/window/ProgramPicture.h"
#include "app/window/QtTimer.h"
#include "app/window/TrayIcon.h"
#include "app/window/WindowText.h"
#include "sources/SiteUrls.h"
#include "texts/VisibleControls.h"

namespace spotsieve {

namespace {

// The sites' health stands right of their titles, clear of long host names.
constexpr int kHealthLeft = 620;
// A site's reason for failing runs from its title up to the health mark.
constexpr int kReasonGap = 16;
constexpr int kReasonRight = kHealthLeft - 8;
// The notice line sits below the error and sound lines.
constexpr int kNoticeTop = 620;
const QColor kWarningColour(0xE0, 0x70, 0x00);  // orange
constexpr const char* kLogNoTray = "lista s ikonou neni k dispozici";

// The layout's font is a small 8-point sans serif. DejaVu Sans, installed
// wherever the program runs, is wider: at 10 pixels every caption of the
// layout, in each of the three languages, fits the place the layout gives it.
QFont windowFont() {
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

void setLabelFont(QLabel* label, int pixelSize, bool bold) {
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
}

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

template <std::size_t N>
QStringList itemList(const std::array<std::string_view, N>& items) {
  QStringList list;
  for (const std::string_view item : items) {
    list << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
  }
  return list;
}

QString hostText(const std::string& host) {
  return QString::fromStdString(host);
}

}  // namespace

Tspotsieve::Tspotsieve(WindowServices services) : m_services(std::move(services)) {
  buildLayout();
  m_program = std::make_unique<Program>(
      programServices(m_services.config, ProgramParts{.http = m_services.http,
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
                                                      .newHttpClient = m_services.newHttpClient}));
  const SiteHosts& hosts = m_program->hosts();
  lkolpa->setText(hostText(hosts.first));
  lhamradio->setText(hostText(hosts.second));
  pg1->setTabText(pg1->indexOf(TabSheet4), QStringLiteral("konfigurace ") + hostText(hosts.second));
  connectHandlers();
  buildTray();
  // Qt's own texts start in the layout's language, Czech.
  m_translations.use(kCzech);
  m_program->dispatch([this] { m_program->FormCreate(); });
}

Tspotsieve::~Tspotsieve() {
  // Destroying the controls may still move the focus or change a value;
  // none of that may reach the handlers of a window that is going away.
  for (auto* edit : findChildren<EditField*>()) {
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
  Timer1->onTimer = nullptr;
  Timer2->onTimer = nullptr;
}

// ---------------------------------------------------------------- layout

void Tspotsieve::buildLayout() {
  setObjectName(QStringLiteral("spotsieve"));
  setFont(windowFont());
  setWindowIcon(QIcon(QPixmap::fromImage(programPicture(64))));
  move(133, 52);
  resize(1062, 688);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);

  lradek = new Label(QStringLiteral("lradek"), client, 24, 560, QStringLiteral("lradek"));
  setLabelFont(lradek, 20, true);
  setLabelColour(lradek, QColor(255, 0, 0));
  lzvuk = new Label(QStringLiteral("lzvuk"), client, 88, 584, QStringLiteral("lzvuk"));
  setLabelFont(lzvuk, 27, true);
  setLabelColour(lzvuk, QColor(0, 128, 128));
  lsituace = new Label(QStringLiteral("lsituace"), client, 24, 528, QStringLiteral("lsituace"));
  setLabelFont(lsituace, 20, false);
  setLabelColour(lsituace, QColor(0, 255, 0));
  lpauza = new Label(QStringLiteral("lpauza"), client, 362, 528, QStringLiteral("Timer"));
  setLabelFont(lpauza, 19, false);
  // The bar's label covers the end of a long status text instead of being
  // written over it.
  lpauza->setAutoFillBackground(true);

  pg1 = new QTabWidget(client);
  pg1->setObjectName(QStringLiteral("pg1"));
  pg1->setGeometry(0, 0, 977, 521);
  buildFirstPage();
  buildSettingsPage();
  buildSitePages();
  buildAboutPage();
  pg1->setCurrentIndex(0);

  panelcasovace = new QFrame(client);
  panelcasovace->setObjectName(QStringLiteral("panelcasovace"));
  panelcasovace->setGeometry(424, 533, 553, 15);
  panelcasovace->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panelcasovace->setLineWidth(1);
  pasek = new Picture(QStringLiteral("pasek"), panelcasovace, panelcasovace->contentsRect());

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

  lupozorneni = new Label(QStringLiteral("lupozorneni"), client, 24, kNoticeTop, QString());
  setLabelFont(lupozorneni, 14, true);
  setLabelColour(lupozorneni, kWarningColour);
}

void Tspotsieve::buildFirstPage() {
  const FormValues& layout = m_services.config.layout;
  TabSheet1 = makePage(QStringLiteral("TabSheet1"), pg1, QStringLiteral("DX cluster"));
  QWidget* page = TabSheet1;
  Label2 = new Label(QStringLiteral("Label2"), page, 24, 16, QStringLiteral("Testovací call(max.9znaků)"));
  lkolpa = new Label(QStringLiteral("lkolpa"), page, 192, 8, QString());
  lhamradio = new Label(QStringLiteral("lhamradio"), page, 184, 176, QString());
  lstavkolpa = new Label(QStringLiteral("lstavkolpa"), page, kHealthLeft, 8, QString());
  lstavham = new Label(QStringLiteral("lstavham"), page, kHealthLeft, 176, QString());
  lduvodkolpa = new Label(QStringLiteral("lduvodkolpa"), page, kHealthLeft, 8, QString());
  lduvodham = new Label(QStringLiteral("lduvodham"), page, kHealthLeft, 176, QString());
  for (QLabel* reason : {static_cast<QLabel*>(lduvodkolpa), static_cast<QLabel*>(lduvodham)}) {
    setLabelColour(reason, kWarningColour);
  }
  lpocetclenu = new Label(QStringLiteral("lpocetclenu"), page, 24, 116, QString());
  for (QLabel* health : {static_cast<QLabel*>(lstavkolpa), static_cast<QLabel*>(lstavham)}) {
    QFont font = health->font();
    font.setBold(true);
    health->setFont(font);
  }
  lbkolpa = makeList(QStringLiteral("lbkolpa"), page, QRect(184, 24, 760, 137));
  edcall = new EditField(QStringLiteral("edcall"), page, 24, 32, 121, fromCp1250(layout.edcall));
  Button2 = makeButton(QStringLiteral("Button2"), page, QRect(24, 64, 121, 41),
                       QStringLiteral("Ulož testovací call"));
  lb2 = makeList(QStringLiteral("lb2"), page, QRect(184, 192, 760, 265));
  kterycluster = new RadioGroup(
      QStringLiteral("kterycluster"), page, QRect(22, 144, 121, 89), QStringLiteral("Který DX-cluster"),
      {QStringLiteral("oba"), QStringLiteral("kolpa"), QStringLiteral("ham-radio")}, layout.kterycluster);
  Button3 = makeButton(QStringLiteral("Button3"), page, QRect(22, 432, 121, 41), QStringLiteral("Konec"));
  rgjazyk = new RadioGroup(
      QStringLiteral("rgjazyk"), page, QRect(22, 256, 137, 105), QStringLiteral("Jazyk/languege/sprache"),
      {QStringLiteral("česky"), QStringLiteral("english"), QStringLiteral("deutsch")}, layout.rgjazyk);
  startovacitlacitko = makeButton(QStringLiteral("startovacitlacitko"), page, QRect(24, 376, 121, 41),
                                  QStringLiteral("Start"));
}

void Tspotsieve::buildSettingsPage() {
  const FormValues& layout = m_services.config.layout;
  TabSheet2 = makePage(QStringLiteral("TabSheet2"), pg1, QStringLiteral("Nastavení výběru"));
  QWidget* page = TabSheet2;
  Label3 = new Label(QStringLiteral("Label3"), page, 320, 38, QStringLiteral("Soubor ROZ"));
  Label4 = new Label(QStringLiteral("Label4"), page, 320, 82, QStringLiteral("Soubor wav"));
  Label6 = new Label(QStringLiteral("Label6"), page, 384, 192, QStringLiteral("5 sec."));
  Label7 = new Label(QStringLiteral("Label7"), page, 720, 192, QStringLiteral("2 minuty"));
  Label1 =
      new Label(QStringLiteral("Label1"), page, 496, 136, QStringLiteral("Čas mezi jednotlivými výběry"));
  lperioda = new Label(QStringLiteral("lperioda"), page, 512, 200, QStringLiteral("Mezera = 60 vteřin."));
  eddig = new EditField(QStringLiteral("eddig"), page, 384, 32, 345, fromPath(layout.eddig));
  edwav = new EditField(QStringLiteral("edwav"), page, 384, 80, 345, fromPath(layout.edwav));
  tb1 = new TrackBar(QStringLiteral("tb1"), page, QRect(376, 160, 361, 25), kTrackBarMinimum,
                     kTrackBarMaximum, layout.tb1);
  panelzvuk = new QGroupBox(QStringLiteral("Zdroj zvuku"), page);
  panelzvuk->setObjectName(QStringLiteral("panelzvuk"));
  panelzvuk->setGeometry(32, 24, 161, 89);
  chzvuk = new CheckBox(QStringLiteral("chzvuk"), panelzvuk, 8, 24, 97, QStringLiteral("Ze souboru"),
                        layout.chzvuk);
  chbeep =
      new CheckBox(QStringLiteral("chbeep"), panelzvuk, 8, 56, 97, QStringLiteral("Beep"), layout.chbeep);
  panelopak = new RadioGroup(
      QStringLiteral("panelopak"), page, QRect(32, 136, 161, 89), QStringLiteral("Opakování zvuku"),
      {QStringLiteral("Při každém stahování"), QStringLiteral("Jen u nových spotů")}, layout.panelopak);
  rgkolikspotu =
      new RadioGroup(QStringLiteral("rgkolikspotu"), page, QRect(32, 240, 161, 97),
                     QStringLiteral("Kolik spotů stahovat"), itemList(kSpotCountItems), layout.rgkolikspotu);
  cbdiagnostika = new CheckBox(QStringLiteral("cbdiagnostika"), page, 40, 416, 97,
                               QStringLiteral("diagnostika"), layout.cbdiagnostika);
  cbdiagnostika->setVisible(false);
  cbcekani = new CheckBox(QStringLiteral("cbcekani"), page, 40, 368, 257,
                          QStringLiteral("Zobrazit stav čekání na další stažení"), layout.cbcekani);
}

void Tspotsieve::buildSitePages() {
  const FormValues& layout = m_services.config.layout;
  KOLPA = makePage(QStringLiteral("KOLPA"), pg1, QStringLiteral("konfigurace KOLPA"));
  rgkolpa = new RadioGroup(QStringLiteral("rgkolpa"), KOLPA, QRect(40, 40, 489, 241),
                           QStringLiteral("Ve kterých spotech hledat"), itemList(kFirstSiteBandItems),
                           layout.rgkolpa, 6);
  TabSheet4 = makePage(QStringLiteral("TabSheet4"), pg1, QStringLiteral("konfigurace "));
  rgpasmo = new RadioGroup(QStringLiteral("rgpasmo"), TabSheet4, QRect(48, 40, 529, 225),
                           QStringLiteral("Ve kterých spotech hledat"), itemList(kSecondSiteBandItems),
                           layout.rgpasmo, 4);
}

void Tspotsieve::buildAboutPage() {
  TabSheet3 = makePage(QStringLiteral("TabSheet3"), pg1, QStringLiteral("O programu"));
  lpokec = new Label(QStringLiteral("lpokec"), TabSheet3, 224, 56, QStringLiteral("lpokec"));
  Image1 = new Picture(QStringLiteral("Image1"), TabSheet3, QRect(72, 32, 33, 33));
  Image1->setImage(programPicture(33));
  lnazev = new Label(QStringLiteral("lnazev"), TabSheet3, 224, 32, QStringLiteral("lnazev"));
}

void Tspotsieve::connectHandlers() {
  // Every event goes to the program core, which runs it inside its error
  // boundary, so that nothing escapes into Qt.
  const auto handler = [this](ControlEvent event) { return [this, event] { m_program->handle(event); }; };
  eddig->onChange = handler(ControlEvent::eddigChange);
  eddig->onClick = handler(ControlEvent::eddigChange);
  edwav->onChange = handler(ControlEvent::edwavChange);
  edwav->onClick = handler(ControlEvent::edvawChange);
  kterycluster->onClick = handler(ControlEvent::kteryclusterClick);
  kterycluster->onEnter = handler(ControlEvent::kteryclusterClick);
  rgkolpa->onClick = handler(ControlEvent::zmenamodu);
  rgpasmo->onClick = handler(ControlEvent::rgpasmoClick);
  rgjazyk->onClick = handler(ControlEvent::jazykmutace);
  tb1->onChange = handler(ControlEvent::zmenaperiody);
  cbcekani->onClick = handler(ControlEvent::cbcekaniClick);
  cbdiagnostika->onClick = handler(ControlEvent::cbdiagnostikaClick);
  Timer1->onTimer = handler(ControlEvent::kuk);
  Timer2->onTimer = handler(ControlEvent::casovacpasku);
  connect(Button2, &QPushButton::clicked, this, handler(ControlEvent::Button2Click));
  connect(Button3, &QPushButton::clicked, this, handler(ControlEvent::Button3Click));
  connect(startovacitlacitko, &QPushButton::clicked, this, handler(ControlEvent::startovacitlacitkoClick));
  connect(Ulonastaven1, &QAction::triggered, this, handler(ControlEvent::Ulonastaven1Click));
  connect(Nactikonfiguraci1, &QAction::triggered, this, handler(ControlEvent::Nactikonfiguraci1Click));
  connect(Weby1, &QAction::triggered, this, [this] { openSitesDialog(); });
  // Escape anywhere in the window silences the alerts of the cycle in progress.
  auto* mute = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  mute->setContext(Qt::WindowShortcut);
  connect(mute, &QShortcut::activated, this, handler(ControlEvent::muteAlerts));
}

// -------------------------------------------------------------- MainView

void Tspotsieve::setStatusText(const std::string& text) {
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
  lnazev->setText(title);
}

void Tspotsieve::setAboutText(const std::string& text) {
  lpokec->setText(fromCp1250(text));
}

void Tspotsieve::setCaption(const CaptionChange& change) {
  const QString name = QString::fromStdString(change.control);
  const QString text = fromCp1250(change.text);
  QWidget* target = findChild<QWidget*>(name);
  if (target == nullptr) {
    return;
  }
  if (const int tab = pg1->indexOf(target); tab >= 0) {
    pg1->setTabText(tab, text);
  } else if (auto* radioGroup = qobject_cast<RadioGroup*>(target)) {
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
    button->setText(text);
  }
}

void Tspotsieve::applyCaptions(const std::vector<CaptionChange>& changes) {
  for (const CaptionChange& change : changes) {
    setCaption(change);
  }
  // Qt's own dialogs and the menu item of the Sites follow the language.
  const MessageTable& messages = m_program->messages();
  m_translations.use(messages.languageIndex());
  Weby1->setText(fromCp1250(messages.text(MessageRow::kSitesMenu)));
  placeSiteProblem(SpotList::First);
  placeSiteProblem(SpotList::Second);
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
  reason->setToolTip(reason->text());
  placeSiteProblem(which);
}

void Tspotsieve::placeSiteProblem(SpotList which) {
  Label* title = which == SpotList::First ? lkolpa : lhamradio;
  Label* reason = which == SpotList::First ? lduvodkolpa : lduvodham;
  const int left = title->x() + title->width() + kReasonGap;
  reason->move(left, title->y());
  // A long reason is cut at the health mark; its tooltip holds it whole.
  reason->resize(std::max(0, std::min(reason->sizeHint().width(), kReasonRight - left)), title->height());
}

void Tspotsieve::openSitesDialog() {
  if (m_sitesDialog) {
    m_sitesDialog->raise();
    return;
  }
  m_sitesDialog = new SitesDialog(*m_program, this);
  m_sitesDialog->setAttribute(Qt::WA_DeleteOnClose);
  m_sitesDialog->open();
}

void Tspotsieve::setSiteHealth(SpotList which, const std::string& text, BgrColour colour) {
  Label* label = which == SpotList::First ? lstavkolpa : lstavham;
  setLabelColour(label, QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                               static_cast<int>((colour >> 16) & 0xFF)));
  label->setText(fromCp1250(text));
}

// ------------------------------------------------------------------- tray

void Tspotsieve::buildTray() {
  if (!m_services.trayIcon) {
    return;
  }
  if (!TrayIcon::available()) {
    m_program->diagnosticLog().WriteDiagnosticLine(kLogNoTray);
    return;
  }
  tray = new TrayIcon(this);
  tray->onShow = [this] { showFromTray(); };
  tray->onStart = [this] { m_program->handle(ControlEvent::startovacitlacitkoClick); };
  tray->onMute = [this] { m_program->handle(ControlEvent::muteAlerts); };
  // Like the close box: the program ends and nothing is saved.
  tray->onQuit = [this] { close(); };
  relabelTray();
  m_program->addCycleListener([this](const CycleReport& report) {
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
  tray->setTexts(fromCp1250(messages.text(MessageRow::kShowWindow)), startovacitlacitko->text(),
                 fromCp1250(messages.text(MessageRow::kMute)), fromCp1250(messages.text(MessageRow::kQuit)),
                 fromCp1250(messages.text(MessageRow::kNewSpots)));
}

void Tspotsieve::showFromTray() {
  showNormal();
  raise();
  activateWindow();
  if (tray != nullptr) {
    tray->clearUnseen();
  }
}

void Tspotsieve::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && tray != nullptr) {
    tray->clearUnseen();
  }
  // A minimised window goes to the tray when the user asked for it.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && tray != nullptr &&
      m_program->ownSettings().minimizeToTray) {
    QTimer::singleShot(0, this, [this] { hide(); });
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
  QImage bitmap(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  pasek->setImage(bitmap);
}

void Tspotsieve::drawCountdownRectangle(int right, int bottom, BgrColour colour) {
  QImage& bitmap = pasek->image();
  if (bitmap.isNull() || right <= 0 || bottom <= 0) {
    return;  // an empty rectangle draws nothing
  }
  QPainter painter(&bitmap);
  // Filled with the brush, outlined with a black pen one pixel wide, both
  // inside the rectangle; the bitmap clips what lies past its edges.
  const QColor fill(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF));
  painter.fillRect(QRect(0, 0, right, bottom), fill);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, right - 1, bottom - 1));
  painter.end();
  pasek->update();
}

void Tspotsieve::setListLayout(const ListLayout& layout) {
  lbkolpa->setGeometry(lbkolpa->x(), layout.firstListTop, lbkolpa->width(), layout.firstListHeight);
  lb2->setGeometry(lb2->x(), layout.secondListTop, lb2->width(), layout.secondListHeight);
  lkolpa->move(lkolpa->x(), layout.firstLabelTop);
  lhamradio->move(lhamradio->x(), layout.secondLabelTop);
  lstavkolpa->move(lstavkolpa->x(), layout.firstLabelTop);
  lstavham->move(lstavham->x(), layout.secondLabelTop);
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
  list(which)->addItem(QString::fromStdString(withVisibleControls(cp1250ToUtf8(text))));
}

// ---------------------------------------------------------- FormControls

RadioGroup* Tspotsieve::group(ItemControl control) const {
  switch (control) {
    case ItemControl::kterycluster:
      return kterycluster;
    case ItemControl::panelopak:
      return panelopak;
    case ItemControl::rgkolikspotu:
      return rgkolikspotu;
    case ItemControl::rgkolpa:
      return rgkolpa;
    case ItemControl::rgpasmo:
      return rgpasmo;
    case ItemControl::rgjazyk:
      break;
  }
  return rgjazyk;
}

CheckBox* Tspotsieve::box(CheckControl control) const {
  switch (control) {
    case CheckControl::chzvuk:
      return chzvuk;
    case CheckControl::chbeep:
      return chbeep;
    case CheckControl::cbcekani:
      return cbcekani;
    case CheckControl::cbdiagnostika:
      break;
  }
  return cbdiagnostika;
}

EditField* Tspotsieve::edit(TextControl control) const {
  switch (control) {
    case TextControl::eddig:
      return eddig;
    case TextControl::edwav:
      return edwav;
    case TextControl::edcall:
      break;
  }
  return edcall;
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
  return control == TextControl::edcall ? toCp1250(text) : toPath(text);
}

void Tspotsieve::setText(TextControl control, const std::string& text) {
  edit(control)->setText(control == TextControl::edcall ? fromCp1250(text) : fromPath(text));
}

int Tspotsieve::trackBarPosition() const {
  return tb1->position();
}

void Tspotsieve::setTrackBarPosition(int position) {
  tb1->setPosition(position);
}

}  // namespace spotsieve
