/*
 * Sends a single Notify call to the desktop's notification server, after checking that one is
 * registered. A success means that the message was handed to the bus, not that anything was shown.
 */
#include "platform/system/DesktopNotifications.h"

#include "platform/system/SystemServices.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace zentyr::system {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

base::Error error(SystemError code, const char* text) { return base::Error{int(code), text}; }

}  // namespace

base::Status postDesktopNotification(const DesktopNotification& notification, const QString& busAddress)
{
    // The connection name is derived from the address, so repeated calls for one address reuse one
    // connection instead of opening more.
    const QDBusConnection bus = busAddress.isEmpty()
        ? QDBusConnection::sessionBus()
        : QDBusConnection::connectToBus(busAddress, QStringLiteral("zentyr-notifications ") + busAddress);
    // The order matters: interface() is null on a dead connection and must be tested before it is
    // used.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService).value())
        return error(SystemError::NotSupported, "no notification server on the session bus");
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // No replaced id, no actions, no hints, the server's default time-out (-1).
    call << notification.appName << uint32_t(0) << notification.icon << notification.summary << notification.body
         << QStringList() << QVariantMap() << int32_t(-1);
    if (!bus.send(call))
        return error(SystemError::Failed, "the notification could not be sent");
    return {};
}

}  // namespace zentyr::system
