// SPDX-License-Identifier: GPL-3.0-or-later
// The real open and save dialogs: Qt's file dialogs.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "base/FileDialogs.h"

namespace spotsieve {

// Paths go in and out as the file system spells them (QFile::encodeName).
// A filter uses Qt's form, e.g. "Configuration (*.cfg)"; empty means all files.
class QtFileDialogs final : public FileDialogs {
 public:
  // The dialogs are centred on this window once it is set.
  void setParentWindow(QWidget* window) { m_parent = window; }

  std::optional<std::string> openFile(const std::string& fileName, const std::string& filter,
                                      const std::string& title) override;
  std::optional<std::string> saveFile(const std::string& fileName, const std::string& filter,
                                      const std::string& title) override;

  // The dialog as it is shown, built apart from showing it so that what it
  // is set up to do can be looked at.
  [[nodiscard]] static std::unique_ptr<QFileDialog> makeDialog(QWidget* parent, QFileDialog::AcceptMode mode,
                                                               const std::string& fileName,
                                                               const std::string& filter,
                                                               const std::string& title);

 private:
  std::optional<std::string> run(QFileDialog::AcceptMode mode, const std::string& fileName,
                                 const std::string& filter, const std::string& title);

  QPointer<QWidget> m_parent;
};

}  // namespace spotsieve
