// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in Czech, English and German: the message rows, the
// About texts and the title. They are written here in UTF-8 for readability
// and converted to Windows-1250 once, on first use.
#include "texts/MessageTable.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "texts/Cp1250.h"

namespace spotsieve {
namespace {

// One table entry: a row and its three texts, written in UTF-8 and converted only when the tables
// are built.
struct RowTexts {
  // Checked at compile time against the entry's position, so each entry must sit where its row
  // number puts it.
  MessageRow row;
  // Each language's text must stay under kMessageSlotBytes minus kMaxHostNameChars bytes, so at
  // most 98 bytes, or the build fails.
  std::string_view czech;
  std::string_view english;
  std::string_view german;
};

// 104 entries: the 108 rows less the 4 spare rows, which have no entry and stay empty.
constexpr int kFilledRows = 104;
// Rows #1 .. #56 come first, then the spare rows, then the later rows.
constexpr int kFirstSpareRow = rowNumber(MessageRow::kSpare57);
// The number of rows from kFirstSpareRow on that have no entry; the ordering check adds it to
// every later entry's expected row.
constexpr int kSpareRows = 4;

// Rows #57 .. #60 are spare and stay empty; rows from #61 on were added
// later and keep clear of them. Rows #5, #8 and #9 name the
// sites' hosts, which are configuration: a MessageTable appends the hosts it
// is given, so that the captions always agree with the sites that are
// fetched.
constexpr std::array<RowTexts, kFilledRows> kRows = {{
    {MessageRow::kLanguageName, "česky", "anglicky", "německy"},
    {MessageRow::kClusterPage, "DX cluster", "DX cluster", "DX-Cluster"},
    {MessageRow::kChoicePage, "Nastavení výběru", "setting choice", "Einstellung auswahl"},
    {MessageRow::kFirstSiteConfiguration, "konfigurace KOLPA", "configuration KOLPA", "Configuration KOLPA"},
    {MessageRow::kSecondSiteConfiguration, "konfigurace ", "configuration ",
     "Configuration "},  // + the second site's host
    {MessageRow::kAboutPage, "O programu", "About", "über"},
    {MessageRow::kTestCallLabel, "Testovací call(max.9znaků)", "Test call (max.9characters)",
     "Testanruf (max.9 Zeichen)"},
    {MessageRow::kFirstSiteHost, "", "", ""},   // the first site's host
    {MessageRow::kSecondSiteHost, "", "", ""},  // the second site's host
    {MessageRow::kSaveTestCall, "Ulož testovací call", "Put a test call", "Das Testcall speichern"},
    {MessageRow::kUpdate, "Aktualizace", "Actualisation", "Aktualisieren"},
    {MessageRow::kWhichCluster, "Který DX-cluster", "A DX-Cluster", "Ein DX-Cluster"},
    {MessageRow::kBothSites, "oba", "both", "beide"},
    {MessageRow::kEnd, "Konec", "Done", "Ende"},
    {MessageRow::kSoundSource, "Zdroj zvuku", "Sound source", "Schallquelle"},
    {MessageRow::kFromFile, "Ze souboru", "from File", "aus Datei"},
    {MessageRow::kBeep, "Beep", "Beep", "Beep"},
    {MessageRow::kSoundRepeat, "Opakování zvuku", "repeating sound", "sich wiederholenden Ton"},
    {MessageRow::kAtEveryDownload, "Při každém stahování", "At each download", "Bei jedem Download"},
    {MessageRow::kOnlyNewSpots, "Jen u nových spotů", "Only for new spots", "Nur für neue Spots"},
    {MessageRow::kMemberFileLabel, "Soubor ROZ", "file ROZ", "Datei-ROZ"},
    {MessageRow::kWavFileLabel, "Soubor wav", "wav file", "WAV-Datei"},
    {MessageRow::kPeriodLabel, "Čas mezi jednotlivými výběry", "The time between picks",
     "Die Zeit zwischen Picks"},
    {MessageRow::kPeriodExample, "Mezera = 20 vteřin", "Gap = 20 seconds", "Gap = 20 Sekunden"},
    {MessageRow::kTwoMinutes, "2 minuty", "2 minutes", "2 Minuten"},
    {MessageRow::kWhereToSearch, "Ve kterých spotech hledat", "Where to look for spots",
     "Wo für Flecken aussehen"},
    {MessageRow::kSpotCount, "Kolik spotů stahovat", "How many spots to download",
     "Wie viele Spots zum Download"},
    {MessageRow::kSoundCannotOpen, "Zvukový soubor nelze otevřít", "The audio file can not be opened",
     "Die Audiodatei kann nicht geöffnet werden"},
    {MessageRow::kMembersNotLoaded, "Není nahrán seznam Calls!", "Calls are not recorded list!",
     "Anrufe werden nicht aufgezeichnet Liste!"},
    {MessageRow::kAlertsPlaying, "Běží zvuková signalizace, čekej!", "Powered beep, wait!",
     "Powered Piepton, warte!"},
    {MessageRow::kFirstSiteDownloading, "Stahuji z KOLPA, čekej!", "Downloading from KOLPA, wait!",
     "Herunterladen aus KOLPA, warte!"},
    {MessageRow::kSecondSiteSearching, "Hledání ROZ z ham-radia", "Search ROZ of ham-radio",
     "Suche ROZ aus ham-radio"},
    {MessageRow::kSecondSiteDownloading, "Stahování z ham-radio, čekej!", "Downloading from ham-radio, wait!",
     "Herunterladen von ham-radio, warte!"},
    {MessageRow::kStatusNotOk, "Status spojeni NENI OK", "Status of the connection is not OK",
     "Status der Verbindung nicht in Ordnung"},
    {MessageRow::kNoFileSize, "Velikost souboru se nedá zjistit", "The file size can not detect",
     "Das Dateiformat nicht erkennen kann"},
    {MessageRow::kDownloading, "Stahujeme", "download", "Herunterziehen"},
    {MessageRow::kCannotOpen, "Není možné inicializovat WinInet", "It is impossible to initialise WinInet",
     "Es ist unmöglich, WinInet initialisieren"},
    {MessageRow::kCannotAttempt, "Nebylo možné se pokusit o spojeni",
     "It was not possible to attempt a united", "Es war nicht möglich, zu versuchen ein vereintes"},
    {MessageRow::kNoMemoryForSound, "není pamět pro zvukový soubor", "Not memori for audio files",
     "Es gibt keine Erinnerung für Audiodateien"},
    {MessageRow::kNotASoundFile, "není zvukový soubor", "is not an audio file", "ist keine Audio-Datei"},
    {MessageRow::kAllBands, "All", "All", "All"},
    {MessageRow::kOldTitle, "Spotsieve verze 2.07", "Spotsieve version 2.07", "Spotsieve Version 2.07"},
    {MessageRow::kPeriodPrefix, "Mezera = ", "gap = ", "Gap = "},
    {MessageRow::kPeriodSuffix, " vteřin", "\u00A0 seconds",
     "\u00A0 Sekunden"},  // a no-break space before the blank
    {MessageRow::kErrorCode, "Kód chyby:", "Error no:", "Herunterziehen"},
    {MessageRow::kCannotOpenUrl, "Neni možné vytvorit spojení se souborem, asi nejde internet",
     "It is not possible to create a connection with the file, it is not about internet",
     "Es ist nicht möglich, eine Verbindung mit der Datei zu erstellen, ist es nicht über Internet"},
    {MessageRow::kReadError, "Při čtení vznikla chyba", "An error occurred while reading",
     "Beim Lesen ein Fehler aufgetreten"},
    {MessageRow::kDownloaded, "Staženo", "Downloads", "Fertig"},
    {MessageRow::kFirstSiteSearching, "Hledání ROZ...", "Search ROZ...", "Suche ROZ..."},
    {MessageRow::kSecondSiteProblem, "ham-radio má problém", "ham-radio has a problem",
     "ham-radio hat ein Problem"},
    {MessageRow::kFirstSiteFailing, "Zpracovani kolpa se nedari", "Zpracovani kolpa se nedari",
     "Zpracovani kolpa se nedari"},
    {MessageRow::kRetryEverySecond, "zkus to znova každou vteřinu", "zkus to znova každou vteřinu",
     "zkus to znova každou vteřinu"},
    {MessageRow::kFirstSiteListing, "Zpracování dat KOLPA", "Zpracování dat KOLPA", "Zpracování dat KOLPA"},
    {MessageRow::kSecondSiteWorking, "Zpracování HAM radio", "Zpracování HAM radio", "Zpracování HAM radio"},
    {MessageRow::kPauseState, "Stav pauzy", "Stav pauzy", "Stav pauzy"},
    {MessageRow::kTimer, "Timer", "Timer", "Timer"},
    {MessageRow::kSiteNotReachable, "nedostupný", "not reachable", "nicht erreichbar"},
    {MessageRow::kSiteUnreadable, "nečitelná stránka", "page unreadable", "Seite unlesbar"},
    {MessageRow::kNewSpotsTitle, "Nové spoty členů", "New spots of members", "Neue Spots von Mitgliedern"},
    {MessageRow::kShowWindow, "Zobrazit okno", "Show the window", "Fenster anzeigen"},
    {MessageRow::kQuit, "Ukončit", "Quit", "Beenden"},
    {MessageRow::kNewSpots, "nových spotů", "new spots", "neue Spots"},
    {MessageRow::kPathNotStorable, "Cestu %s nelze uložit (konec řádku)",
     "The path %s cannot be saved (a line break)", "Pfad %s nicht speicherbar (Zeilenumbruch)"},
    {MessageRow::kSettingsUnreadable, "Soubor nastavení %s nelze číst (%s), nebude přepsán",
     "Settings file %s cannot be read (%s); it will not be overwritten",
     "Einstellungsdatei %s nicht lesbar (%s), wird nicht überschrieben"},
    {MessageRow::kSoundCut, "Zvuk je delší než 60 s, hraje se jen začátek",
     "The sound is longer than 60 s; only its start plays",
     "Der Ton ist länger als 60 s; nur der Anfang spielt"},
    {MessageRow::kMute, "Ztlumit", "Mute", "Stumm"},
    {MessageRow::kMemberFileTitle, "Vyberte soubor členů klubu ROZ", "Choose the member file of the ROZ club",
     "Mitgliederdatei des ROZ-Clubs wählen"},
    {MessageRow::kWavFileTitle, "Vyberte zvukový soubor WAV", "Choose the WAV sound file",
     "WAV-Tondatei wählen"},
    {MessageRow::kSaveConfigTitle, "Uložit konfiguraci", "Save the configuration", "Konfiguration speichern"},
    {MessageRow::kLoadConfigTitle, "Načíst konfiguraci", "Load a configuration", "Konfiguration laden"},
    {MessageRow::kMemberCount, "Členů: %s", "Members: %s", "Mitglieder: %s"},
    {MessageRow::kNoMembersRead, "%s: 0 členů, značka se čeká ve 2. poli (1;OK1ABC;jméno)",
     "%s: 0 members; the callsign is expected in the second field (1;OK1ABC;name)",
     "%s: 0 Mitglieder; das Rufzeichen gehört ins zweite Feld (1;OK1ABC;Name)"},
    {MessageRow::kMembersNotLoadedHint,
     "%s nelze načíst: klikněte na „Soubor ROZ“ na kartě „Nastavení výběru“",
     "%s cannot be loaded: click \"file ROZ\" on the tab \"setting choice\"",
     "%s nicht ladbar: auf „Datei-ROZ“ im Reiter „Einstellung auswahl“ klicken"},
    {MessageRow::kSiteNotConfigured, "web není nastaven: menu File > Weby…",
     "site not configured: menu File > Sites…", "Seite nicht eingerichtet: Menü File > Seiten…"},
    {MessageRow::kHostNotFound, "server nenalezen", "host not found", "Host nicht gefunden"},
    {MessageRow::kConnectionRefused, "spojení odmítnuto", "connection refused", "Verbindung abgelehnt"},
    {MessageRow::kTimedOut, "server neodpovídá (čas vypršel)", "no answer (timed out)",
     "keine Antwort (Zeitüberschreitung)"},
    {MessageRow::kHttpStatus, "server odpověděl HTTP %s", "the server answered HTTP %s",
     "Server antwortete HTTP %s"},
    {MessageRow::kDownloadBroken, "stahování přerušeno", "download broken off", "Download abgebrochen"},
    {MessageRow::kCannotConnect, "nelze se spojit", "cannot connect", "keine Verbindung"},
    {MessageRow::kNoSpotLines, "stránka nemá řádky spotů", "the page has no spot lines",
     "Seite ohne Spotzeilen"},
    {MessageRow::kNoSpotTable, "stránka nemá tabulku spotů", "the page has no spot table",
     "Seite ohne Spottabelle"},
    {MessageRow::kLastGood, "naposledy v pořádku %s", "last good %s", "zuletzt in Ordnung %s"},
    {MessageRow::kSitesMenu, "Weby…", "Sites…", "Seiten…"},
    {MessageRow::kSitesTitle, "Weby DX-clusteru", "DX-cluster sites", "DX-Cluster-Seiten"},
    {MessageRow::kFirstSiteLabel, "První web (KOLPA)", "First site (KOLPA)", "Erste Seite (KOLPA)"},
    {MessageRow::kSecondSiteLabel, "Druhý web (ham-radio)", "Second site (ham-radio)",
     "Zweite Seite (ham-radio)"},
    {MessageRow::kSecondStartLabel, "Druhý web, než se zvolí pásmo", "Second site until a band is chosen",
     "Zweite Seite bis zur Bandwahl"},
    {MessageRow::kTestButton, "Test", "Test", "Test"},
    {MessageRow::kTesting, "zkouším…", "testing…", "teste…"},
    {MessageRow::kSpotLinesFound, "v pořádku: %s řádků spotů", "OK: %s spot lines", "OK: %s Spotzeilen"},
    {MessageRow::kTableRowsFound, "v pořádku: %s řádků tabulky", "OK: %s table rows",
     "OK: %s Tabellenzeilen"},
    {MessageRow::kNotAHost, "není název serveru (host nebo host:port)", "not a host name (host or host:port)",
     "kein Hostname (Host oder Host:Port)"},
    {MessageRow::kSoundTooLarge, "zvukový soubor je větší než 256 MiB",
     "the sound file is larger than 256 MiB", "die Tondatei ist größer als 256 MiB"},
    {MessageRow::kConfigTooLarge, "Konfigurační soubor %s je větší než 1 MiB; nenačten",
     "The configuration file %s is larger than 1 MiB; not loaded",
     "Konfigurationsdatei %s ist größer als 1 MiB; nicht geladen"},
    {MessageRow::kMoreSpots, "+%s dalších", "+%s more", "+%s weitere"},
    {MessageRow::kStartPollingMenu, "Spustit sledování po startu", "Start polling at launch",
     "Abfrage beim Start beginnen"},
    {MessageRow::kTuneMenu, "Naladit", "Tune", "Abstimmen"},
    {MessageRow::kCopyCallMenu, "Kopírovat značku", "Copy callsign", "Rufzeichen kopieren"},
    {MessageRow::kCopyRowMenu, "Kopírovat řádek", "Copy row", "Zeile kopieren"},
    {MessageRow::kLookUpCallMenu, "Vyhledat značku", "Look up callsign", "Rufzeichen nachschlagen"},
    {MessageRow::kRigNotEnabled, "Radiostanice není zapnuta: nastavte enabled=1 v [Rig] souboru %s",
     "Radio is not enabled: set enabled=1 in [Rig] of %s",
     "Funkgerät nicht aktiviert: enabled=1 in [Rig] von %s setzen"},
    {MessageRow::kTuned, "Naladěno na %s", "Tuned to %s", "Abgestimmt auf %s"},
    {MessageRow::kTuneFailed, "Radiostanici nelze naladit: %s", "Cannot tune the radio: %s",
     "Funkgerät nicht abstimmbar: %s"},
}};

// The author's signature closes the About texts. The German text, unlike the
// other two, has no leading space on that line.
constexpr std::string_view kAboutCzech =
    "Program pro asynchronní výběr spotů členů klubu dig.\n"
    "\n"
    "Nahrává se databáze členů klubu ROZ a z DX-clusteru se vyfiltrují\n"
    "spoty pouze těchto členů.\n"
    "Vyfiltrované spoty mohou být doprovázeny zvukovou signalizací\n"
    "nahraným souborem wav. Zvuk se opakuje tolikrát, kolik se zobrazilo spotů\n"
    "Pokud nejsou spoty, nebude slyšet nic\n"
    "\n"
    " Autor programu Spotsieve\n"
    "\n"
    "\n";

constexpr std::string_view kAboutEnglish =
    "Program selection for asynchronous digital sports club members. \n"
    "\n"
    "Loading databases club members ROZ and DX-Cluster is filtered \n"
    "spots only those members. \n"
    "Filtered spots may be accompanied by a sound signal \n"
    "recorded wav file. The sound is repeated as many times as display spots \n"
    "If there are spots will not hear anything \n"
    "\n"
    " Autor programu Spotsieve\n"
    "\n"
    "\n"
    " ";

constexpr std::string_view kAboutGerman =
    "Programmauswahl für asynchrone digitale Sportvereinsmitglieder. \n"
    " n Loading Datenbanken Vereinsmitglieder ROZ und DX-Cluster wird \n"
    " gefiltert Spots nur diejenigen Mitglieder. \n"
    "Gefiltert Flecken können durch ein Tonsignal \n"
    " begleitet werden aufgezeichnete WAV-Datei.\n"
    " Der Ton wird so oft wiederholt, als Anzeigeflecken \n"
    "Wenn es Flecken nichts hören \n"
    "\n"
    "Autor: Spotsieve\n"
    "\n"
    "\n";

// Only the Czech title is filled; the caption is built from it once at start.
constexpr std::array<std::string_view, kLanguageCount> kTitles = {"Spotsieve verze ", "", ""};

// A UTF-8 text is never shorter than its Windows-1250 form, so these checks
// at compile time already keep every slot within its width, a host name of
// the longest accepted length included.
constexpr bool rowsFitTheirSlots() {
  // Each text is checked as if a host of the longest accepted length were appended, though only
  // row #5 takes one; this keeps the bound the same for every row.
  const std::size_t longestHost = kMaxHostNameChars;
  for (int i = 0; i < kFilledRows; ++i) {
    const RowTexts& r = kRows[static_cast<std::size_t>(i)];
    // Maps an entry's index to the row it must hold, e.g. index 55 gives row 56, and index 56
    // skips the four spares and gives row 61, so index 103 gives row 108.
    const int expectedRow = i + 1 < kFirstSpareRow ? i + 1 : i + 1 + kSpareRows;
    // Fails the build if an entry is out of order, repeats a row or names a row past the table's
    // end.
    if (rowNumber(r.row) != expectedRow || rowNumber(r.row) > kMessageRows) {
      return false;
    }
    for (const std::string_view text : {r.czech, r.english, r.german}) {
      // With the 100-byte host, a text may be at most 98 bytes: 98 + 100 = 198, which leaves the
      // slot's last byte for the NUL.
      if (text.size() + longestHost >= kMessageSlotBytes) {
        return false;
      }
    }
  }
  // Reached only when every entry is in its place and every text fits.
  return true;
}
// Because rowsFitTheirSlots is constexpr, a misplaced or overlong entry stops compilation instead
// of surfacing at run time.
static_assert(rowsFitTheirSlots(), "a message row is out of order or too long for its slot");
// Together with the ordering check, this proves that every row but the four spares has an entry.
static_assert(rowNumber(kRows.back().row) == kMessageRows, "the last row filled is the table's last row");
// Strictly less than the slot leaves room for a terminating NUL in each About text.
static_assert(kAboutCzech.size() < kAboutSlotBytes && kAboutEnglish.size() < kAboutSlotBytes &&
              kAboutGerman.size() < kAboutSlotBytes);

// The converted Windows-1250 form of all constant texts. It is built once and then only read.
struct Texts {
  // Indexed [row number - 1][language]. Rows without an entry, #57 .. #60, stay
  // default-constructed and thus empty.
  std::array<std::array<std::string, kLanguageCount>, kMessageRows> messages;
  // One About text per language, in kLanguageCount order: Czech, English, German.
  std::array<std::string, kLanguageCount> about;
  // Follows kTitles, so the English and German titles come out empty.
  std::array<std::string, kLanguageCount> title;
};

// Fills each row's slot from its entry's row number rather than its position, so the spare slots
// need no entry.
Texts buildTexts() {
  Texts t;
  for (const RowTexts& r : kRows) {
    auto& slots = t.messages[static_cast<std::size_t>(rowNumber(r.row) - 1)];
    // The three languages are written in the same order as Language's values, so a language index
    // selects the matching text.
    slots = {utf8ToCp1250(r.czech), utf8ToCp1250(r.english), utf8ToCp1250(r.german)};
  }
  t.about = {utf8ToCp1250(kAboutCzech), utf8ToCp1250(kAboutEnglish), utf8ToCp1250(kAboutGerman)};
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    t.title[language] = utf8ToCp1250(kTitles[language]);
  }
  return t;
}

// A function-local static is built on the first call, including the first one made by a
// MessageTable constructor, and C++ makes that first build happen once even across threads. The
// references handed out stay valid until the program ends.
const Texts& texts() {
  static const Texts built = buildTexts();
  return built;
}

// Accepts 0, 1 and 2 only; any other index makes the lookups below return the empty text.
bool validLanguage(int languageIndex) {
  return languageIndex >= 0 && languageIndex < kLanguageCount;
}

// A static empty string, so a failed lookup can still return a reference that stays valid.
const std::string& noText() {
  static const std::string none;
  return none;
}

}  // namespace

// Rows from messageRow(number) can lie outside 1 .. 108, e.g. messageRow(0) or messageRow(109);
// those rows, like bad languages, yield the empty string rather than an out-of-bounds read.
const std::string& messageText(MessageRow row, int languageIndex) {
  const int number = rowNumber(row);
  if (number < 1 || number > kMessageRows || !validLanguage(languageIndex)) {
    return noText();
  }
  // Gives the constant text only. Rows #5, #8 and #9 here lack the hosts that MessageTable::text
  // adds.
  return texts().messages[static_cast<std::size_t>(number - 1)][static_cast<std::size_t>(languageIndex)];
}

// Returns one of the three built About texts, or the empty text for an index outside 0 .. 2.
const std::string& aboutText(int languageIndex) {
  return validLanguage(languageIndex) ? texts().about[static_cast<std::size_t>(languageIndex)] : noText();
}

// Fills the host rows for all three languages at once, so a later setLanguageIndex needs no new
// call. Each call replaces all of them.
void MessageTable::setSiteHosts(const std::string& firstHost, const std::string& secondHost) {
  // substr counts bytes, so at most kMaxHostNameChars bytes of UTF-8 are kept. A multi-byte
  // character cut at that limit is malformed UTF-8, which the conversion turns into '?'.
  const std::string first = utf8ToCp1250(firstHost.substr(0, kMaxHostNameChars));
  const std::string second = utf8ToCp1250(secondHost.substr(0, kMaxHostNameChars));
  for (int language = 0; language < kLanguageCount; ++language) {
    const auto l = static_cast<std::size_t>(language);
    // The constant prefix of row #5 plus the second host. For example, English "configuration " is
    // 14 bytes, so a 12-byte host gives a 26-byte caption.
    m_hostRows[0][l] = messageText(MessageRow::kSecondSiteConfiguration, language) + second;
    // Rows #8 and #9 are the bare hosts, with no prefix, and are the same in every language.
    m_hostRows[1][l] = first;
    m_hostRows[2][l] = second;
  }
}

// Converts first and substitutes after, so the values are taken as UTF-8 and the result is wholly
// UTF-8.
std::string filledIn(const std::string& cp1250Row, std::initializer_list<std::string> values) {
  std::string text = cp1250ToUtf8(cp1250Row);
  std::size_t from = 0;
  for (const std::string& value : values) {
    // Searching from the end of the last inserted value keeps a "%s" inside a value from being
    // replaced in turn.
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) {
      // With fewer placeholders than values, the extra values are dropped. With fewer values than
      // placeholders, the remaining "%s" are left as they are.
      break;
    }
    text.replace(at, 2, value);
    // For example, row #68 in English with {"a.ini", "denied"} gives "Settings file a.ini cannot
    // be read (denied); it will not be overwritten".
    from = at + value.size();
  }
  return text;
}

// Serves the three host rows from this object's m_hostRows and every other row from the constant
// tables.
const std::string& MessageTable::text(MessageRow row) const {
  // The range check guards the m_hostRows index. An invalid language falls through to messageText,
  // which returns the empty text.
  if (m_languageIndex >= 0 && m_languageIndex < kLanguageCount) {
    const auto l = static_cast<std::size_t>(m_languageIndex);
    switch (row) {
      case MessageRow::kSecondSiteConfiguration:
        return m_hostRows[0][l];
      case MessageRow::kFirstSiteHost:
        return m_hostRows[1][l];
      case MessageRow::kSecondSiteHost:
        return m_hostRows[2][l];
      default:
        break;
    }
  }
  return messageText(row, m_languageIndex);
}

// Only index 0 gives a non-empty title, because kTitles fills only the Czech slot.
const std::string& titleText(int languageIndex) {
  return validLanguage(languageIndex) ? texts().title[static_cast<std::size_t>(languageIndex)] : noText();
}

}  // namespace spotsieve
