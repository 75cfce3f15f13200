#include "platform/colordevice/Colord.h"

#include "common/base/RegularFile.h"
#include "platform/display/Edid.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <mutex>

#include <unistd.h>

namespace zentyr::colordevice {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
const QString kManager = QStringLiteral("org.freedesktop.ColorManager");
const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");
const QString kProfile = QStringLiteral("org.freedesktop.ColorManager.Profile");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A user's programs wait on these calls, a window's main thread among them, and colord answers
// in milliseconds when it runs: all the calls of the last minute together get this long, so that
// a slow colord (each answer just within a time-out) holds no action call after call.
constexpr int kBudgetMs = 3000;
constexpr int kBudgetPeriodMs = 60000;
// After a call that colord left unanswered, it is not asked again for this long: a hung colord
// would otherwise make every profile look-up of the program wait out the time-out.
constexpr int kQuietAfterNoReplyMs = 60000;
// A write's calls together: off the window's thread, long enough for a colord that answers each
// call in half a second, short enough that a hung one is told to the user soon.
constexpr int kWriteBoundMs = 10000;
// A profile stays until colord stops ("disk" is for devices only), for a device made later to
// get it from colord's mapping database.
const QString kScope = QStringLiteral("normal");
// A device of ours goes with the connection that made it: while it stands, colord refuses the
// desktop's daemon, started later (the next login), a device of that id; the daemon's own gets
// our profile as its default from colord's mapping database.
const QString kDeviceScope = QStringLiteral("temp");
// The metadata that tells a device we made from one a desktop's daemon made.
const QString kOursKey = QStringLiteral("ZentyrDevice");
constexpr int kProfileIdOffset = 84;
constexpr int kProfileIdSize = 16;

using StringMap = QMap<QString, QString>;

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

// What a call is for: a look-up shares the program's budget, a write (a profile the user set, or
// an install) has a bound of its own, so that look-ups that spent the minute never leave the
// desktop's colour service untold.
enum class CallKind { LookUp, Write };

// By bus address: until when colord there is taken as not running for look-ups (after it left a
// call unanswered) and for writes (after it left a write unanswered), and the time its calls took
// in the last minute.
class QuietBuses {
public:
    qint64 budgetLeft(const QString& address)
    {
        QMutexLocker lock(&m_mutex);
        QList<Spent>& spent = m_spent[address];
        spent.removeIf([](const Spent& entry) { return entry.until.hasExpired(); });
        qint64 left = kBudgetMs;
        for (const Spent& entry : spent)
            left -= entry.ms;
        return left;
    }
    void charge(const QString& address, qint64 ms)
    {
        QMutexLocker lock(&m_mutex);
        if (ms > 0)
            m_spent[address].append({QDeadlineTimer(kBudgetPeriodMs), ms});
    }
    bool quiet(const QString& address, CallKind kind)
    {
        QMutexLocker lock(&m_mutex);
        const QHash<QString, QDeadlineTimer>& until = kind == CallKind::Write ? m_writesUntil : m_until;
        const auto it = until.constFind(address);
        return it != until.constEnd() && !it->hasExpired();
    }
    // A write left unanswered silences the look-ups too.
    void silence(const QString& address, CallKind kind)
    {
        QMutexLocker lock(&m_mutex);
        m_until.insert(address, QDeadlineTimer(kQuietAfterNoReplyMs));
        if (kind == CallKind::Write)
            m_writesUntil.insert(address, QDeadlineTimer(kQuietAfterNoReplyMs));
    }

private:
    struct Spent {
        QDeadlineTimer until;
        qint64 ms;
    };
    QMutex m_mutex;
    QHash<QString, QDeadlineTimer> m_until, m_writesUntil;
    QHash<QString, QList<Spent>> m_spent;
};

QuietBuses& quietBuses()
{
    static QuietBuses buses;
    return buses;
}

class Session {
public:
    Session(QDBusConnection bus, QString address, CallKind kind)
        : m_bus(std::move(bus)), m_address(std::move(address)), m_kind(kind),
          m_bound(kind == CallKind::Write ? QDeadlineTimer(kWriteBoundMs) : QDeadlineTimer::Forever)
    {
    }

    base::Result<QVariantList> call(const QString& path, const QString& interface, const QString& method,
                                    const QVariantList& arguments)
    {
        const bool write = m_kind == CallKind::Write;
        const ColordError slow = write ? ColordError::Unanswered : ColordError::NotRunning;
        if (quietBuses().quiet(m_address, m_kind))
            return failure(slow, method + ": colord left a " + QString(write ? "write" : "call") +
                               " unanswered less than " + QString::number(kQuietAfterNoReplyMs / 1000) +
                               " s ago and is not asked again yet");
        // The budget spent is a call left unanswered: colord is too slow to be waited on.
        const qint64 left = write ? m_bound.remainingTime() : quietBuses().budgetLeft(m_address);
        if (left <= 0) {
            quietBuses().silence(m_address, m_kind);
            return failure(slow, method + ": colord took the " +
                               QString::number((write ? kWriteBoundMs : kBudgetMs) / 1000) + " s " +
                               (write ? "a write is given" : "it is given a minute"));
        }
        QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
        message.setArguments(arguments);
        QElapsedTimer took;
        took.start();
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, int(left));
        quietBuses().charge(m_address, took.elapsed());
        if (reply.type() == QDBusMessage::ErrorMessage) {
            const bool unanswered = isNoReply(reply.errorName());
            if (unanswered)
                quietBuses().silence(m_address, m_kind);
            return failure(unanswered ? slow : errorKind(reply.errorName()),
                           method + " " + reply.errorName() + ": " + reply.errorMessage());
        }
        return reply.arguments();
    }

    base::Result<QString> path(const QString& method, const QVariantList& arguments, const QString& on = kManagerPath,
                               const QString& interface = kManager)
    {
        auto reply = call(on, interface, method, arguments);
        if (!reply)
            return reply.error();
        if (reply.value().isEmpty())
            return failure(ColordError::Refused, method + " answered nothing");
        return reply.value().first().value<QDBusObjectPath>().path();
    }

    base::Result<QVariant> property(const QString& path, const QString& interface, const QString& name)
    {
        auto reply = call(path, kProperties, "Get", {interface, name});
        if (!reply)
            return reply.error();
        if (reply.value().isEmpty())
            return failure(ColordError::Refused, "Get " + name + " answered nothing");
        return reply.value().first().value<QDBusVariant>().variant();
    }

    base::Result<QStringList> deviceProfiles(const QString& device)
    {
        auto value = property(device, kDevice, "Profiles");
        if (!value)
            return value.error();
        QStringList out;
        for (const QDBusObjectPath& profile : qdbus_cast<QList<QDBusObjectPath>>(value.value()))
            out << profile.path();
        return out;
    }

    bool passesFiles() const { return m_bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing; }

private:
    QDBusConnection m_bus;
    QString m_address;
    CallKind m_kind;
    QDeadlineTimer m_bound;
};

base::Result<Session> sessionAt(const QString& given, CallKind kind = CallKind::LookUp)
{
    const QString address = systemBusAddress(given);
    auto bus = busAt(address);
    if (!bus)
        return bus.error();
    return Session(bus.value(), address, kind);
}

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// hwdata's table of PNP vendor ids ("DEL\tDell Inc."), read once; empty where it is not installed.
QString pnpVendorName(const QString& code)
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> out;
        QFile file(QStringLiteral("/usr/share/hwdata/pnp.ids"));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            const int tab = line.indexOf('\t');
            if (tab == 3)
                out.insert(line.left(3), line.mid(4).trimmed());
        }
        return out;
    }();
    return names.value(code);
}

// What the desktops' daemons give colord of an output when they register its device.
StringMap deviceProperties(const display::DisplayInfo& display)
{
    StringMap properties{{"Kind", "display"},
                         {"Mode", "physical"},
                         {"Colorspace", "rgb"},
                         {"XRANDR_name", display.outputName},
                         {"OutputPriority", display.main ? "primary" : "secondary"}};
    if (display.builtIn)
        properties.insert("Embedded", "");
    if (auto edid = display::parseEdid(display.edid)) {
        properties.insert("OutputEdidMd5", md5Hex(display.edid));
        const QString vendor = pnpVendorName(edid.value().manufacturer);
        properties.insert("Vendor", vendor.isEmpty() ? edid.value().manufacturer : vendor);
        if (!edid.value().productName.isEmpty())
            properties.insert("Model", edid.value().productName);
        const QString serial = !edid.value().serialText.isEmpty() ? edid.value().serialText
            : edid.value().serialNumber != 0                      ? QString::number(edid.value().serialNumber)
                                                                  : QString();
        if (!serial.isEmpty())
            properties.insert("Serial", serial);
    }
    return properties;
}

base::Result<QString> findDevice(Session& session, const display::DisplayInfo& display)
{
    const QString id = colordDeviceId(display);
    if (id.isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    if (display::parseEdid(display.edid)) {
        auto byEdid = session.path("FindDeviceByProperty", {QStringLiteral("OutputEdidMd5"), md5Hex(display.edid)});
        if (byEdid || byEdid.code() != int(ColordError::NotFound))
            return byEdid;
    }
    return session.path("FindDeviceById", {id});
}

// The file of the device's default profile (its first); NotFound without one.
base::Result<QString> defaultFileOf(Session& session, const QString& device)
{
    auto profiles = session.deviceProfiles(device);
    if (!profiles)
        return profiles.error();
    if (profiles.value().isEmpty())
        return failure(ColordError::NotFound, device + " has no default profile");
    auto file = session.property(profiles.value().first(), kProfile, "Filename");
    if (!file)
        return file.error();
    if (file.value().toString().isEmpty())
        return failure(ColordError::NotFound, profiles.value().first() + " has no file");
    return file.value().toString();
}

// Whether a desktop's colour daemon made the device: one of temp scope lives only while the
// program that made it runs, and we mark ours.
base::Result<bool> isDesktopsDevice(Session& session, const QString& device)
{
    auto scope = session.property(device, kDevice, "Scope");
    if (!scope)
        return scope.error();
    if (scope.value().toString() != kDeviceScope)
        return false;
    auto metadata = session.property(device, kDevice, "Metadata");
    if (!metadata)
        return metadata.error();
    return !qdbus_cast<StringMap>(metadata.value()).contains(kOursKey);
}

// The device's other registrations of the file (an earlier calibration saved under the same
// name: the file holds other bytes now) come off it and out of colord, so that the device holds
// the current one alone and a device made later gets no stale one from the mapping database; our
// profiles it replaces (colord's mapping database gives a device made anew every profile once
// made its default) come off it, and colord keeps them for the other devices.
base::Status dropStaleRegistrations(Session& session, const QString& device, const QString& current,
                                    const QString& path, const QStringList& replaced)
{
    auto profiles = session.deviceProfiles(device);
    if (!profiles)
        return profiles.error();
    for (const QString& profile : profiles.value()) {
        if (profile == current)
            continue;
        auto file = session.property(profile, kProfile, "Filename");
        if (!file)
            continue;
        const QString name = file.value().toString();
        const bool stale = name == path;
        if (!stale && !replaced.contains(name))
            continue;
        const QVariant argument = QVariant::fromValue(QDBusObjectPath(profile));
        if (auto removed = session.call(device, kDevice, "RemoveProfile", {argument});
            !removed && removed.code() != int(ColordError::NotFound))
            return removed.error();
        if (!stale)
            continue;
        if (auto deleted = session.call(kManagerPath, kManager, "DeleteProfile", {argument});
            !deleted && deleted.code() != int(ColordError::NotFound) && deleted.code() != int(ColordError::Vanished))
            return deleted.error();
    }
    return {};
}

base::Result<QString> findOrMakeDevice(Session& session, const display::DisplayInfo& display)
{
    auto found = findDevice(session, display);
    if (found || found.code() != int(ColordError::NotFound))
        return found;
    const QString id = colordDeviceId(display);
    StringMap properties = deviceProperties(display);
    properties.insert(kOursKey, QStringLiteral("true"));
    auto made = session.path("CreateDevice", {id, kDeviceScope, QVariant::fromValue(properties)});
    // Another program of the session registered it meanwhile.
    if (!made && made.error().message.find("AlreadyExists") != std::string::npos)
        return session.path("FindDeviceById", {id});
    return made;
}

// colord's profile of the file by the id the desktops' stores give it; another file that carries
// the same embedded ID (a copy changed by hand, a writer that keeps the ID) is no profile of this
// one: this file goes by its bytes' MD5 then.
base::Result<QString> findOrRegisterProfile(Session& session, const QString& path)
{
    auto bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return failure(ColordError::BadProfile, QString::fromStdString(bytes.error().message));
    QStringList ids{colordProfileId(bytes.value())};
    if (ids.first() != "icc-" + md5Hex(bytes.value()))
        ids << "icc-" + md5Hex(bytes.value());
    QString id;
    for (const QString& candidate : ids) {
        auto known = session.path("FindProfileById", {candidate});
        if (!known && known.code() != int(ColordError::NotFound))
            return known;
        if (!known) {
            id = candidate;
            break;
        }
        auto file = session.property(known.value(), kProfile, "Filename");
        if (!file)
            return file.error();
        // The same bytes under another name are the one profile to colord, whatever the id.
        if (file.value().toString() == path || candidate == ids.last())
            return known;
    }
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
    const StringMap properties{{"Filename", path}, {"FILE_checksum", md5Hex(bytes.value())}};
    auto made = session.path(
        "CreateProfileWithFd",
        {id, kScope, QVariant::fromValue(QDBusUnixFileDescriptor(file.handle())), QVariant::fromValue(properties)});
    if (!made && made.error().message.find("AlreadyExists") != std::string::npos)
        return session.path("FindProfileById", {id});
    return made;
}

// The display's device as colord has it now, and the session that found it.
struct FoundDevice {
    Session session;
    QString path;
};

base::Result<FoundDevice> existingDevice(const QString& address, const display::DisplayInfo& display)
{
    if (colordDeviceId(display).isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    auto session = sessionAt(address);
    if (!session)
        return session.error();
    auto device = findDevice(session.value(), display);
    if (!device)
        return device.error();
    return FoundDevice{session.value(), device.value()};
}

}  // namespace

QString colordDeviceId(const display::DisplayInfo& display)
{
    const StringMap properties = deviceProperties(display);
    QString id = QStringLiteral("xrandr");
    for (const char* part : {"Vendor", "Model", "Serial"})
        if (properties.contains(part))
            id += '-' + properties.value(part);
    if (id != QStringLiteral("xrandr"))
        return id;
    return display.outputName.isEmpty() ? QString() : id + '-' + display.outputName;
}

QString colordProfileId(const QByteArray& iccBytes)
{
    const QByteArray embedded = iccBytes.mid(kProfileIdOffset, kProfileIdSize);
    if (embedded.size() == kProfileIdSize && embedded.count('\0') != kProfileIdSize)
        return "icc-" + QString::fromLatin1(embedded.toHex());
    return "icc-" + md5Hex(iccBytes);
}

base::Status Colord::makeDefault(const display::DisplayInfo& display, const QString& profilePath,
                                const QStringList& replaced)
{
    if (colordDeviceId(display).isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session)
        return session.error();
    auto device = findOrMakeDevice(session.value(), display);
    if (!device)
        return device.error();
    auto profile = findOrRegisterProfile(session.value(), QFileInfo(profilePath).absoluteFilePath());
    if (!profile)
        return profile.error();
    const QVariant profileArgument = QVariant::fromValue(QDBusObjectPath(profile.value()));
    auto added = session.value().call(device.value(), kDevice, "AddProfile", {QStringLiteral("hard"), profileArgument});
    if (!added && added.error().message.find("ProfileAlreadyAdded") == std::string::npos)
        return added.error();
    auto made = session.value().call(device.value(), kDevice, "MakeProfileDefault", {profileArgument});
    if (!made)
        return made.error();
    return dropStaleRegistrations(session.value(), device.value(), profile.value(),
                                  QFileInfo(profilePath).absoluteFilePath(), replaced);
}

base::Result<QString> Colord::defaultProfile(const display::DisplayInfo& display)
{
    auto found = existingDevice(m_address, display);
    if (!found)
        return found.error();
    return defaultFileOf(found.value().session, found.value().path);
}

base::Result<QString> Colord::desktopsDefaultProfile(const display::DisplayInfo& display)
{
    auto found = existingDevice(m_address, display);
    if (!found)
        return found.error();
    Session& session = found.value().session;
    auto desktops = isDesktopsDevice(session, found.value().path);
    if (!desktops)
        return desktops.error();
    if (!desktops.value())
        return failure(ColordError::NotFound, found.value().path + " is no desktop daemon's device");
    return defaultFileOf(session, found.value().path);
}

base::Status Colord::handBackRamp(const display::DisplayInfo& display, const QString& profilePath)
{
    if (colordDeviceId(display).isEmpty())
        return failure(ColordError::NoIdentity, "display " + display.uuid + " has no output");
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session)
        return session.error();
    Session& colord = session.value();
    auto device = findDevice(colord, display);
    if (!device)
        return device.error();
    auto desktops = isDesktopsDevice(colord, device.value());
    if (!desktops)
        return desktops.error();
    if (!desktops.value())
        return failure(ColordError::NotFound, device.value() + " is no desktop daemon's device");
    auto profiles = colord.deviceProfiles(device.value());
    if (!profiles)
        return profiles.error();
    if (profiles.value().isEmpty())
        return failure(ColordError::NotFound, device.value() + " has no default profile");
    auto file = colord.property(profiles.value().first(), kProfile, "Filename");
    if (!file)
        return file.error();
    if (file.value().toString() != QFileInfo(profilePath).absoluteFilePath())
        return failure(ColordError::NotFound, device.value() + " has another default profile");
    // Off the device and back as its default: the daemon applies a default only when it changes,
    // and sees no profiling inhibit (mutter); without the profile for that moment it leaves the
    // ramp as it is.
    const QVariant profile = QVariant::fromValue(QDBusObjectPath(profiles.value().first()));
    if (auto removed = colord.call(device.value(), kDevice, "RemoveProfile", {profile}); !removed)
        return removed.error();
    if (auto added = colord.call(device.value(), kDevice, "AddProfile", {QStringLiteral("hard"), profile});
        !added && added.error().message.find("ProfileAlreadyAdded") == std::string::npos)
        return added.error();
    if (auto made = colord.call(device.value(), kDevice, "MakeProfileDefault", {profile}); !made)
        return made.error();
    return {};
}

base::Status Colord::removeFromDevice(const display::DisplayInfo& display, const QString& profilePath)
{
    if (colordDeviceId(display).isEmpty())
        return {};
    auto session = sessionAt(m_address, CallKind::Write);
    if (!session)
        return session.error();
    auto device = findDevice(session.value(), display);
    auto profile = session.value().path("FindProfileByFilename", {QFileInfo(profilePath).absoluteFilePath()});
    for (const auto* step : {&device, &profile})
        if (!*step)
            return step->code() == int(ColordError::NotFound) ? base::Status() : base::Status(step->error());
    auto removed = session.value().call(device.value(), kDevice, "RemoveProfile",
                                        {QVariant::fromValue(QDBusObjectPath(profile.value()))});
    if (!removed && removed.code() != int(ColordError::NotFound))
        return removed.error();
    return {};
}

base::Status Colord::forgetProfile(const QString& profilePath)
{
    const QString path = QFileInfo(profilePath).absoluteFilePath();
    auto session = sessionAt(m_address);
    if (!session)
        return session.error();
    auto profile = session.value().path("FindProfileByFilename", {path});
    if (!profile)
        return profile.code() == int(ColordError::NotFound) ? base::Status() : base::Status(profile.error());
    auto devices = session.value().call(kManagerPath, kManager, "GetDevicesByKind", {QStringLiteral("display")});
    if (!devices)
        return devices.error();
    const QVariant profileArgument = QVariant::fromValue(QDBusObjectPath(profile.value()));
    const QVariantList reply = devices.value();
    for (const QDBusObjectPath& device :
         reply.isEmpty() ? QList<QDBusObjectPath>() : qdbus_cast<QList<QDBusObjectPath>>(reply.first())) {
        auto profiles = session.value().deviceProfiles(device.path());
        if (profiles && profiles.value().contains(profile.value()))
            if (auto removed = session.value().call(device.path(), kDevice, "RemoveProfile", {profileArgument});
                !removed && removed.code() != int(ColordError::NotFound))
                return removed.error();
    }
    // A file still there (our own store keeps pointing at it) stays known to colord.
    if (QFileInfo::exists(path))
        return {};
    auto deleted = session.value().call(kManagerPath, kManager, "DeleteProfile", {profileArgument});
    if (!deleted && deleted.code() != int(ColordError::NotFound) && deleted.code() != int(ColordError::Vanished))
        return deleted.error();
    return {};
}

void noteColordRefusal(const base::Status& status, const char* what)
{
    if (status.ok() || status.code() == int(ColordError::NotFound) || status.code() == int(ColordError::NoIdentity))
        return;
    // One line per consequence: the same fallback reached through another refusal (a hung
    // colord, then one not asked again) is not said again.
    static QMutex mutex;
    static QSet<QByteArray> told;
    QMutexLocker lock(&mutex);
    if (told.contains(what))
        return;
    told.insert(what);
    qWarning("colord: %s (%s)", what, status.error().message.c_str());
}

}  // namespace zentyr::colordevice
