// The real open and save dialogs: Qt's file dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "base/FileDialogs.h"

namespace spotsieve {

// Paths go in and out as the file system spells them (QFile::encodeName).
// A filter uses Qt's form, e.g. "Configuration (*.cfg)"; empty means all files.
class QtFileDialogs final : public FileDialogs {
 public:
  // The dialogs are centred on this window once it is set.
  void setParentWindow(QWidget* window) { m_parent = window; }

  std::optional<std::string> openFile(const std::string& fileName, const std::string& filter) override;
  std::optional<std::string> saveFile(const std::string& fileName, const std::string& filter) override;

 private:
  QPointer<QWidget> m_parent;
};

}  // namespace spotsieve
