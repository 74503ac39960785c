// SPDX-License-Identifier: GPL-3.0-or-later
// org.freedesktop.Notifications over Qt's D-Bus module.
#include "app/window/DesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace spotsieve {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action a click on the notification's body invokes.
const QString kDefaultAction = QStringLiteral("default");
// A notification stays until the user dismisses it or the next one
// replaces it.
constexpr int kNeverExpires = 0;

// The program's icon: the theme's once installed; from a build folder, the
// icon rendered beside the program, which no theme knows of.
QString iconName() {
  const QString built =
      QCoreApplication::applicationDirPath() + QStringLiteral("/data/icons/256x256/spotsieve.png");
  if (QCoreApplication::instance() != nullptr && QFileInfo::exists(built)) {
    return QUrl::fromLocalFile(built).toString();
  }
  return QStringLiteral("spotsieve");
}

}  // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  m_available = bus.isConnected() && bus.interface() != nullptr &&
                bus.interface()->isServiceRegistered(kService).value();
  if (m_available) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
  }
}

bool DesktopNotifier::notify(const std::string& summary, const std::string& body) {
  if (!m_available) {
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  call << QStringLiteral("Spotsieve") << m_lastId << iconName() << QString::fromStdString(summary)
       << QString::fromStdString(body) << QStringList{kDefaultAction, QStringLiteral("Spotsieve")}
       << QVariantMap{} << kNeverExpires;
  // The answer comes later, as an event: the window never waits for the
  // notification service.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    const QDBusPendingReply<uint> reply = *finished;
    if (reply.isValid()) {
      m_lastId = reply.value();
    } else {
      // The service went away: the next notification says so.
      m_available = false;
    }
    finished->deleteLater();
  });
  return true;
}

void DesktopNotifier::actionInvoked(uint id, const QString& action) {
  if (id == m_lastId && action == kDefaultAction && onActivated) {
    onActivated();
  }
}

}  // namespace spotsieve
