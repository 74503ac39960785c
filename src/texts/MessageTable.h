// The three-language message table, the About texts and the title.
// Texts are held as Windows-1250 bytes, the code page the program writes to
// its files; the window converts them to Unicode for display.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "texts/Version.h"

namespace spotsieve {

inline constexpr int kMessageRows = 99;                // rows #1 .. #99
inline constexpr int kLanguageCount = 3;               // 0 Czech, 1 English, 2 German
inline constexpr std::size_t kMessageSlotBytes = 199;  // 198 bytes of text + NUL
inline constexpr std::size_t kAboutSlotBytes = 999;
inline constexpr std::size_t kTitleSlotBytes = 40;
// The longest site host name the host rows (#5, #8, #9) take.
inline constexpr std::size_t kMaxHostNameChars = 100;

enum Language : int { kCzech = 0, kEnglish = 1, kGerman = 2 };

// Rows the program's logic shows by number.
namespace MessageRow {
// The host rows: #5 ends in the second site's host, #8 and #9 are the hosts.
inline constexpr int kSecondSiteConfiguration = 5;
inline constexpr int kFirstSiteHost = 8;
inline constexpr int kSecondSiteHost = 9;
inline constexpr int kUpdate = 11;            // the Start button once polling runs
inline constexpr int kSoundCannotOpen = 28;   // "Zvukový soubor nelze otevřít"
inline constexpr int kMembersNotLoaded = 29;  // "Není nahrán seznam Calls!"
inline constexpr int kAlertsPlaying = 30;     // "Běží zvuková signalizace, čekej!"
// The steps of a cycle, in the status line.
inline constexpr int kFirstSiteDownloading = 31;   // "Stahuji z KOLPA, čekej!"
inline constexpr int kSecondSiteSearching = 32;    // "Hledání ROZ z ham-radia"
inline constexpr int kSecondSiteDownloading = 33;  // "Stahování z ham-radio, čekej!"
inline constexpr int kFirstSiteSearching = 49;     // "Hledání ROZ..."
inline constexpr int kFirstSiteListing = 53;       // "Zpracování dat KOLPA"
// The page fetcher's report.
inline constexpr int kStatusNotOk = 34;    // "Status spojeni NENI OK"
inline constexpr int kNoFileSize = 35;     // "Velikost souboru se nedá zjistit"
inline constexpr int kDownloading = 36;    // "Stahujeme"
inline constexpr int kCannotOpen = 37;     // "Není možné inicializovat WinInet"
inline constexpr int kCannotAttempt = 38;  // "Nebylo možné se pokusit o spojeni"
inline constexpr int kErrorCode = 45;      // "Kód chyby:"
inline constexpr int kCannotOpenUrl = 46;  // "Neni možné vytvorit spojení se souborem, asi nejde internet"
inline constexpr int kReadError = 47;      // "Při čtení vznikla chyba"
inline constexpr int kDownloaded = 48;     // "Staženo"
inline constexpr int kNoMemoryForSound = 39;   // "není pamět pro zvukový soubor"
inline constexpr int kNotASoundFile = 40;      // "není zvukový soubor"
inline constexpr int kPeriodPrefix = 43;       // "Mezera = "
inline constexpr int kPeriodSuffix = 44;       // " vteřin"
inline constexpr int kSecondSiteWorking = 54;  // "Zpracování HAM radio"
// A site's health, shown beside its list while the site fails.
inline constexpr int kSiteNotReachable = 61;  // "nedostupný"
inline constexpr int kSiteUnreadable = 62;    // "nečitelná stránka"
inline constexpr int kNewSpotsTitle = 63;     // "Nové spoty členů", a notification's summary
inline constexpr int kShowWindow = 64;        // "Zobrazit okno", the tray's menu
inline constexpr int kQuit = 65;              // "Ukončit", the tray's menu
inline constexpr int kNewSpots = 66;          // "nových spotů", the tray's tooltip
// A path that the settings file could not store (%s: the path).
inline constexpr int kPathNotStorable = 67;
// The settings file is there but cannot be read (%s: the path, then why).
inline constexpr int kSettingsUnreadable = 68;
// lzvuk: the WAV sound is cut at the longest an alert plays.
inline constexpr int kSoundCut = 69;
inline constexpr int kMute = 70;  // "Ztlumit", the tray's menu: silences the alerts
// The titles of the file dialogs: what each one asks for.
inline constexpr int kMemberFileTitle = 71;
inline constexpr int kWavFileTitle = 72;
inline constexpr int kSaveConfigTitle = 73;
inline constexpr int kLoadConfigTitle = 74;
// The members a load read (%s: the number), and the warning when it read
// none (%s: the file).
inline constexpr int kMemberCount = 75;
inline constexpr int kNoMembersRead = 76;
// Below #29 when the member file cannot be loaded: what to do (%s: the file).
inline constexpr int kMembersNotLoadedHint = 77;
// Why a site's last fetch or scan failed, beside its list.
inline constexpr int kSiteNotConfigured = 78;
inline constexpr int kHostNotFound = 79;
inline constexpr int kConnectionRefused = 80;
inline constexpr int kTimedOut = 81;
inline constexpr int kHttpStatus = 82;  // %s: the status
inline constexpr int kDownloadBroken = 83;
inline constexpr int kCannotConnect = 84;
inline constexpr int kNoSpotLines = 85;
inline constexpr int kNoSpotTable = 86;
inline constexpr int kLastGood = 87;  // %s: the time of the last good cycle
// The Sites dialog: its menu item, title, the three hosts' labels, the Test
// button and what a test found.
inline constexpr int kSitesMenu = 88;
inline constexpr int kSitesTitle = 89;
inline constexpr int kFirstSiteLabel = 90;
inline constexpr int kSecondSiteLabel = 91;
inline constexpr int kSecondStartLabel = 92;
inline constexpr int kTestButton = 93;
inline constexpr int kTesting = 94;
inline constexpr int kSpotLinesFound = 95;  // %s: the number
inline constexpr int kTableRowsFound = 96;  // %s: the number
inline constexpr int kNotAHost = 97;
// lzvuk: a WAV file over the size the program copies into memory.
inline constexpr int kSoundTooLarge = 98;
// A configuration file over its size bound (%s: the file).
inline constexpr int kConfigTooLarge = 99;
}  // namespace MessageRow

// The constant tables; row is 1-based as the messages are cited (#k).
// Out-of-range rows or languages give an empty text. The host rows hold no
// host here: #5 is its prefix alone, #8 and #9 are empty.
[[nodiscard]] const std::string& messageText(int row, int languageIndex);
[[nodiscard]] const std::string& aboutText(int languageIndex);
[[nodiscard]] const std::string& titleText(int languageIndex);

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
  [[nodiscard]] const std::string& text(int row) const;
  [[nodiscard]] const std::string& about() const { return aboutText(m_languageIndex); }
  [[nodiscard]] const std::string& title() const { return titleText(m_languageIndex); }

 private:
  int m_languageIndex = 0;
  // Rows #5, #8 and #9 with the hosts, per language.
  std::array<std::array<std::string, kLanguageCount>, 3> m_hostRows;
};

}  // namespace spotsieve
