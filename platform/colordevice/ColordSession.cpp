#include "platform/colordevice/ColordSession.h"

#include <QCoreApplication>
#include <QDBusMetaType>

#include <mutex>

namespace zentyr::colordevice::detail {

base::Error failure(ColordError error, const QString& context)
{
    return {static_cast<int>(error), context.toStdString()};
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
