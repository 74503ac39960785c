// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and switching Qt's translations.
#include "app/window/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace spotsieve {

namespace {

// The files per language index; English needs none.
QString translationFile(int languageIndex) {
  // Index 0 maps to the Czech file and 2 to the German one. Index 1 and any unknown index give an
  // empty name, which means no translation.
  switch (languageIndex) {
    case 0:
      return QStringLiteral("qtbase_cs");
    case 2:
      return QStringLiteral("qtbase_de");
    default:
      break;
  }
  return {};
}

}  // namespace

QtTranslations::QtTranslations() : m_translator(std::make_unique<QTranslator>()) {}

QtTranslations::~QtTranslations() {
  if (m_installed) {
    QCoreApplication::removeTranslator(m_translator.get());
  }
}

void QtTranslations::use(int languageIndex) {
  // m_language starts at -1, so the first call always goes on. Asking again for the language in
  // use does nothing, and the file is not reloaded.
  if (languageIndex == m_language) {
    return;
  }
  m_language = languageIndex;
  // The previous translation leaves the application before the new file is loaded.
  if (m_installed) {
    QCoreApplication::removeTranslator(m_translator.get());
    m_installed = false;
  }
  const QString file = translationFile(languageIndex);
  // When the file is missing or fails to load, nothing is installed and Qt stays English.
  // m_language still records the choice, so asking again for that language does not retry.
  if (file.isEmpty() || !m_translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return;
  }
  m_installed = QCoreApplication::installTranslator(m_translator.get());
}

}  // namespace spotsieve
