// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the program's Windows-1250 texts and Qt's strings.
#pragma once

#include <QFile>
#include <QString>
#include <string>

#include "texts/Cp1250.h"

namespace spotsieve {

[[nodiscard]] inline QString fromCp1250(const std::string& bytes) {
  return QString::fromStdString(cp1250ToUtf8(bytes));
}

[[nodiscard]] inline std::string toCp1250(const QString& text) {
  return utf8ToCp1250(text.toStdString());
}

// A file name typed or chosen in the window, as the file system spells it.
[[nodiscard]] inline std::string toPath(const QString& text) {
  return QFile::encodeName(text).toStdString();
}
[[nodiscard]] inline QString fromPath(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

}  // namespace spotsieve
