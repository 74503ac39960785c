// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the buttons and questions of the file dialogs, the
// dialogs' OK and Cancel) in the program's language, from the translations
// Debian ships with Qt (qt6-translations-l10n).
#pragma once

#include <QTranslator>
#include <memory>

namespace spotsieve {

class QtTranslations {
 public:
  QtTranslations();
  ~QtTranslations();
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;

  // Czech (0), English (1) or German (2), installed on the application;
  // English is Qt's own. Without the translation files Qt stays English.
  void use(int languageIndex);
  // Whether the texts of the language in use come from a translation.
  [[nodiscard]] bool translated() const { return m_installed; }

 private:
  int m_language = -1;
  bool m_installed = false;
  std::unique_ptr<QTranslator> m_translator;
};

}  // namespace spotsieve
