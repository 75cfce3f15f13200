#pragma once
// A mosquitto broker for one test: a TLS listener on 127.0.0.1 at a free port with the shared
// test certificate, an optional ACL, started at construction and ended by its process id.
// available() is false when it did not come up; the test should then skip. The ACL is the
// dynamic-security plug-in's file: the broker's plain acl_file never refuses a subscription
// (it only withholds messages), and the tests need the refusal.
#include "tests/support/ServerProcess.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zentyr::test {

class LocalBroker {
public:
    struct Options {
        /// Topic filters no client may subscribe to (every other is allowed); none: no ACL. Under
        /// an ACL only anonymous clients (no user name) get in.
        QStringList deniedSubscriptions;
        /// A given port (a broker started again where another was), else a free one.
        quint16 port = 0;
    };

    LocalBroker() : LocalBroker(Options{}) {}
    explicit LocalBroker(const Options& options);
    ~LocalBroker();
    LocalBroker(const LocalBroker&) = delete;
    LocalBroker& operator=(const LocalBroker&) = delete;

    bool available() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    /// "ssl://127.0.0.1:port"
    QString url() const;
    /// The PEM certificate a client trusts to reach it.
    QString certificateFile() const { return m_dir.filePath("broker.pem"); }
    /// What the broker wrote so far.
    QString log() const;
    void stop();

private:
    bool startOn(quint16 port, const QString& executable, bool withAcl);
    bool writeAcl(const QStringList& deniedSubscriptions);

    QTemporaryDir m_dir;
    ServerProcess m_broker{QStringLiteral("mosquitto"), m_dir.filePath("broker.log")};
    quint16 m_port = 0;
};

/// Free TCP port on 127.0.0.1 (free when asked; a broker that loses the race is started again).
quint16 freeLocalPort();

}  // namespace zentyr::test
