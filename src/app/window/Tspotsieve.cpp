// The main window: its layout, start-up and the handlers of its controls.
#include "app/window/Tspotsieve.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <exception>
#include <string>

#include "app/window/Controls.h"
#include "app/window/ProgramPicture.h"
#include "app/window/QtTimer.h"
#include "app/window/WindowText.h"
#include "base/ErrorDisplay.h"
#include "base/FileDialogs.h"
#include "sources/SiteHosts.h"

namespace spotsieve {

namespace {

// Row numbers of the message table used here.
constexpr int kMembersNotLoaded = 29;
constexpr int kPeriodPrefix = 43;
constexpr int kPeriodSuffix = 44;

constexpr int kPeriodStep = 5000;  // milliseconds per track bar position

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

QString hostText(std::string_view host) {
  return QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size()));
}

}  // namespace

Tspotsieve::Tspotsieve(WindowServices services)
    : m_services(std::move(services)),
      m_log(m_services.clock, *this, m_services.diagnosticLogPath),
      m_fetcher(m_services.http, m_pageBuffer, m_log, m_messages, *this),
      m_firstSite(m_fetcher, m_pageBuffer, m_members, m_log, m_messages, *this),
      m_secondSite(m_fetcher, m_pageBuffer, m_members, m_messages, *this) {
  buildLayout();
  connectHandlers();
  dispatch([this] { FormCreate(); });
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
}

void Tspotsieve::dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    m_services.errorDisplay.showError(error.what());
  } catch (...) {
    // Anything that is not a standard exception carries no message.
    m_services.errorDisplay.showError(std::string());
  }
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
}

void Tspotsieve::buildFirstPage() {
  TabSheet1 = makePage(QStringLiteral("TabSheet1"), pg1, QStringLiteral("DX cluster"));
  QWidget* page = TabSheet1;
  Label2 = new Label(QStringLiteral("Label2"), page, 24, 16, QStringLiteral("Testovací call(max.9znaků)"));
  lkolpa = new Label(QStringLiteral("lkolpa"), page, 192, 8, hostText(kFirstSiteHost));
  lhamradio = new Label(QStringLiteral("lhamradio"), page, 184, 176, hostText(kSecondSiteHost));
  lbkolpa = makeList(QStringLiteral("lbkolpa"), page, QRect(184, 24, 760, 137));
  edcall = new EditField(QStringLiteral("edcall"), page, 24, 32, 121, QStringLiteral("OK9ZZZ"));
  Button2 = makeButton(QStringLiteral("Button2"), page, QRect(24, 64, 121, 41),
                       QStringLiteral("Ulož testovací call"));
  lb2 = makeList(QStringLiteral("lb2"), page, QRect(184, 192, 760, 265));
  kterycluster = new RadioGroup(
      QStringLiteral("kterycluster"), page, QRect(22, 144, 121, 89), QStringLiteral("Který DX-cluster"),
      {QStringLiteral("oba"), QStringLiteral("kolpa"), QStringLiteral("ham-radio")}, 0);
  Button3 = makeButton(QStringLiteral("Button3"), page, QRect(22, 432, 121, 41), QStringLiteral("Konec"));
  rgjazyk = new RadioGroup(
      QStringLiteral("rgjazyk"), page, QRect(22, 256, 137, 105), QStringLiteral("Jazyk/languege/sprache"),
      {QStringLiteral("česky"), QStringLiteral("english"), QStringLiteral("deutsch")}, 0);
  startovacitlacitko = makeButton(QStringLiteral("startovacitlacitko"), page, QRect(24, 376, 121, 41),
                                  QStringLiteral("Start"));
}

void Tspotsieve::buildSettingsPage() {
  TabSheet2 = makePage(QStringLiteral("TabSheet2"), pg1, QStringLiteral("Nastavení výběru"));
  QWidget* page = TabSheet2;
  Label3 = new Label(QStringLiteral("Label3"), page, 320, 38, QStringLiteral("Soubor ROZ"));
  Label4 = new Label(QStringLiteral("Label4"), page, 320, 82, QStringLiteral("Soubor wav"));
  Label6 = new Label(QStringLiteral("Label6"), page, 384, 192, QStringLiteral("5 sec."));
  Label7 = new Label(QStringLiteral("Label7"), page, 720, 192, QStringLiteral("2 minuty"));
  Label1 =
      new Label(QStringLiteral("Label1"), page, 496, 136, QStringLiteral("Čas mezi jednotlivými výběry"));
  lperioda = new Label(QStringLiteral("lperioda"), page, 512, 200, QStringLiteral("Mezera = 60 vteřin."));
  eddig = new EditField(QStringLiteral("eddig"), page, 384, 32, 345, QStringLiteral("./dig.dip"));
  edwav = new EditField(QStringLiteral("edwav"), page, 384, 80, 345, QStringLiteral("./zvuk.wav"));
  tb1 = new TrackBar(QStringLiteral("tb1"), page, QRect(376, 160, 361, 25), 1, 24, 15);
  panelzvuk = new QGroupBox(QStringLiteral("Zdroj zvuku"), page);
  panelzvuk->setObjectName(QStringLiteral("panelzvuk"));
  panelzvuk->setGeometry(32, 24, 161, 89);
  chzvuk = new CheckBox(QStringLiteral("chzvuk"), panelzvuk, 8, 24, 97, QStringLiteral("Ze souboru"), false);
  chbeep = new CheckBox(QStringLiteral("chbeep"), panelzvuk, 8, 56, 97, QStringLiteral("Beep"), false);
  panelopak = new RadioGroup(
      QStringLiteral("panelopak"), page, QRect(32, 136, 161, 89), QStringLiteral("Opakování zvuku"),
      {QStringLiteral("Při každém stahování"), QStringLiteral("Jen u nových spotů")}, 1);
  rgkolikspotu = new RadioGroup(QStringLiteral("rgkolikspotu"), page, QRect(32, 240, 161, 97),
                                QStringLiteral("Kolik spotů stahovat"), itemList(kSpotCountItems), 1);
  cbdiagnostika =
      new CheckBox(QStringLiteral("cbdiagnostika"), page, 40, 416, 97, QStringLiteral("diagnostika"), false);
  cbdiagnostika->setVisible(false);
  cbcekani = new CheckBox(QStringLiteral("cbcekani"), page, 40, 368, 257,
                          QStringLiteral("Zobrazit stav čekání na další stažení"), true);
}

void Tspotsieve::buildSitePages() {
  KOLPA = makePage(QStringLiteral("KOLPA"), pg1, QStringLiteral("konfigurace KOLPA"));
  rgkolpa = new RadioGroup(QStringLiteral("rgkolpa"), KOLPA, QRect(40, 40, 489, 241),
                           QStringLiteral("Ve kterých spotech hledat"), itemList(kFirstSiteBandItems), 0, 6);
  TabSheet4 =
      makePage(QStringLiteral("TabSheet4"), pg1, QStringLiteral("konfigurace ") + hostText(kSecondSiteHost));
  rgpasmo = new RadioGroup(QStringLiteral("rgpasmo"), TabSheet4, QRect(48, 40, 529, 225),
                           QStringLiteral("Ve kterých spotech hledat"), itemList(kSecondSiteBandItems), 0, 4);
}

void Tspotsieve::buildAboutPage() {
  TabSheet3 = makePage(QStringLiteral("TabSheet3"), pg1, QStringLiteral("O programu"));
  lpokec = new Label(QStringLiteral("lpokec"), TabSheet3, 224, 56, QStringLiteral("lpokec"));
  Image1 = new Picture(QStringLiteral("Image1"), TabSheet3, QRect(72, 32, 33, 33));
  Image1->setImage(programPicture(33));
  lnazev = new Label(QStringLiteral("lnazev"), TabSheet3, 224, 32, QStringLiteral("lnazev"));
}

void Tspotsieve::connectHandlers() {
  // Every handler runs through dispatch, so that nothing escapes into Qt.
  const auto handler = [this](void (Tspotsieve::*method)()) {
    return [this, method] { dispatch([this, method] { (this->*method)(); }); };
  };
  eddig->onChange = handler(&Tspotsieve::eddigChange);
  eddig->onClick = handler(&Tspotsieve::eddigChange);
  kterycluster->onClick = handler(&Tspotsieve::kteryclusterClick);
  kterycluster->onEnter = handler(&Tspotsieve::kteryclusterClick);
  rgkolpa->onClick = handler(&Tspotsieve::zmenamodu);
  rgpasmo->onClick = handler(&Tspotsieve::rgpasmoClick);
  tb1->onChange = handler(&Tspotsieve::zmenaperiody);
  cbdiagnostika->onClick = [this] { dispatch([this] { m_log.setEnabled(cbdiagnostika->isChecked()); }); };
  connect(Button2, &QPushButton::clicked, this, handler(&Tspotsieve::Button2Click));
  connect(Button3, &QPushButton::clicked, this, handler(&Tspotsieve::Button3Click));
  connect(startovacitlacitko, &QPushButton::clicked, this, handler(&Tspotsieve::startovacitlacitkoClick));
}

// -------------------------------------------------------------- handlers

void Tspotsieve::FormCreate() {
  Timer1->setInterval(0);
  Timer2->setInterval(0);

  PollingStarted = false;
  m_messages.setLanguageIndex(kCzech);
  m_secondSite.resetRemembered();
  m_firstSite.setLastSpotTime(-1);
  MembersLoaded = false;

  const QString title = fromCp1250(m_messages.title() + kVersionText);
  setWindowTitle(title);
  lnazev->setText(title);

  m_pageBuffer.clear();
  RefreshPeriod = tb1->position() * kPeriodStep;
  // The layout's period text names a period the track bar does not have;
  // the label tells the real one from the start.
  showPeriod();
  lbkolpa->clear();
  lb2->clear();
  lpokec->setText(fromCp1250(m_messages.about()));
  lradek->setText(QString());
  lsituace->setText(QString());
  lzvuk->setText(QString());

  loadMembers();

  BarHeight = panelcasovace->height();
  BarWidth = panelcasovace->width();
  panelcasovace->hide();
  lpauza->hide();
}

void Tspotsieve::eddigChange() {
  if (m_choosingMemberFile) {
    return;
  }
  m_choosingMemberFile = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{m_choosingMemberFile};

  lradek->setText(QString());
  const std::optional<std::string> chosen =
      m_services.fileDialogs.openFile(toPath(eddig->text()), std::string());
  if (chosen) {
    eddig->setText(fromPath(*chosen));
  }
  m_secondSite.resetRemembered();
  loadMembers();
}

void Tspotsieve::loadMembers() {
  // The table keeps its own last member index; a failed load leaves table
  // and index as they were, so a later test call lands in its own slot.
  if (LoadMemberFile(toPath(eddig->text()), m_members) != 0) {
    MembersLoaded = true;
    return;
  }
  lradek->setText(fromCp1250(m_messages.text(kMembersNotLoaded)));
  Timer1->setInterval(0);
  MembersLoaded = false;
}

void Tspotsieve::Button2Click() {
  m_firstSite.setLastSpotTime(-1);
  m_secondSite.setLastSpotTime(-1);
  m_members.storeTestCall(toCp1250(edcall->text()));
}

void Tspotsieve::Button3Click() {
  m_log.WriteDiagnosticLine("ukonceno tlacitkem Konec");
  if (m_services.endProgram) {
    m_services.endProgram(0);
  }
}

void Tspotsieve::kteryclusterClick() {
  const ListLayout layout = kteryclusterLayout(kterycluster->itemIndex());
  lbkolpa->setGeometry(lbkolpa->x(), layout.firstListTop, lbkolpa->width(), layout.firstListHeight);
  lb2->setGeometry(lb2->x(), layout.secondListTop, lb2->width(), layout.secondListHeight);
  lkolpa->move(lkolpa->x(), layout.firstLabelTop);
  lhamradio->move(lhamradio->x(), layout.secondLabelTop);
}

void Tspotsieve::zmenamodu() {
  m_siteUrls.zmenamodu(rgkolpa->itemIndex());
}

void Tspotsieve::rgpasmoClick() {
  m_siteUrls.rgpasmoClick(rgpasmo->itemIndex(), rgkolikspotu->itemIndex());
}

void Tspotsieve::startovacitlacitkoClick() {
  m_secondSite.resetRemembered();
  if (!MembersLoaded) {
    return;
  }
  startPolling();
}

void Tspotsieve::startPolling() {}

void Tspotsieve::zmenaperiody() {
  RefreshPeriod = tb1->position() * kPeriodStep;
  showPeriod();
}

void Tspotsieve::showPeriod() {
  lperioda->setText(fromCp1250(m_messages.text(kPeriodPrefix) + std::to_string(RefreshPeriod / 1000) +
                               m_messages.text(kPeriodSuffix)));
}

// -------------------------------------------------------------- MainView

void Tspotsieve::setStatusText(const std::string& text) {
  lsituace->setText(fromCp1250(text));
}

void Tspotsieve::setErrorText(const std::string& text) {
  lradek->setText(fromCp1250(text));
}

void Tspotsieve::setCountdownVisible(bool visible) {
  panelcasovace->setVisible(visible);
  lpauza->setVisible(visible);
}

void Tspotsieve::repaint() {
  QWidget::repaint();
}

QListWidget* Tspotsieve::list(SpotList which) const {
  return which == SpotList::First ? lbkolpa : lb2;
}

void Tspotsieve::clearList(SpotList which) {
  list(which)->clear();
}

void Tspotsieve::addListItem(SpotList which, const std::string& text) {
  list(which)->addItem(fromCp1250(text));
}

}  // namespace spotsieve
