#pragma once
// The folder's own (Colord.cpp and StandIn.cpp), never reached through a public header: colord's
// calls as the programs make them, one connection per bus address, each call bounded (look-ups by
// the program's budget of the minute, writes by their own bound, each call charged at least a
// millisecond, so that the number of calls is bounded too) and colord not asked for a while after
// it left one unanswered.
#include "common/base/Result.h"
#include "platform/colordevice/ColordError.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace zentyr::colordevice::detail {

inline const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
inline const QString kManager = QStringLiteral("org.freedesktop.ColorManager");
inline const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");
inline const QString kProfile = QStringLiteral("org.freedesktop.ColorManager.Profile");
using StringMap = QMap<QString, QString>;
// A profile stays until colord stops ("disk" is for devices only), for a device made later to
// get it from colord's mapping database.
inline const QString kProfileScope = QStringLiteral("normal");

base::Error failure(ColordError error, const QString& context);
QString md5Hex(const QByteArray& bytes);

// What a call is for: a look-up shares the program's budget, a write (a profile the user set, or
// an install) has a bound of its own, so that look-ups that spent the minute never leave the
// desktop's colour service untold. A sweep of ours (what stand-ins left, at the tray's start) has
// a shorter bound of its own, and spending it takes nothing from the others and says so: colord
// answered, the sweep asked too much.
enum class CallKind { LookUp, Write, Sweep };

class Session {
public:
    Session(QDBusConnection bus, QString address, CallKind kind);

    base::Result<QVariantList> call(const QString& path, const QString& interface, const QString& method,
                                    const QVariantList& arguments);
    base::Result<QString> path(const QString& method, const QVariantList& arguments, const QString& on = kManagerPath,
                               const QString& interface = kManager);
    /// The object paths a manager's method answers with (GetDevicesByKind, GetProfiles).
    base::Result<QList<QDBusObjectPath>> paths(const QString& method, const QVariantList& arguments);
    base::Result<QVariant> property(const QString& path, const QString& interface, const QString& name);
    base::Result<QStringList> deviceProfiles(const QString& device);
    /// Each display device colord lists, with the profiles it holds, until `visit` fails: a device
    /// gone meanwhile is skipped, colord out of time ends the walk with its error.
    base::Status forEachDisplayDevice(
        const std::function<base::Status(const QString& device, const QStringList& profiles)>& visit);
    bool passesFiles() const;

private:
    QDBusConnection m_bus;
    QString m_address;
    CallKind m_kind;
    QDeadlineTimer m_bound;
    qint64 m_chargedUs = 0;  // a write's or a sweep's calls, each at least the least charge
};

base::Result<Session> sessionAt(const QString& given, CallKind kind = CallKind::LookUp);

// Registers the file with colord under `id`, passing it open (colord may not read the user's
// folders); one of that id made meanwhile is the one.
base::Result<QString> registerProfile(Session& session, const QString& id, const QString& scope, const QString& path,
                                      StringMap properties);
// The profile out of colord; one gone meanwhile is no error.
base::Status deleteProfile(Session& session, const QString& profile);

}  // namespace zentyr::colordevice::detail
