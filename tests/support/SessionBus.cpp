/*
 * Starts dbus-daemon and takes the one line it prints, its address; each early return leaves
 * m_address empty, which available() reports as false.
 */
#include "tests/support/SessionBus.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace zentyr::test {

SessionBus::SessionBus()
{
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty() || !m_dir.isValid())
        return;
    m_daemon.start(daemon,
                   {"--session", "--nofork", "--nosyslog", "--print-address=1", "--address=unix:dir=" + m_dir.path()});
    if (!m_daemon.waitForStarted(30000))
        return;
    const QDeadlineTimer deadline(30000);
    // A daemon that exits or stays silent for 30 s ends the wait, and the empty read leaves no
    // address.
    while (!m_daemon.canReadLine() && !deadline.hasExpired() && m_daemon.state() == QProcess::Running)
        m_daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

SessionBus::~SessionBus() { m_daemon.end(10000); }

}  // namespace zentyr::test
