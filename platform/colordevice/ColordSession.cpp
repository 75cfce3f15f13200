#include "platform/colordevice/ColordSession.h"

#include "common/base/RegularFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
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

namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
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
// A sweep's calls together: what our own stand-ins need many times over, short enough that the
// hand-back after it at the tray's start comes soon whatever colord lists.
constexpr int kSweepBoundMs = 3000;
// A look-up waits what is left of the budget: colord is taken as silent only where it left one
// unanswered this long. A shorter wait was the budget's end (a remainder of a few milliseconds
// on a loaded machine), not colord's silence.
constexpr int kSilentAfterMs = 1000;
// Each call costs the budget or a write's bound at least this much, however fast colord answers:
// a walk over a colord that lists many thousand devices ends within the same bound as a slow one.
constexpr qint64 kLeastChargeUs = 1000;

// By bus address: until when colord there is taken as not answering for look-ups (after it left a
// call unanswered) and for writes (after it left a write unanswered), and what its calls cost in
// the last minute, in microseconds.
class QuietBuses {
public:
    qint64 budgetLeftUs(const QString& address)
    {
        QMutexLocker lock(&m_mutex);
        Spent& spent = m_spent[address];
        while (!spent.entries.isEmpty() && spent.entries.first().until.hasExpired())
            spent.total -= spent.entries.takeFirst().us;
        return qint64(kBudgetMs) * 1000 - spent.total;
    }
    /// Charges a look-up that took `us` (at least kLeastChargeUs). Calls close together share one
    /// entry, so that the record stays small however many there are.
    void charge(const QString& address, qint64 us)
    {
        const qint64 charged = std::max(us, kLeastChargeUs);
        QMutexLocker lock(&m_mutex);
        Spent& spent = m_spent[address];
        if (!spent.entries.isEmpty() && spent.entries.last().opened.elapsed() < kChargeSliceMs)
            spent.entries.last().us += charged;
        else
            spent.entries.append({QDeadlineTimer(kBudgetPeriodMs), startedTimer(), charged});
        spent.total += charged;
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
    static constexpr qint64 kChargeSliceMs = 100;
    static QElapsedTimer startedTimer()
    {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }
    struct Entry {
        QDeadlineTimer until;
        QElapsedTimer opened;
        qint64 us;
    };
    struct Spent {
        QList<Entry> entries;
        qint64 total = 0;
    };
    QMutex m_mutex;
    QHash<QString, QDeadlineTimer> m_until, m_writesUntil;
    QHash<QString, Spent> m_spent;
};

QuietBuses& quietBuses()
{
    static QuietBuses buses;
    return buses;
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

int boundMsOf(CallKind kind) { return kind == CallKind::Sweep ? kSweepBoundMs : kWriteBoundMs; }

}  // namespace

Session::Session(QDBusConnection bus, QString address, CallKind kind)
    : m_bus(std::move(bus)), m_address(std::move(address)), m_kind(kind),
      m_bound(kind == CallKind::LookUp ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(boundMsOf(kind)))
{
}

base::Result<QVariantList> Session::call(const QString& path, const QString& interface, const QString& method,
                                         const QVariantList& arguments)
{
    const bool write = m_kind == CallKind::Write;
    const bool sweep = m_kind == CallKind::Sweep;
    if (quietBuses().quiet(m_address, m_kind))
        return failure(ColordError::Unanswered,
                       method + ": colord left a " + QString(write ? "write" : "call") + " unanswered less than " +
                           QString::number(kQuietAfterNoReplyMs / 1000) + " s ago and is not asked again yet");
    // A write's bound spent is a write colord is too slow for; the look-ups' budget and a sweep's
    // bound spent are ours, not colord's silence: colord is not asked, and not taken as quiet.
    const qint64 leftUs = write || sweep
        ? std::min(m_bound.remainingTime() * 1000, qint64(boundMsOf(m_kind)) * 1000 - m_chargedUs)
        : quietBuses().budgetLeftUs(m_address);
    const auto sweepSpent = [&] {
        return failure(ColordError::SweepOverBudget,
                       method + ": the sweep's calls took the " + QString::number(kSweepBoundMs / 1000) +
                           " s it is given");
    };
    if (leftUs <= 0) {
        if (write) {
            quietBuses().silence(m_address, m_kind);
            return failure(ColordError::Unanswered,
                           method + ": colord's calls took the " + QString::number(kWriteBoundMs / 1000) +
                               " s a write is given");
        }
        if (sweep)
            return sweepSpent();
        return failure(ColordError::OverBudget,
                       method + ": the look-ups took the " + QString::number(kBudgetMs / 1000) +
                           " s they are given a minute");
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    QElapsedTimer took;
    took.start();
    const int timeoutMs = int(std::max<qint64>(1, (leftUs + 999) / 1000));
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, timeoutMs);
    // A write's or a sweep's calls are charged to its own bound only: a walk of ours never spends
    // what the look-ups are given.
    if (write || sweep)
        m_chargedUs += std::max(took.nsecsElapsed() / 1000, kLeastChargeUs);
    else
        quietBuses().charge(m_address, took.nsecsElapsed() / 1000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const ColordError kind = colordErrorOfName(reply.errorName());
        // A sweep's call waits no longer than what is left of its bound.
        if (sweep && kind == ColordError::Unanswered)
            return sweepSpent();
        if (!write && kind == ColordError::Unanswered && timeoutMs < kSilentAfterMs)
            return failure(ColordError::OverBudget,
                           method + ": the look-ups' " + QString::number(kBudgetMs / 1000) +
                               " s of the minute ended " + QString::number(timeoutMs) +
                               " ms into the call, before colord answered");
        // The bus's own words for a call without an answer run to four lines in a box.
        const QString words = kind == ColordError::Unanswered ? QString::fromLatin1(colordErrorText(kind)) + " (" +
                QString::number(timeoutMs / 1000.0, 'f', 1) + " s)"
                                                              : reply.errorMessage();
        if (kind == ColordError::Unanswered)
            quietBuses().silence(m_address, m_kind);
        return failure(kind, method + " " + reply.errorName() + ": colord " + words);
    }
    return reply.arguments();
}

base::Result<QString> Session::path(const QString& method, const QVariantList& arguments, const QString& on,
                                    const QString& interface)
{
    auto reply = call(on, interface, method, arguments);
    if (!reply)
        return reply.error();
    if (reply.value().isEmpty())
        return failure(ColordError::Refused, method + " answered nothing");
    return reply.value().first().value<QDBusObjectPath>().path();
}

base::Result<QVariant> Session::property(const QString& path, const QString& interface, const QString& name)
{
    auto reply = call(path, kProperties, "Get", {interface, name});
    if (!reply)
        return reply.error();
    if (reply.value().isEmpty())
        return failure(ColordError::Refused, "Get " + name + " answered nothing");
    return reply.value().first().value<QDBusVariant>().variant();
}

base::Result<QStringList> Session::deviceProfiles(const QString& device)
{
    auto value = property(device, kDevice, "Profiles");
    if (!value)
        return value.error();
    QStringList out;
    for (const QDBusObjectPath& profile : qdbus_cast<QList<QDBusObjectPath>>(value.value()))
        out << profile.path();
    return out;
}

base::Result<QList<QDBusObjectPath>> Session::paths(const QString& method, const QVariantList& arguments)
{
    auto reply = call(kManagerPath, kManager, method, arguments);
    if (!reply)
        return reply.error();
    return reply.value().isEmpty() ? QList<QDBusObjectPath>()
                                   : qdbus_cast<QList<QDBusObjectPath>>(reply.value().first());
}

base::Status Session::forEachDisplayDevice(
    const std::function<base::Status(const QString& device, const QStringList& profiles)>& visit)
{
    auto devices = paths("GetDevicesByKind", {QStringLiteral("display")});
    if (!devices)
        return devices.error();
    for (const QDBusObjectPath& device : devices.value()) {
        auto profiles = deviceProfiles(device.path());
        if (!profiles) {
            const int code = profiles.code();
            if (code == int(ColordError::Unanswered) || code == int(ColordError::OverBudget) ||
                code == int(ColordError::SweepOverBudget))
                return profiles.error();
            continue;
        }
        if (const base::Status visited = visit(device.path(), profiles.value()); !visited)
            return visited;
    }
    return {};
}

bool Session::passesFiles() const
{
    return m_bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing;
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
