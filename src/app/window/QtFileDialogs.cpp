// The real open and save dialogs: Qt's file dialogs.
#include "app/window/QtFileDialogs.h"

#include <QFile>
#include <QFileDialog>

namespace spotsieve {

namespace {

std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) {
    return std::nullopt;
  }
  return QFile::encodeName(path).toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialogs::openFile(const std::string& fileName, const std::string& filter) {
  // A file name in the directory argument preselects that file.
  return chosen(QFileDialog::getOpenFileName(m_parent, QString(), QFile::decodeName(fileName.c_str()),
                                             QString::fromStdString(filter)));
}

std::optional<std::string> QtFileDialogs::saveFile(const std::string& fileName, const std::string& filter) {
  return chosen(QFileDialog::getSaveFileName(m_parent, QString(), QFile::decodeName(fileName.c_str()),
                                             QString::fromStdString(filter)));
}

}  // namespace spotsieve
