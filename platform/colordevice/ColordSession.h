#pragma once
// colord's calls as the programs make them (Colord.cpp): one connection per bus address, each
// call bounded (look-ups by the program's budget of the minute, writes by their own bound, each
// call charged at least a millisecond, so that the number of calls is bounded too) and colord not
// asked for a while after it left one unanswered.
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

#include <algorithm>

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
// A profile stays until colord stops ("disk" is for devices only), for a device made later to
// get it from colord's mapping database.
inline const QString kProfileScope = QStringLiteral("normal");
inline constexpr int kProfileIdOffset = 84;
inline constexpr int kProfileIdSize = 16;

base::Error failure(ColordError error, const QString& context);
QString md5Hex(const QByteArray& bytes);

QString systemBusAddress(const QString& given);

// One connection per bus address for the process, made again when the bus went away.
base::Result<QDBusConnection> busAt(const QString& address);

// What a call is for: a look-up shares the program's budget, a write (a profile the user set, or
// an install) has a bound of its own, so that look-ups that spent the minute never leave the
// desktop's colour service untold.
enum class CallKind { LookUp, Write };

// Each call costs the budget or a write's bound at least this much, however fast colord answers:
// a walk over a colord that lists many thousand devices ends within the same bound as a slow one.
inline constexpr qint64 kLeastChargeUs = 1000;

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
    /// Charges a call that took `us` (at least kLeastChargeUs) and returns what was charged. Calls
    /// close together share one entry, so that the record stays small however many there are.
    qint64 charge(const QString& address, qint64 us)
    {
        const qint64 charged = std::max(us, kLeastChargeUs);
        QMutexLocker lock(&m_mutex);
        Spent& spent = m_spent[address];
        if (!spent.entries.isEmpty() && spent.entries.last().opened.elapsed() < kChargeSliceMs)
            spent.entries.last().us += charged;
        else
            spent.entries.append({QDeadlineTimer(kBudgetPeriodMs), startedTimer(), charged});
        spent.total += charged;
        return charged;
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
        if (quietBuses().quiet(m_address, m_kind))
            return failure(ColordError::Unanswered,
                           method + ": colord left a " + QString(write ? "write" : "call") + " unanswered less than " +
                               QString::number(kQuietAfterNoReplyMs / 1000) + " s ago and is not asked again yet");
        // The budget spent is a call left unanswered: colord is too slow to be waited on.
        const qint64 leftUs = write
            ? std::min(m_bound.remainingTime() * 1000, qint64(kWriteBoundMs) * 1000 - m_chargedUs)
            : quietBuses().budgetLeftUs(m_address);
        if (leftUs <= 0) {
            quietBuses().silence(m_address, m_kind);
            return failure(ColordError::Unanswered,
                           method + ": colord's calls took the " +
                               QString::number((write ? kWriteBoundMs : kBudgetMs) / 1000) + " s " +
                               (write ? "a write is given" : "they are given a minute"));
        }
        QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
        message.setArguments(arguments);
        QElapsedTimer took;
        took.start();
        const int timeoutMs = int(std::max<qint64>(1, (leftUs + 999) / 1000));
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, timeoutMs);
        const qint64 charged = quietBuses().charge(m_address, took.nsecsElapsed() / 1000);
        if (write)
            m_chargedUs += charged;
        if (reply.type() == QDBusMessage::ErrorMessage) {
            const ColordError kind = colordErrorOfName(reply.errorName());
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
    qint64 m_chargedUs = 0;  // a write's calls, each at least kLeastChargeUs
};

base::Result<Session> sessionAt(const QString& given, CallKind kind = CallKind::LookUp);

// Registers the file with colord under `id`, passing it open (colord may not read the user's
// folders); one of that id made meanwhile is the one.
base::Result<QString> registerProfile(Session& session, const QString& id, const QString& scope, const QString& path,
                                      StringMap properties);
// The profile out of colord; one gone meanwhile is no error.
base::Status deleteProfile(Session& session, const QString& profile);

}  // namespace zentyr::colordevice::detail
