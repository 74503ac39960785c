// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt timer with the interval semantics the polling cycle relies on.
#include "app/window/QtTimer.h"

#include <algorithm>

namespace spotsieve {

QtTimer::QtTimer(const QString& name, QObject* parent) : QObject(parent) {
  setObjectName(name);
  m_timer.setObjectName(name);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    if (onTimer) {
      onTimer();
    }
  });
  m_timer.start(m_interval);
}

void QtTimer::setInterval(int milliseconds) {
  const int interval = std::max(0, milliseconds);
  if (interval == m_interval) {
    return;
  }
  m_interval = interval;
  m_timer.stop();
  if (m_interval > 0) {
    m_timer.start(m_interval);
  }
}

}  // namespace spotsieve
