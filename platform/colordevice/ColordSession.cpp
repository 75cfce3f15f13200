#include "platform/colordevice/ColordSession.h"

#include "common/base/RegularFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QFile>

#include <mutex>

#include <unistd.h>

namespace zentyr::colordevice::detail {

base::Error failure(ColordError error, const QString& context)
{
    return {static_cast<int>(error), context.toStdString()};
}

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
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

base::Result<QString> registerProfile(Session& session, const QString& id, const QString& scope, const QString& path,
                                      StringMap properties)
{
    if (!session.passesFiles())
        return failure(ColordError::Refused, "the bus passes no file descriptors");
    // The name may hold a pipe by now (it was swapped while colord was asked): a plain open
    // would wait for a writer.
    const auto fd = base::openRegularFile(path, base::kMaxProfileBytes);
    if (!fd)
        return failure(ColordError::BadProfile, QString::fromStdString(fd.error().message));
    QFile file;
    if (!file.open(fd.value(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd.value());
        return failure(ColordError::BadProfile, path + ": " + file.errorString());
    }
    properties.insert("Filename", path);
    auto made = session.path(
        "CreateProfileWithFd",
        {id, scope, QVariant::fromValue(QDBusUnixFileDescriptor(file.handle())), QVariant::fromValue(properties)});
    if (made.code() == int(ColordError::AlreadyExists))
        return session.path("FindProfileById", {id});
    return made;
}

base::Status deleteProfile(Session& session, const QString& profile)
{
    auto deleted =
        session.call(kManagerPath, kManager, "DeleteProfile", {QVariant::fromValue(QDBusObjectPath(profile))});
    if (!deleted && deleted.code() != int(ColordError::NotFound) && deleted.code() != int(ColordError::Vanished))
        return deleted.error();
    return {};
}

}  // namespace zentyr::colordevice::detail
