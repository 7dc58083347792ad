#include "notify/desktop_notification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>
#include <atomic>

namespace {

constexpr int kCallTimeoutMs = 10000;

// Qt D-Bus wants an application object; a command without a window has none yet.
void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "pelk";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);  // lives to the end
  (void)application;
}

// The session bus's address: the environment's, else the user's bus of systemd. Empty when
// there is none: no bus is started or searched for (a cron job has no session).
QString SessionBusAddress() {
  const QString given = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  if (!given.isEmpty()) return given;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime + "/bus").exists())
    return "unix:path=" + runtime + "/bus";
  return {};
}

// A connection of its own each time, so that each call reads the environment afresh.
QString ConnectionName() {
  static std::atomic<int> count{0};
  return QStringLiteral("pelk-notification-%1").arg(count++);
}

}  // namespace

CResult<void> ShowDesktopNotification(const std::string& summary, const std::string& body) {
  EnsureApplication();
  const QString address = SessionBusAddress();
  if (address.isEmpty())
    return CError{EErrorKind::NotFound, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)"};
  const QString name = ConnectionName();
  CResult<void> result;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    if (!bus.isConnected()) {
      result = CError{EErrorKind::NotFound, "no session bus at " + address.toStdString() + ": " +
                                                bus.lastError().message().toStdString()};
    } else {
      QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.Notifications",
                                                         "/org/freedesktop/Notifications",
                                                         "org.freedesktop.Notifications", "Notify");
      call << QString("Pelk") << 0u << QString("pelk") << QString::fromStdString(summary)
           << QString::fromStdString(body) << QStringList() << QVariantMap() << -1;
      const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
      if (reply.type() == QDBusMessage::ErrorMessage) {
        const bool noService = reply.errorName() == "org.freedesktop.DBus.Error.ServiceUnknown";
        result = CError{noService ? EErrorKind::NotFound : EErrorKind::Io,
                        "the notification service: " + reply.errorMessage().toStdString()};
      }
    }
  }
  QDBusConnection::disconnectFromBus(name);
  return result;
}
