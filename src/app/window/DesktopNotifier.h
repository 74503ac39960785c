// SPDX-License-Identifier: GPL-3.0-or-later
// Notifications through the freedesktop notification service on the
// session bus. A click on a notification runs onActivated.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "base/Notifier.h"

namespace spotsieve {

class DesktopNotifier final : public QObject, public Notifier {
  Q_OBJECT
 public:
  explicit DesktopNotifier(QObject* parent = nullptr);

  // Whether the session bus answers for org.freedesktop.Notifications.
  [[nodiscard]] bool available() const { return m_available; }
  [[nodiscard]] bool notify(const std::string& summary, const std::string& body) override;

  std::function<void()> onActivated;

 private Q_SLOTS:
  void actionInvoked(uint id, const QString& action);

 private:
  bool m_available = false;
  uint m_lastId = 0;  // a new notification replaces the one still shown
};

}  // namespace spotsieve
