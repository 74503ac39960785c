// SPDX-License-Identifier: GPL-3.0-or-later
// The standard error display of the program: a message box.
#pragma once

#include <QPointer>
#include <QWidget>

#include "base/ErrorDisplay.h"

namespace spotsieve {

class MessageBoxErrorDisplay final : public ErrorDisplay {
 public:
  void setParentWindow(QWidget* window) { m_parent = window; }
  void showError(const std::string& message) override;

 private:
  QPointer<QWidget> m_parent;
};

}  // namespace spotsieve
