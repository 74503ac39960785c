// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt timer with the interval semantics the polling cycle relies on.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "base/Timer.h"

namespace spotsieve {

// Like the layout's timers it starts enabled with an interval of 1000 ms.
// An interval of 0 (or less) stops it; a different positive interval
// restarts its count from zero; the interval it already has changes nothing,
// so a running count goes on undisturbed.
class QtTimer final : public QObject, public Timer {
  Q_OBJECT
 public:
  static constexpr int kDefaultInterval = 1000;

  QtTimer(const QString& name, QObject* parent);

  void setInterval(int milliseconds) override;
  [[nodiscard]] int interval() const override { return m_interval; }
  [[nodiscard]] bool isActive() const { return m_timer.isActive(); }
  // Milliseconds until the next tick; -1 while stopped.
  [[nodiscard]] int remainingTime() const { return m_timer.remainingTime(); }

  std::function<void()> onTimer;

 private:
  QTimer m_timer;
  int m_interval = kDefaultInterval;
};

}  // namespace spotsieve
