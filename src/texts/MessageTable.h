// SPDX-License-Identifier: GPL-3.0-or-later
// The three-language message table, the About texts and the title.
// Texts are held as Windows-1250 bytes, the code page the program writes to
// its files; the window converts them to Unicode for display.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "texts/Version.h"

namespace spotsieve {

inline constexpr int kMessageRows = 108;               // rows #1 .. #108
inline constexpr int kLanguageCount = 3;               // 0 Czech, 1 English, 2 German
inline constexpr std::size_t kMessageSlotBytes = 199;  // 198 bytes of text + NUL
inline constexpr std::size_t kAboutSlotBytes = 999;
inline constexpr std::size_t kTitleSlotBytes = 40;
// The longest site host name the host rows (#5, #8, #9) take.
inline constexpr std::size_t kMaxHostNameChars = 100;

enum Language : int { kCzech = 0, kEnglish = 1, kGerman = 2 };

// Every row of the table, named for what it says; the value is the row's
// number (#k), which the tests and the texts' order rely on.
enum class MessageRow : int {
  kLanguageName = 1,             // the language's own name, "česky"
  kClusterPage = 2,              // "DX cluster", the first page
  kChoicePage = 3,               // "Nastavení výběru", the settings page
  kFirstSiteConfiguration = 4,   // "konfigurace KOLPA", the first site's page
  kSecondSiteConfiguration = 5,  // "konfigurace " + the second site's host, its page
  kAboutPage = 6,                // "O programu"
  kTestCallLabel = 7,            // "Testovací call(max.9znaků)"
  kFirstSiteHost = 8,            // the first site's host, above its list
  kSecondSiteHost = 9,           // the second site's host, above its list
  kSaveTestCall = 10,            // "Ulož testovací call"
  kUpdate = 11,                  // "Aktualizace", the Start button once polling runs
  kWhichCluster = 12,            // "Který DX-cluster"
  kBothSites = 13,               // "oba"
  kEnd = 14,                     // "Konec"
  kSoundSource = 15,             // "Zdroj zvuku"
  kFromFile = 16,                // "Ze souboru"
  kBeep = 17,                    // "Beep"
  kSoundRepeat = 18,             // "Opakování zvuku"
  kAtEveryDownload = 19,         // "Při každém stahování"
  kOnlyNewSpots = 20,            // "Jen u nových spotů"
  kMemberFileLabel = 21,         // "Soubor ROZ"
  kWavFileLabel = 22,            // "Soubor wav"
  kPeriodLabel = 23,             // "Čas mezi jednotlivými výběry"
  kPeriodExample = 24,           // "Mezera = 20 vteřin", until the period is shown
  kTwoMinutes = 25,              // "2 minuty", the track bar's right end
  kWhereToSearch = 26,           // "Ve kterých spotech hledat", both band groups
  kSpotCount = 27,               // "Kolik spotů stahovat"
  kSoundCannotOpen = 28,         // "Zvukový soubor nelze otevřít"
  kMembersNotLoaded = 29,        // "Není nahrán seznam Calls!"
  kAlertsPlaying = 30,           // "Běží zvuková signalizace, čekej!"
  kFirstSiteDownloading = 31,    // "Stahuji z KOLPA, čekej!"
  kSecondSiteSearching = 32,     // "Hledání ROZ z ham-radia"
  kSecondSiteDownloading = 33,   // "Stahování z ham-radio, čekej!"
  kStatusNotOk = 34,             // "Status spojeni NENI OK"
  kNoFileSize = 35,              // "Velikost souboru se nedá zjistit"
  kDownloading = 36,             // "Stahujeme"
  kCannotOpen = 37,              // "Není možné inicializovat WinInet"
  kCannotAttempt = 38,           // "Nebylo možné se pokusit o spojeni"
  kNoMemoryForSound = 39,        // "není pamět pro zvukový soubor"
  kNotASoundFile = 40,           // "není zvukový soubor"
  kAllBands = 41,                // "All", the first item of both band groups
  kOldTitle = 42,                // "Spotsieve verze 2.07", no longer shown
  kPeriodPrefix = 43,            // "Mezera = "
  kPeriodSuffix = 44,            // " vteřin"
  kErrorCode = 45,               // "Kód chyby:"
  kCannotOpenUrl = 46,           // "Neni možné vytvorit spojení se souborem, asi nejde internet"
  kReadError = 47,               // "Při čtení vznikla chyba"
  kDownloaded = 48,              // "Staženo"
  kFirstSiteSearching = 49,      // "Hledání ROZ..."
  kSecondSiteProblem = 50,       // "ham-radio má problém"
  kFirstSiteFailing = 51,        // "Zpracovani kolpa se nedari"
  kRetryEverySecond = 52,        // "zkus to znova každou vteřinu"
  kFirstSiteListing = 53,        // "Zpracování dat KOLPA"
  kSecondSiteWorking = 54,       // "Zpracování HAM radio"
  kPauseState = 55,              // "Stav pauzy", cbdiagnostika's caption after a language change
  kTimer = 56,                   // "Timer", lpauza
  kSpare57 = 57,                 // spare, empty
  kSpare58 = 58,                 // spare, empty
  kSpare59 = 59,                 // spare, empty
  kSpare60 = 60,                 // spare, empty
  kSiteNotReachable = 61,        // "nedostupný", a site's health
  kSiteUnreadable = 62,          // "nečitelná stránka", a site's health
  kNewSpotsTitle = 63,           // "Nové spoty členů", a notification's summary
  kShowWindow = 64,              // "Zobrazit okno", the tray's menu
  kQuit = 65,                    // "Ukončit", the tray's menu
  kNewSpots = 66,                // "nových spotů", the tray's tooltip
  kPathNotStorable = 67,         // a path the settings file cannot store (%s: the path)
  kSettingsUnreadable = 68,      // the settings file cannot be read (%s: the path, then why)
  kSoundCut = 69,                // lzvuk: the WAV sound is cut at the longest an alert plays
  kMute = 70,                    // "Ztlumit", the tray's menu: silences the alerts
  kMemberFileTitle = 71,         // the member file dialog's title
  kWavFileTitle = 72,            // the WAV file dialog's title
  kSaveConfigTitle = 73,         // the title of the dialog saving a configuration
  kLoadConfigTitle = 74,         // the title of the dialog loading a configuration
  kMemberCount = 75,             // the members a load read (%s: the number)
  kNoMembersRead = 76,           // a load read no member (%s: the file)
  kMembersNotLoadedHint = 77,    // below #29: what to do (%s: the file)
  kSiteNotConfigured = 78,       // why a site failed: no host configured
  kHostNotFound = 79,            // why a site failed: "server nenalezen"
  kConnectionRefused = 80,       // "spojení odmítnuto"
  kTimedOut = 81,                // "server neodpovídá (čas vypršel)"
  kHttpStatus = 82,              // "server odpověděl HTTP %s"
  kDownloadBroken = 83,          // "stahování přerušeno"
  kCannotConnect = 84,           // "nelze se spojit"
  kNoSpotLines = 85,             // "stránka nemá řádky spotů"
  kNoSpotTable = 86,             // "stránka nemá tabulku spotů"
  kLastGood = 87,                // "naposledy v pořádku %s" (%s: the time)
  kSitesMenu = 88,               // "Weby…", the Sites dialog's menu item
  kSitesTitle = 89,              // the Sites dialog's title
  kFirstSiteLabel = 90,          // the Sites dialog: the first site's host
  kSecondSiteLabel = 91,         // the Sites dialog: the second site's host
  kSecondStartLabel = 92,        // the Sites dialog: the second site until a band is chosen
  kTestButton = 93,              // the Sites dialog's Test button
  kTesting = 94,                 // "zkouším…", while a test runs
  kSpotLinesFound = 95,          // a test found spot lines (%s: the number)
  kTableRowsFound = 96,          // a test found table rows (%s: the number)
  kNotAHost = 97,                // "není název serveru (host nebo host:port)"
  kSoundTooLarge = 98,           // lzvuk: a WAV file over the size the program copies
  kConfigTooLarge = 99,          // a configuration file over its size bound (%s: the file)
  kMoreSpots = 100,              // a notification's last line past its spot lines (%s: how many more)
  kStartPollingMenu = 101,       // "Spustit sledování po startu", the File menu's item
  kTuneMenu = 102,               // "Naladit", a hit's menu: the radio to the spot
  kCopyCallMenu = 103,           // "Kopírovat značku", a hit's menu
  kCopyRowMenu = 104,            // "Kopírovat řádek", a hit's menu
  kLookUpCallMenu = 105,         // "Vyhledat značku", a hit's menu: the lookup page
  kRigNotEnabled = 106,          // a tune with the radio off in [Rig] (%s: the settings file)
  kTuned = 107,                  // "Naladěno na %s" (%s: frequency and mode)
  kTuneFailed = 108,             // the radio could not be tuned (%s: why)
};

// The row's number, 1 .. kMessageRows.
[[nodiscard]] constexpr int rowNumber(MessageRow row) {
  return static_cast<int>(row);
}
// The row numbered #number; a number outside 1 .. kMessageRows names no row
// and shows an empty text.
[[nodiscard]] constexpr MessageRow messageRow(int number) {
  return static_cast<MessageRow>(number);
}

// The constant tables; row is 1-based as the messages are cited (#k).
// Out-of-range rows or languages give an empty text. The host rows hold no
// host here: #5 is its prefix alone, #8 and #9 are empty.
[[nodiscard]] const std::string& messageText(MessageRow row, int languageIndex);
[[nodiscard]] const std::string& aboutText(int languageIndex);
[[nodiscard]] const std::string& titleText(int languageIndex);

// A row (Windows-1250) as UTF-8 with each "%s" in turn replaced by the next
// value.
[[nodiscard]] std::string filledIn(const std::string& cp1250Row, std::initializer_list<std::string> values);

// The table as the program uses it: the texts in the chosen language.
// One object per running program; it owns LanguageIndex.
class MessageTable {
 public:
  MessageTable() { setSiteHosts({}, {}); }
  MessageTable(const std::string& firstHost, const std::string& secondHost) {
    setSiteHosts(firstHost, secondHost);
  }

  [[nodiscard]] int languageIndex() const { return m_languageIndex; }
  void setLanguageIndex(int index) { m_languageIndex = index; }

  // The sites' host names (UTF-8, at most kMaxHostNameChars are taken) that
  // rows #5, #8 and #9 name.
  void setSiteHosts(const std::string& firstHost, const std::string& secondHost);

  // Row #row in the current language (Windows-1250 bytes).
  [[nodiscard]] const std::string& text(MessageRow row) const;
  [[nodiscard]] const std::string& about() const { return aboutText(m_languageIndex); }
  [[nodiscard]] const std::string& title() const { return titleText(m_languageIndex); }

 private:
  int m_languageIndex = 0;
  // Rows #5, #8 and #9 with the hosts, per language.
  std::array<std::array<std::string, kLanguageCount>, 3> m_hostRows;
};

}  // namespace spotsieve
