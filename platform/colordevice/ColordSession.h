#pragma once
// colord's calls as the programs make them (Colord.cpp): one connection per bus address, each
// call bounded (look-ups by the program's budget of the minute, writes by their own bound) and
// colord taken as not running for a while after it left one unanswered.
#include "platform/colordevice/Colord.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QVariant>

namespace zentyr::colordevice::detail {

inline const QString kService = QStringLiteral("org.freedesktop.ColorManager");
inline const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
inline const QString kManager = QStringLiteral("org.freedesktop.ColorManager");
inline const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");
inline const QString kProfile = QStringLiteral("org.freedesktop.ColorManager.Profile");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A user's programs wait on these calls, a window's main thread among them, and colord answers
// in milliseconds when it runs: all the calls of the last minute together get this long, so that
// a slow colord (each answer just within a time-out) holds no action call after call.
inline constexpr int kBudgetMs = 3000;
inline constexpr int kBudgetPeriodMs = 60000;
// After a call that colord left unanswered, it is not asked again for this long: a hung colord
// would otherwise make every profile look-up of the program wait out the time-out.
inline constexpr int kQuietAfterNoReplyMs = 60000;
// A write's calls together: off the window's thread, long enough for a colord that answers each
// call in half a second, short enough that a hung one is told to the user soon.
inline constexpr int kWriteBoundMs = 10000;
using StringMap = QMap<QString, QString>;

base::Error failure(ColordError error, const QString& context);

// colord's and the bus's error names, to what the caller does about them.
ColordError errorKind(const QString& name);

QString systemBusAddress(const QString& given);

// One connection per bus address for the process, made again when the bus went away.
base::Result<QDBusConnection> busAt(const QString& address);

bool isNoReply(const QString& errorName);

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

QuietBuses& quietBuses();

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
            return failure(slow,
                           method + ": colord left a " + QString(write ? "write" : "call") + " unanswered less than " +
                               QString::number(kQuietAfterNoReplyMs / 1000) + " s ago and is not asked again yet");
        // The budget spent is a call left unanswered: colord is too slow to be waited on.
        const qint64 left = write ? m_bound.remainingTime() : quietBuses().budgetLeft(m_address);
        if (left <= 0) {
            quietBuses().silence(m_address, m_kind);
            return failure(slow,
                           method + ": colord took the " + QString::number((write ? kWriteBoundMs : kBudgetMs) / 1000) +
                               " s " + (write ? "a write is given" : "it is given a minute"));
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

base::Result<Session> sessionAt(const QString& given, CallKind kind = CallKind::LookUp);

}  // namespace zentyr::colordevice::detail
