// SPDX-License-Identifier: GPL-3.0-or-later
// The real open and save dialogs: Qt's file dialogs.
#include "app/window/QtFileDialogs.h"

#include <QFile>

namespace spotsieve {

std::unique_ptr<QFileDialog> QtFileDialogs::makeDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                                       const std::string& fileName, const std::string& filter,
                                                       const std::string& title) {
  // A file name in the directory argument preselects that file.
  auto dialog =
      std::make_unique<QFileDialog>(parent, QString::fromStdString(title),
                                    QFile::decodeName(fileName.c_str()), QString::fromStdString(filter));
  dialog->setAcceptMode(mode);
  // The save dialog keeps Qt's question before it replaces a file: a slip
  // of the mouse must not wipe a file the user keeps.
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  return dialog;
}

std::optional<std::string> QtFileDialogs::run(QFileDialog::AcceptMode mode, const std::string& fileName,
                                              const std::string& filter, const std::string& title) {
  const std::unique_ptr<QFileDialog> dialog = makeDialog(m_parent, mode, fileName, filter, title);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const QString path = dialog->selectedFiles().constFirst();
  if (path.isEmpty()) {
    return std::nullopt;
  }
  return QFile::encodeName(path).toStdString();
}

std::optional<std::string> QtFileDialogs::openFile(const std::string& fileName, const std::string& filter,
                                                   const std::string& title) {
  return run(QFileDialog::AcceptOpen, fileName, filter, title);
}

std::optional<std::string> QtFileDialogs::saveFile(const std::string& fileName, const std::string& filter,
                                                   const std::string& title) {
  return run(QFileDialog::AcceptSave, fileName, filter, title);
}

}  // namespace spotsieve
