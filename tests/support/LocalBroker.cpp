#include "tests/support/LocalBroker.h"

#include "tests/support/TestCertificate.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace zentyr::test {
namespace {

constexpr int kAttempts = 3;
const QString kDynamicSecurityPlugin = QStringLiteral("/usr/lib/x86_64-linux-gnu/mosquitto_dynamic_security.so");
constexpr int kStartMilliseconds = 15000;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Run as root the broker would switch to its own user, which cannot read the test's folder.
QByteArray currentUserName()
{
    const passwd* entry = getpwuid(getuid());
    return entry ? QByteArray(entry->pw_name) : QByteArray("root");
}

}  // namespace

// Anonymous clients are in one group whose role denies the given filters. The plug-in turns
// away a user name it does not know (and one it knows without a password), so clients of a
// broker with an ACL connect without one.
bool LocalBroker::writeAcl(const QStringList& deniedSubscriptions)
{
    QJsonArray acls;
    for (const QString& filter : deniedSubscriptions)
        acls.append(QJsonObject{{"acltype", "subscribePattern"}, {"topic", filter}, {"priority", 0}, {"allow", false}});
    const QJsonObject roleRef{{"rolename", "limited"}};
    const QJsonObject config{
        {"defaultACLAccess",
         QJsonObject{
             {"publishClientSend", true}, {"publishClientReceive", true}, {"subscribe", true}, {"unsubscribe", true}}},
        {"clients", QJsonArray{}},
        {"groups", QJsonArray{QJsonObject{{"groupname", "everyone"}, {"roles", QJsonArray{roleRef}}}}},
        {"roles", QJsonArray{QJsonObject{{"rolename", "limited"}, {"acls", acls}}}},
        {"anonymousGroup", "everyone"},
    };
    return QFileInfo::exists(kDynamicSecurityPlugin) &&
        writeFile(m_dir.filePath("acl.json"), QJsonDocument(config).toJson());
}

quint16 freeLocalPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

LocalBroker::LocalBroker(const Options& options)
{
    const bool withAcl = !options.deniedSubscriptions.isEmpty();
    const QString executable =
        QStandardPaths::findExecutable("mosquitto", {"/usr/sbin", "/usr/local/sbin", "/usr/bin"});
    const TestCertificate& tls = TestCertificate::get();
    if (executable.isEmpty() || !m_dir.isValid() || tls.certificate.isNull() ||
        !writeFile(m_dir.filePath("broker.pem"), tls.certificate.toPem()) ||
        !writeFile(m_dir.filePath("broker.key"), tls.key.toPem()) ||
        (withAcl && !writeAcl(options.deniedSubscriptions)))
        return;
    for (int attempt = 0; attempt < kAttempts && !available(); ++attempt) {
        const quint16 candidate = options.port != 0 ? options.port : freeLocalPort();
        if (candidate != 0 && startOn(candidate, executable, withAcl))
            m_port = candidate;
    }
}

bool LocalBroker::startOn(quint16 port, const QString& executable, bool withAcl)
{
    QByteArray config = "per_listener_settings false\n"
                        "allow_anonymous true\n"
                        "persistence false\n"
                        "log_dest stderr\n"
                        "log_type error\nlog_type warning\nlog_type notice\nlog_type information\nlog_type subscribe\n"
                        "user " +
        currentUserName() + "\nlistener " + QByteArray::number(port) +
        " 127.0.0.1\n"
        "certfile " +
        QFile::encodeName(certificateFile()) + "\nkeyfile " + QFile::encodeName(m_dir.filePath("broker.key")) + "\n";
    if (withAcl)
        config += "plugin " + QFile::encodeName(kDynamicSecurityPlugin) + "\nplugin_opt_config_file " +
            QFile::encodeName(m_dir.filePath("acl.json")) + "\n";
    const QString configFile = m_dir.filePath("mosquitto.conf");
    if (!writeFile(configFile, config))
        return false;
    // Its log goes into a file (ServerProcess): a pipe nobody reads would fill and stop it.
    m_broker.start(executable, {"-c", configFile});
    if (!m_broker.waitForStarted(kStartMilliseconds))
        return false;
    // Up once its own log says it runs, which it says only after opening its listener: a
    // connection alone could reach another test process's broker that took the port between
    // the probe and this start, while this one gave up on it.
    const QDeadlineTimer deadline(kStartMilliseconds);
    QFile log(m_dir.filePath("broker.log"));
    while (!deadline.hasExpired() && m_broker.state() == QProcess::Running) {
        if (log.isOpen() || log.open(QIODevice::ReadOnly)) {
            log.seek(0);
            if (log.readAll().contains(" running\n"))
                return true;
        }
        m_broker.waitForFinished(50);
    }
    stop();
    return false;
}

LocalBroker::~LocalBroker() { stop(); }

QString LocalBroker::url() const { return QStringLiteral("ssl://127.0.0.1:%1").arg(m_port); }

QString LocalBroker::log() const
{
    QFile file(m_dir.filePath("broker.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void LocalBroker::stop()
{
    m_broker.end(10000);
}

}  // namespace zentyr::test
