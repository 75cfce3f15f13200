#include "tests/support/SlowColord.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

namespace zentyr::test {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
constexpr int kStartMs = 10000;
// The bus's own method the marks call: the monitor sees it after every call made before it.
const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kMark = QStringLiteral("GetId");
// The monitor reads on after it let the calls before the mark wait their time.
constexpr int kMarkMs = 60000;

}  // namespace

SlowColord::SlowColord(ColordDaemon& colord, int answerAfterMs, std::function<void(const QString&)> beforeAnswer)
    : m_colord(colord), m_answerAfterMs(answerAfterMs), m_beforeAnswer(std::move(beforeAnswer))
{
    const QString name = "slow-colord " + colord.busAddress();
    QDBusConnection bus = QDBusConnection::connectToBus(colord.busAddress(), name);
    const QString owner = bus.isConnected() ? bus.interface()->serviceOwner(kService).value() : QString();
    QDBusConnection::disconnectFromBus(name);
    if (owner.isEmpty() || QStandardPaths::findExecutable("dbus-monitor").isEmpty())
        return;
    m_thread = std::thread([this, owner] { watch(owner); });
    const QDeadlineTimer deadline(kStartMs);
    while (!m_ready && !deadline.hasExpired())
        QThread::msleep(10);
}

SlowColord::~SlowColord()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_colord.resume();
}

int SlowColord::callsMadeSoFar()
{
    const int before = m_marks;
    const QString name = "slow-colord mark " + m_colord.busAddress();
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_colord.busAddress(), name);
        (void)bus.call(QDBusMessage::createMethodCall(kBus, "/org/freedesktop/DBus", kBus, kMark));
    }
    QDBusConnection::disconnectFromBus(name);
    const QDeadlineTimer deadline(kMarkMs);
    while (m_marks == before && !deadline.hasExpired())
        QThread::msleep(5);
    return m_marks == before ? -1 : int(m_calls);
}

bool SlowColord::heldAgain()
{
    const QDeadlineTimer deadline(kMarkMs);
    while (m_watching && !m_held && !deadline.hasExpired())
        QThread::msleep(5);
    return m_held;
}

void SlowColord::watch(const QString& colordName)
{
    QProcess monitor;
    // Calls by its name or its bus address alike; a reply goes to the caller's address. Line by
    // line: into a pipe the monitor's output would come in blocks, long after the calls.
    monitor.start("stdbuf",
                  {"-oL", "dbus-monitor", "--address", m_colord.busAddress(), "--profile",
                   "type='method_call',destination='" + kService + "'",
                   "type='method_call',destination='" + kBus + "',member='" + kMark + "'",
                   "type='method_call',destination='" + colordName + "'",
                   "type='method_return',sender='" + colordName + "'", "type='error',sender='" + colordName + "'"});
    if (!monitor.waitForStarted(kStartMs)) {
        m_ready = true;
        return;
    }
    // The monitor gives up its own name once it watches: from then on no call goes unseen.
    QByteArray start;
    while (!m_stop && !m_ready && monitor.state() == QProcess::Running) {
        monitor.waitForReadyRead(50);
        start += monitor.readAllStandardOutput();
        if (start.contains("\tNameLost")) {
            m_colord.pause();
            m_held = true;
            m_watching = true;
            m_ready = true;
        }
    }
    m_ready = true;
    // The calls let through and not answered yet, by caller and serial: colord stops again once
    // it answered them all.
    QSet<QString> answering;
    while (!m_stop && monitor.state() == QProcess::Running) {
        if (!monitor.canReadLine() && !monitor.waitForReadyRead(50))
            continue;
        while (monitor.canReadLine()) {
            // "mc", time, serial, sender, destination, path, interface, member; "mr" and "err",
            // time, serial, sender, destination, the serial of the call answered.
            const QStringList fields = QString::fromUtf8(monitor.readLine()).trimmed().split('\t');
            const QString type = fields.value(0);
            if (type == "mc" && fields.value(4) == kBus && fields.value(7) == kMark) {
                ++m_marks;
            } else if (type == "mc" && (fields.value(4) == kService || fields.value(4) == colordName)) {
                ++m_calls;
                if (m_beforeAnswer)
                    m_beforeAnswer(fields.value(7));
                const QDeadlineTimer answer(m_answerAfterMs);
                while (!m_stop && !answer.hasExpired())
                    QThread::msleep(5);
                answering.insert(fields.value(3) + ' ' + fields.value(2));
                m_held = false;
                // Waiting for its answer here would be one more call to let through.
                m_colord.resume(false);
            } else if ((type == "mr" || type == "err") && fields.value(3) == colordName &&
                       answering.remove(fields.value(4) + ' ' + fields.value(5)) && answering.isEmpty()) {
                m_colord.pause();
                m_held = true;
            }
        }
    }
    monitor.kill();
    monitor.waitForFinished();
}

}  // namespace zentyr::test
