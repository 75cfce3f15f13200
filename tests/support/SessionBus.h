#pragma once
// A private D-Bus message bus (dbus-daemon --session) for one test, on a socket in a
// temporary folder; it stops with the object. available() is false when it did not start,
// and the test should then skip. It ends with the test process however that ends, and the
// services the bus started for its clients with it (ServerProcess).
#include "tests/support/ServerProcess.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zentyr::test {

class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool available() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    ServerProcess m_daemon{QStringLiteral("the session bus"), m_dir.filePath("bus.log"), true};
    QString m_address;
};

}  // namespace zentyr::test
