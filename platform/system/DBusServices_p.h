#pragma once
// The D-Bus side of the system services: connections by address, keep-awake inhibitors (with
// the X servers' own screen savers beside them) and logind's sleep signal. Kept out of the
// public headers.
#include "platform/system/DesktopSystemServices.h"
#include "platform/system/XServersAwake_p.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include <mutex>
#include <variant>

namespace zentyr::system {

// A bus connection: the standard bus when no address is given, else a private one.
class BusConnection {
public:
    BusConnection(QDBusConnection::BusType type, const QString& address);
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    QDBusConnection& get() { return m_connection; }

private:
    QString m_privateName;  // empty for the shared standard connection
    QDBusConnection m_connection;
};

class DesktopSystemServices::Inhibitor {
public:
    Inhibitor(const QString& sessionAddress, const QString& systemAddress, const QStringList& xDisplays,
              std::chrono::milliseconds beat);
    ~Inhibitor();

    base::Result<KeepAwakeToken> inhibit(const QString& reason);
    base::Status release(KeepAwakeToken token);

private:
    using ScreenSaverCookie = uint32_t;
    // monostate: no D-Bus service took it, only the X servers hold.
    using BusHold = std::variant<std::monostate, ScreenSaverCookie, QDBusUnixFileDescriptor>;
    struct Held {
        BusHold bus;
        bool xServers = false;
    };
    BusHold inhibitOnBus(const QString& reason, QString& why);
    void releaseHeld(const Held& held);

    BusConnection m_session;
    BusConnection m_system;
    XServersAwake m_xServers;
    std::mutex m_heldMutex;  // the tokens, which any thread may take and give back
    std::map<KeepAwakeToken, Held> m_held;
    KeepAwakeToken m_nextToken = 1;
};

}  // namespace zentyr::system
