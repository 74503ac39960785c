// org.freedesktop.Notifications over Qt's D-Bus module.
#include "app/window/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace spotsieve {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The action a click on the notification's body invokes.
const QString kDefaultAction = QStringLiteral("default");
constexpr int kShownMilliseconds = 15000;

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
  call << QStringLiteral("Spotsieve") << m_lastId << QStringLiteral("spotsieve")
       << QString::fromStdString(summary) << QString::fromStdString(body)
       << QStringList{kDefaultAction, QStringLiteral("Spotsieve")} << QVariantMap{} << kShownMilliseconds;
  const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
  if (!reply.isValid()) {
    return false;
  }
  m_lastId = reply.value();
  return true;
}

void DesktopNotifier::actionInvoked(uint id, const QString& action) {
  if (id == m_lastId && action == kDefaultAction && onActivated) {
    onActivated();
  }
}

}  // namespace spotsieve
