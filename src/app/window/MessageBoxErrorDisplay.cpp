// SPDX-License-Identifier: GPL-3.0-or-later
// The standard error display of the program: a message box.
#include "app/window/MessageBoxErrorDisplay.h"

#include <QMessageBox>
#include <QString>

namespace spotsieve {

void MessageBoxErrorDisplay::showError(const std::string& message) {
  QMessageBox::critical(m_parent, QStringLiteral("Spotsieve"), QString::fromStdString(message));
}

}  // namespace spotsieve
