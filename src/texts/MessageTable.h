// The three-language message table, the About texts and the title.
// Texts are held as Windows-1250 bytes, the code page the program writes to
// its files; the window converts them to Unicode for display.
#pragma once

#include <cstddef>
#include <string>

namespace spotsieve {

inline constexpr int kMessageRows = 60;                // rows #1 .. #60
inline constexpr int kLanguageCount = 3;               // 0 Czech, 1 English, 2 German
inline constexpr std::size_t kMessageSlotBytes = 199;  // 198 bytes of text + NUL
inline constexpr std::size_t kAboutSlotBytes = 999;
inline constexpr std::size_t kTitleSlotBytes = 40;
inline constexpr const char* kVersionText = "2.18";

enum Language : int { kCzech = 0, kEnglish = 1, kGerman = 2 };

// The constant tables; row is 1-based as the messages are cited (#k).
// Out-of-range rows or languages give an empty text.
[[nodiscard]] const std::string& messageText(int row, int languageIndex);
[[nodiscard]] const std::string& aboutText(int languageIndex);
[[nodiscard]] const std::string& titleText(int languageIndex);

// The table as the program uses it: the texts in the chosen language.
// One object per running program; it owns LanguageIndex.
class MessageTable {
 public:
  [[nodiscard]] int languageIndex() const { return m_languageIndex; }
  void setLanguageIndex(int index) { m_languageIndex = index; }

  // Row #row in the current language (Windows-1250 bytes).
  [[nodiscard]] const std::string& text(int row) const { return messageText(row, m_languageIndex); }
  [[nodiscard]] const std::string& about() const { return aboutText(m_languageIndex); }
  [[nodiscard]] const std::string& title() const { return titleText(m_languageIndex); }

 private:
  int m_languageIndex = 0;
};

}  // namespace spotsieve
