#include "platform/colordevice/ColordSession.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QSet>

#include <mutex>

namespace zentyr::colordevice::detail {

base::Error failure(ColordError error, const QString& context)
{
    return {static_cast<int>(error), context.toStdString()};
}

// colord's and the bus's error names, to what the caller does about them.
ColordError errorKind(const QString& name)
{
    static const QSet<QString> notRunning{
        "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
        "org.freedesktop.DBus.Error.NoReply",        "org.freedesktop.DBus.Error.Disconnected",
        "org.freedesktop.DBus.Error.NoServer",       "org.freedesktop.DBus.Error.Timeout",
        "org.freedesktop.DBus.Error.TimedOut",       "org.freedesktop.DBus.Error.Spawn.ChildExited"};
    if (notRunning.contains(name) || name.startsWith("org.freedesktop.DBus.Error.Spawn."))
        return ColordError::NotRunning;
    if (name == "org.freedesktop.ColorManager.NotFound")
        return ColordError::NotFound;
    // A path that no object answers any more: the device or profile was removed meanwhile.
    if (name == "org.freedesktop.DBus.Error.UnknownMethod" || name == "org.freedesktop.DBus.Error.UnknownObject")
        return ColordError::Vanished;
    return ColordError::Refused;
}

QString systemBusAddress(const QString& given)
{
    if (!given.isEmpty())
        return given;
    const QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return address.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket") : address;
}

// One connection per bus address for the process, made again when the bus went away.
base::Result<QDBusConnection> busAt(const QString& address)
{
    if (!QCoreApplication::instance())
        return failure(ColordError::NotRunning, "no application to speak to the bus from");
    static std::once_flag registered;
    std::call_once(registered, [] { qDBusRegisterMetaType<StringMap>(); });
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString name = "zentyr-colord " + address;
    QDBusConnection bus(name);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(name);
        bus = QDBusConnection::connectToBus(address, name);
    }
    if (!bus.isConnected())
        return failure(ColordError::NotRunning, "no system bus at " + address + ": " + bus.lastError().message());
    return bus;
}

bool isNoReply(const QString& errorName)
{
    return errorName == "org.freedesktop.DBus.Error.NoReply" || errorName == "org.freedesktop.DBus.Error.Timeout" ||
        errorName == "org.freedesktop.DBus.Error.TimedOut";
}

QuietBuses& quietBuses()
{
    static QuietBuses buses;
    return buses;
}

base::Result<Session> sessionAt(const QString& given, CallKind kind)
{
    const QString address = systemBusAddress(given);
    auto bus = busAt(address);
    if (!bus)
        return bus.error();
    return Session(bus.value(), address, kind);
}

}  // namespace zentyr::colordevice::detail
