/*
 * Runs colord for a test on a private D-Bus daemon and asks it questions over that bus. The
 * constructor starts the bus, then colord with the bus's printed address in its environment, and
 * waits until the service name is taken; a step that fails leaves its reason in m_problem, which
 * makes available() false. The queries go through call(), which blocks for the reply on one
 * connection shared per bus address. The readers turn a failed call into an empty result, so an
 * empty answer may also mean that colord is paused or gone.
 */
#include "tests/support/ColordDaemon.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace zentyr::test {

namespace {

const QString kColord = QStringLiteral("/usr/libexec/colord");
// The manager's interface has the same name as the service, so calls to kManagerPath pass this
// constant for both.
const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");
// Each wait takes this budget anew. The constructor has four such waits (the bus starting, its
// address, unshare starting, colord's name), so a slow machine may spend about 120 seconds in it.
constexpr int kStartMs = 30000;
// The test's own look at colord: the bus's own default, since a loaded machine may hold a
// just resumed colord longer than a program's shorter budget.
constexpr int kCallMs = 25000;

QDBusConnection testConnection(const QString& address)
{
    // QtDBus cannot marshal the property map that createDevice sends unless its type is
    // registered; registering it again at each call does no harm.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    const QString name = "colord-test " + address;
    // Finds the connection already open under this name, and opens one only when that is not
    // connected. It stays open between calls, which createDevice relies on: colord drops a "temp"
    // device when its creator leaves the bus.
    QDBusConnection bus(name);
    return bus.isConnected() ? bus : QDBusConnection::connectToBus(address, name);
}

// Properties.Get returns its value inside a D-Bus variant, so the real value lies one layer below
// the reply's argument.
QVariant unwrapped(const QVariant& value) { return value.value<QDBusVariant>().variant(); }

// Any user may connect and call: the tests speak to colord as another user too.
const char* const kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)";

}  // namespace

bool ColordDaemon::startBus()
{
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    QFile config(m_dir.filePath("bus.conf"));
    if (daemon.isEmpty() || !m_dir.isValid() || !config.open(QIODevice::WriteOnly))
        return false;
    config.write(QString(kBusConfig).arg(m_dir.path()).toUtf8());
    // Closing flushes the text to disk, which has to happen before dbus-daemon reads it.
    config.close();
    // With --nofork the process started here stays the bus itself, so its state can be watched and
    // it can be ended; --print-address=1 puts the address on standard output, where the loop below
    // reads it.
    m_bus.start(daemon, {"--config-file=" + config.fileName(), "--nofork", "--nosyslog", "--print-address=1"});
    if (!m_bus.waitForStarted(kStartMs))
        return false;
    const QDeadlineTimer deadline(kStartMs);
    // Waits for a whole line, since output may come in pieces, and gives up early if the bus
    // exits. With nothing read the address is empty and the method returns false.
    while (!m_bus.canReadLine() && !deadline.hasExpired() && m_bus.state() == QProcess::Running)
        m_bus.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    return !m_address.isEmpty();
}

ColordDaemon::ColordDaemon()
{
    if (!QFileInfo(kColord).isExecutable()) {
        m_problem = kColord + " is not installed";
        return;
    }
    if (!startBus()) {
        m_problem = "no private bus";
        m_missing = &rig::dbusDaemon;
        return;
    }
    // The bus is already up here, so busAddress() is filled even though available() is false.
    if (::geteuid() != 0) {
        m_problem = "colord's own database folder is replaced only as root";
        return;
    }
    // The address is set for the child alone; the test's own process environment is left as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", m_address);
    m_daemon.setProcessEnvironment(environment);
    // unshare execs the shell and the shell colord: the process is the daemon itself.
    m_daemon.start("unshare",
                   {"--mount", "--", "sh", "-c",
                    "mount -t tmpfs -o mode=0755 tmpfs /var/lib/colord && mkdir /var/lib/colord/icc && "
                    "exec " +
                        kColord});
    if (!m_daemon.waitForStarted(kStartMs)) {
        m_problem = "unshare did not start: " + m_daemon.errorString();
        return;
    }
    QDBusConnection bus = testConnection(m_address);
    const QDeadlineTimer deadline(kStartMs);
    while (!bus.interface()->isServiceRegistered(kService) && !deadline.hasExpired()) {
        // Without this check a colord that exits at once would cost the full wait, and its exit
        // code would go unreported.
        if (m_daemon.state() != QProcess::Running) {
            m_problem = QString("colord ended with %1 before it took its name: %2")
                            .arg(m_daemon.exitCode())
                            .arg(m_daemon.logTail(600));
            return;
        }
        QThread::msleep(50);
    }
    // The loop ends on the name or on the deadline; asking once more tells the two apart.
    if (!bus.interface()->isServiceRegistered(kService))
        m_problem = "colord did not take its name on the bus: " + m_daemon.logTail(600);
}

// The bus ends after colord, with its own member.
ColordDaemon::~ColordDaemon() { stop(); }

// A call() made while colord is stopped blocks for up to kCallMs and then returns an error.
void ColordDaemon::pause() { m_daemon.signalGroup(SIGSTOP); }

void ColordDaemon::resume()
{
    m_daemon.signalGroup(SIGCONT);
    // Back once it answers again: the calls queued while it stood still come first.
    if (m_daemon.state() != QProcess::Running)
        return;
    QDBusMessage ping = QDBusMessage::createMethodCall(kService, kManagerPath, "org.freedesktop.DBus.Peer", "Ping");
    // The deadline is looked at only between pings, and one ping may block for 25 seconds. If two
    // time out, the first ends at 25 seconds, the second at about 50, and only then does the loop
    // stop.
    const QDeadlineTimer deadline(kStartMs);
    while (testConnection(m_address).call(ping, QDBus::Block, kCallMs).type() == QDBusMessage::ErrorMessage &&
           !deadline.hasExpired())
        QThread::msleep(50);
}

void ColordDaemon::stop()
{
    // Read before end() changes the state. When colord is not running, as in the destructor after
    // an explicit stop() or when the constructor gave up early, there is no name to wait for.
    const bool running = m_daemon.state() != QProcess::NotRunning;
    m_daemon.end(10000);
    if (!running)
        return;
    // The name is gone from the bus only once the bus has seen the daemon leave.
    QDBusConnection bus = testConnection(m_address);
    const QDeadlineTimer deadline(10000);
    while (bus.interface()->isServiceRegistered(kService) && !deadline.hasExpired())
        QThread::msleep(20);
}

// An empty list alone does not mean failure, since a method without return values gives one too.
// Pass error to tell them apart: it is filled on failure and cleared on success.
QVariantList ColordDaemon::call(const QString& path, const QString& interface, const QString& method,
                                const QVariantList& arguments, QString* error) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = testConnection(m_address).call(message, QDBus::Block, kCallMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (error)
            *error = reply.errorName() + ": " + reply.errorMessage();
        return {};
    }
    if (error)
        error->clear();
    return reply.arguments();
}

QString ColordDaemon::device(const QString& deviceId) const
{
    const QVariantList reply = call(kManagerPath, kService, "FindDeviceById", {deviceId});
    return reply.isEmpty() ? QString() : reply.first().value<QDBusObjectPath>().path();
}

QStringList ColordDaemon::displayDevices() const
{
    const QVariantList reply = call(kManagerPath, kService, "GetDevicesByKind", {QStringLiteral("display")});
    QStringList out;
    // The paths arrive as an undecoded D-Bus array, which qdbus_cast turns into the list.
    if (!reply.isEmpty())
        for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(reply.first()))
            out << path.path();
    return out;
}

QString ColordDaemon::createDevice(const QString& deviceId, const QMap<QString, QString>& properties) const
{
    QMap<QString, QString> all = properties;
    // Replaces any Kind the caller put among the properties.
    all.insert("Kind", "display");
    const QVariantList reply =
        call(kManagerPath, kService, "CreateDevice", {deviceId, QStringLiteral("temp"), QVariant::fromValue(all)});
    return reply.isEmpty() ? QString() : reply.first().value<QDBusObjectPath>().path();
}

bool ColordDaemon::addProfile(const QString& device, const QString& file) const
{
    const QString profile = profileOfFile(file);
    // AddProfile's success is judged by the error text staying empty, not by the reply. A file
    // colord does not know sends no AddProfile and gives false.
    QString error;
    if (!profile.isEmpty())
        call(device, kDevice, "AddProfile", {QStringLiteral("soft"), QVariant::fromValue(QDBusObjectPath(profile))},
             &error);
    return !profile.isEmpty() && error.isEmpty();
}

// Suits properties whose value converts to a string; the metadata map and the profile list have
// readers of their own below.
QString ColordDaemon::deviceProperty(const QString& device, const QString& name) const
{
    const QVariantList reply = call(device, "org.freedesktop.DBus.Properties", "Get", {kDevice, name});
    return reply.isEmpty() ? QString() : unwrapped(reply.first()).toString();
}

QMap<QString, QString> ColordDaemon::deviceMetadata(const QString& device) const
{
    const QVariantList reply =
        call(device, "org.freedesktop.DBus.Properties", "Get", {kDevice, QStringLiteral("Metadata")});
    return reply.isEmpty() ? QMap<QString, QString>() : qdbus_cast<QMap<QString, QString>>(unwrapped(reply.first()));
}

QStringList ColordDaemon::deviceProfileFiles(const QString& device) const
{
    const QVariantList reply =
        call(device, "org.freedesktop.DBus.Properties", "Get", {kDevice, QStringLiteral("Profiles")});
    QStringList out;
    if (reply.isEmpty())
        return out;
    for (const QDBusObjectPath& profile : qdbus_cast<QList<QDBusObjectPath>>(unwrapped(reply.first()))) {
        const QVariantList file =
            call(profile.path(), "org.freedesktop.DBus.Properties", "Get",
                 {QStringLiteral("org.freedesktop.ColorManager.Profile"), QStringLiteral("Filename")});
        // A profile that cannot be read still takes its place as an empty string, so positions
        // match colord's list: with the second of two gone, the result is the first file and then
        // an empty string.
        out << (file.isEmpty() ? QString() : unwrapped(file.first()).toString());
    }
    return out;
}

QString ColordDaemon::profileOfFile(const QString& file) const
{
    const QVariantList reply = call(kManagerPath, kService, "FindProfileByFilename", {file});
    return reply.isEmpty() ? QString() : reply.first().value<QDBusObjectPath>().path();
}

}  // namespace zentyr::test
