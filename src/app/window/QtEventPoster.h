// SPDX-License-Identifier: GPL-3.0-or-later
// Posts the workers' reports into Qt's event queue: they run on the GUI
// thread, between the window's other events, for as long as the context
// object lives (a report for a window already gone is dropped).
#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <utility>

#include "base/EventPoster.h"

namespace spotsieve {

class QtEventPoster final : public EventPoster {
 public:
  explicit QtEventPoster(QObject* context) : m_context(context) {}

  void post(std::function<void()> event) override {
    QMetaObject::invokeMethod(m_context, std::move(event), Qt::QueuedConnection);
  }

 private:
  QObject* m_context;
};

}  // namespace spotsieve
