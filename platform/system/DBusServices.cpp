/*
 * Talks to the screen saver and logind over D-Bus to keep the machine awake, and turns logind's
 * sleep signal into Qt signals. An inhibit call tries the session bus first, then the system bus,
 * and in either case asks the X servers too; what was obtained is stored under a token. Releasing
 * the token, or destroying the Inhibitor, undoes each part. The token table is guarded by a mutex
 * that is never held during a bus call.
 */
#include "platform/system/DBusServices_p.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusReply>

#include <atomic>

namespace zentyr::system {
namespace {

// Bounds each blocking call. An inhibit that gets no answer from either service can therefore take
// about twice this, 6 seconds.
constexpr int kCallTimeoutMs = 3000;

const QString kScreenSaverService = "org.freedesktop.ScreenSaver";
const QString kScreenSaverPath = "/org/freedesktop/ScreenSaver";
const QString kLogindService = "org.freedesktop.login1";
const QString kLogindPath = "/org/freedesktop/login1";
const QString kLogindManager = "org.freedesktop.login1.Manager";

QDBusConnection openBus(QDBusConnection::BusType type, const QString& address, const QString& privateName)
{
    if (address.isEmpty())
        return type == QDBusConnection::SessionBus ? QDBusConnection::sessionBus() : QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(address, privateName);
}

QString newPrivateName(const QString& address)
{
    // Qt finds connections by name, so two private connections under one name would share a link,
    // and closing one would cut the other. The atomic count gives zentyr-system-1, zentyr-system-2
    // and so on from any thread.
    static std::atomic<int> counter{0};
    return address.isEmpty() ? QString() : QString("zentyr-system-%1").arg(++counter);
}

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Zentyr") : name;
}

base::Error failure(SystemError code, const QString& detail)
{
    return base::Error{static_cast<int>(code), std::string(systemErrorText(code)) + ": " + detail.toStdString()};
}

}  // namespace

// The name must be ready before openBus uses it, which holds because m_privateName is declared
// before m_connection.
BusConnection::BusConnection(QDBusConnection::BusType type, const QString& address)
    : m_privateName(newPrivateName(address)), m_connection(openBus(type, address, m_privateName))
{
}

BusConnection::~BusConnection()
{
    if (!m_privateName.isEmpty()) {
        // Qt closes a named connection only once no QDBusConnection object refers to it, so our
        // own reference is dropped first. The shared standard buses are left open for their other
        // users.
        m_connection = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_privateName);
    }
}

DesktopSystemServices::Inhibitor::Inhibitor(const QString& sessionAddress, const QString& systemAddress,
                                            const QStringList& xDisplays, std::chrono::milliseconds beat)
    : m_session(QDBusConnection::SessionBus, sessionAddress),
      m_system(QDBusConnection::SystemBus, systemAddress),
      m_xServers(xDisplays, beat)
{
}

DesktopSystemServices::Inhibitor::~Inhibitor()
{
    // No lock is taken: nobody may still be calling in while the object is destroyed. The buses
    // and X servers are members, so they are still alive here.
    for (const auto& [token, held] : m_held)
        releaseHeld(held);
}

base::Result<KeepAwakeToken> DesktopSystemServices::Inhibitor::inhibit(const QString& reason)
{
    QString why;
    // Done before the lock, so a slow service does not stop other threads from releasing. Braces
    // evaluate left to right, and the X servers are held even when a bus service accepted.
    Held held{inhibitOnBus(reason, why), m_xServers.hold()};
    // One hold of either kind is enough for success; only when both are lacking does the caller
    // get the collected reasons.
    if (std::holds_alternative<std::monostate>(held.bus) && !held.xServers)
        return failure(SystemError::NotSupported, "keeping the system awake (" + why + "; no X server)");
    const std::lock_guard lock(m_heldMutex);
    m_held.emplace(m_nextToken, std::move(held));
    // Counting starts at 1, so 0 is never handed out and can mean "nothing held" in release().
    return m_nextToken++;
}

// Returns the first hold granted, or monostate with `why` filled with both reasons, such as "no
// session bus; no system bus".
DesktopSystemServices::Inhibitor::BusHold DesktopSystemServices::Inhibitor::inhibitOnBus(const QString& reason,
                                                                                          QString& why)
{
    if (m_session.get().isConnected()) {
        auto call =
            QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService, "Inhibit");
        call << applicationName() << reason;
        const QDBusReply<uint32_t> cookie = m_session.get().call(call, QDBus::Block, kCallTimeoutMs);
        if (cookie.isValid())
            return cookie.value();
        why = cookie.error().message();
    } else {
        why = "no session bus";
    }
    if (m_system.get().isConnected()) {
        auto call = QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, "Inhibit");
        call << QStringLiteral("idle") << applicationName() << reason << QStringLiteral("block");
        const QDBusReply<QDBusUnixFileDescriptor> fd = m_system.get().call(call, QDBus::Block, kCallTimeoutMs);
        // A valid reply may still carry an unusable descriptor, and without an open one logind
        // keeps no inhibitor.
        if (fd.isValid() && fd.value().isValid())
            return fd.value();
        why += "; " + (fd.isValid() ? QStringLiteral("logind gave no descriptor") : fd.error().message());
    } else {
        why += "; no system bus";
    }
    return std::monostate{};
}

base::Status DesktopSystemServices::Inhibitor::release(KeepAwakeToken token)
{
    // Lets callers release a token they never obtained without checking first.
    if (token == 0)
        return base::Status::success();
    Held held;
    {
        // The entry leaves the table under the lock and is undone outside it. Two threads giving
        // back the same token cannot both undo it: the second gets UnknownToken.
        const std::lock_guard lock(m_heldMutex);
        const auto found = m_held.find(token);
        if (found == m_held.end())
            return failure(SystemError::UnknownToken, QString::number(token));
        held = std::move(found->second);
        m_held.erase(found);
    }
    releaseHeld(held);
    return base::Status::success();
}

void DesktopSystemServices::Inhibitor::releaseHeld(const Held& held)
{
    // logind ends the inhibitor when the last copy of its descriptor closes, which the
    // variant's destruction does; the screen saver is told.
    if (const auto* cookie = std::get_if<ScreenSaverCookie>(&held.bus)) {
        auto call =
            QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService, "UnInhibit");
        call << *cookie;
        // The reply is not looked at, so release() reports success even if the screen saver did
        // not answer.
        m_session.get().call(call, QDBus::Block, kCallTimeoutMs);
    }
    if (held.xServers)
        m_xServers.release();
}

namespace {

// Passes on logind's PrepareForSleep, which carries true just before the system sleeps and false
// after it wakes. It is available only if the bus was reached and the signal connected at
// construction; there is no later retry.
class LogindSleepWakeSource : public SleepWakeSource {
    Q_OBJECT
public:
    explicit LogindSleepWakeSource(const QString& address) : m_bus(QDBusConnection::SystemBus, address)
    {
        // Naming the service makes Qt deliver only signals whose sender owns that name.
        m_available = m_bus.get().isConnected() &&
            m_bus.get().connect(kLogindService, kLogindPath, kLogindManager, "PrepareForSleep", this,
                                SLOT(prepareForSleep(bool)));
    }
    bool available() const override { return m_available; }

private slots:
    void prepareForSleep(bool starting)
    {
        if (starting)
            emit goingToSleep();
        else
            emit wokeUp();
    }

private:
    BusConnection m_bus;
    bool m_available = false;
};

}  // namespace

std::unique_ptr<SleepWakeSource> makeLogindSleepWakeSource(const QString& busAddress)
{
    return std::make_unique<LogindSleepWakeSource>(busAddress);
}

}  // namespace zentyr::system

#include "DBusServices.moc"
