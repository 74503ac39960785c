// The three-language message table, the About texts and the title.
// Texts are held as Windows-1250 bytes, the code page the program writes to
// its files; the window converts them to Unicode for display.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "texts/Version.h"

namespace spotsieve {

inline constexpr int kMessageRows = 70;                // rows #1 .. #70
inline constexpr int kLanguageCount = 3;               // 0 Czech, 1 English, 2 German
inline constexpr std::size_t kMessageSlotBytes = 199;  // 198 bytes of text + NUL
inline constexpr std::size_t kAboutSlotBytes = 999;
inline constexpr std::size_t kTitleSlotBytes = 40;
// The longest site host name the host rows (#5, #8, #9) take.
inline constexpr std::size_t kMaxHostNameChars = 100;

enum Language : int { kCzech = 0, kEnglish = 1, kGerman = 2 };

// Rows the program's logic shows by number.
namespace MessageRow {
inline constexpr int kUpdate = 11;             // the Start button once polling runs
inline constexpr int kSoundCannotOpen = 28;    // "Zvukový soubor nelze otevřít"
inline constexpr int kMembersNotLoaded = 29;   // "Není nahrán seznam Calls!"
inline constexpr int kAlertsPlaying = 30;      // "Běží zvuková signalizace, čekej!"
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
