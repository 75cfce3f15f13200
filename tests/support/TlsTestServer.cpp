/*
 * Runs an HTTPS server on loopback for tests. A request is first recorded, then matched by its
 * path alone: a queued one-time answer wins over the standing route, and a path with neither ends
 * as a 404. The answer is written to the socket as raw HTTP text, at once or from a timer, so
 * delayed answers need a running event loop. The certificates come from the openssl command on
 * first use and are then shared by the whole process; a failure in that setup, or in finding a
 * port, is thrown as a runtime_error.
 */
#include "tests/support/TlsTestServer.h"

#include "tests/support/TestCertificate.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace zentyr::test {
namespace {

// The CA and a server certificate it signed, made once per test process.
struct TestAuthority {
    // Holds the key and certificate files and is removed with this object, so the path from
    // testCaFile() is good until the static in get() is destroyed.
    QTemporaryDir dir;
    QList<QSslCertificate> ca;
    QSslCertificate server;
    QSslKey serverKey;

    TestAuthority()
    {
        const auto path = [this](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
        // -nodes leaves the private keys unencrypted, so that the signing step and QSslKey can
        // read them without a passphrase.
        const QStringList newKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        // Clients compare the host of the URL with subjectAltName, so the entry has to be the very
        // IP address that url() puts in.
        QFile extensions(path("server.ext"));
        if (!extensions.open(QIODevice::WriteOnly) ||
            extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                             "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n") < 0)
            throw std::runtime_error("cannot write the certificate extensions");
        // Closing flushes the buffered text to disk, where the signing step, a separate process,
        // reads it.
        extensions.close();
        run(QStringList{"req", "-x509"} + newKey +
            QStringList{"-days", "2", "-subj", "/CN=Zentyr Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                        "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-keyout", path("ca.key"), "-out",
                        path("ca.pem")});
        run(QStringList{"req"} + newKey +
            QStringList{"-subj", "/CN=127.0.0.1", "-keyout", path("server.key"), "-out", path("server.csr")});
        // Has to come last: it reads the CA's certificate and key, the signing request and the
        // extensions file written above.
        run({"x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
             "-CAcreateserial", "-days", "2", "-extfile", path("server.ext"), "-out", path("server.pem")});
        ca = QSslCertificate::fromPath(path("ca.pem"));
        const QList<QSslCertificate> servers = QSslCertificate::fromPath(path("server.pem"));
        QFile key(path("server.key"));
        // fromPath() reports an unreadable or malformed file only as an empty list, so the lists
        // are checked before first() is called.
        if (ca.isEmpty() || servers.isEmpty() || !key.open(QIODevice::ReadOnly))
            throw std::runtime_error("openssl made no test certificates");
        server = servers.first();
        serverKey = QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem);
    }

    static void run(const QStringList& arguments)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        // waitForFinished() is false when openssl could not be started as well as when it ran
        // longer than 60 seconds; the exit code is looked at only once the process has ended.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl failed: " + openssl.readAllStandardError().toStdString());
    }

    static const TestAuthority& get()
    {
        // Built on the first call, and by one thread only if several arrive together. If the
        // constructor throws, nothing is kept and the next call tries again.
        static const TestAuthority made;
        return made;
    }
};

QByteArray methodName(QHttpServerRequest::Method method)
{
    // The enum key in capitals: Get becomes GET. A value with no key of its own gives a null
    // pointer and so an empty array.
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(static_cast<int>(method))).toUpper();
}

}  // namespace

TlsTestServer::TlsTestServer(Certificate certificate)
{
    if (certificate == Certificate::SignedByTestCa) {
        const TestAuthority& authority = TestAuthority::get();
        sslSetup(authority.server, authority.serverKey);
    } else {
        const TestCertificate& untrusted = TestCertificate::get();
        sslSetup(untrusted.certificate, untrusted.key);
    }
    // Without a port argument the system picks a free one. sslSetup() has to come before this, as
    // it applies to the next listen().
    m_port = listen(QHostAddress::LocalHost);
    if (m_port == 0)
        throw std::runtime_error("the test server found no free port");
}

TlsTestServer::~TlsTestServer() = default;

QUrl TlsTestServer::url(const QString& path) const
{
    // The path follows the port directly, so it is either empty or starts with a slash. It is
    // filled in last, so that a percent escape in it is not taken for a place marker.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path));
}

// A second route for the same path replaces the first. The key is compared with the decoded path
// of the request, without its query.
void TlsTestServer::route(const QString& path, TestRoute answer) { m_routes[path] = std::move(answer); }

void TlsTestServer::routeOnce(const QString& path, TestRoute answer) { m_once[path].push_back(std::move(answer)); }

int TlsTestServer::requestsTo(const QString& path) const
{
    // Counts recorded requests only, so the number stops growing once kRecordLimit of them are
    // held.
    return static_cast<int>(
        std::count_if(m_requests.begin(), m_requests.end(), [&](const RecordedRequest& r) { return r.path == path; }));
}

const QList<QSslCertificate>& TlsTestServer::testCa() { return TestAuthority::get().ca; }

QString TlsTestServer::testCaFile() { return TestAuthority::get().dir.filePath(QStringLiteral("ca.pem")); }

QUrl TlsTestServer::closedPortUrl(const QString& path)
{
    // A port this process keeps bound and never listens on: connections to it are refused, and
    // no other test process can start a server there, as it could on a port only probed free.
    static const quint16 port = [] {
        const int held = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind() chooses a free one; getsockname() then writes that
        // port into the same struct in network byte order.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (held < 0 || ::bind(held, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the test server could not hold a closed port");
        return ntohs(address.sin_port);  // the socket stays open until the process ends
    }();
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path));
}

bool TlsTestServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Recorded before the lookup, so requests that end as a 404 are kept too. Past the limit
    // requests are still answered, just not recorded.
    if (m_requests.size() < kRecordLimit)
        m_requests.push_back({methodName(request.method()), request.url().path(), request.url().query(),
                              request.headers(), request.body().left(kRecordedBodyLimit)});
    // A copy, because pop_front() destroys the queued original and a delayed answer is sent after
    // this function has returned.
    TestRoute route;
    // A used-up queue stays in the map as an empty deque, hence the check before front().
    if (auto once = m_once.find(request.url().path()); once != m_once.end() && !once->second.empty()) {
        route = once->second.front();
        once->second.pop_front();
    } else if (const auto found = m_routes.find(request.url().path()); found != m_routes.end()) {
        route = found->second;
    } else {
        return false;  // answered by missingHandler
    }
    if (route.delay.count() <= 0) {
        answer(route, *socket);
        return true;
    }
    // With this as context the timer does not fire once the server is gone, and the QPointer turns
    // null if the socket is deleted during the delay; the answer is then dropped.
    QTimer::singleShot(route.delay, this, [route, guard = QPointer<QTcpSocket>(socket)] {
        if (guard)
            answer(route, *guard);
    });
    return true;
}

void TlsTestServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    answer(respond(404, "no such route", "text/plain"), *socket);
}

void TlsTestServer::answer(const TestRoute& route, QTcpSocket& socket)
{
    // Written by hand, so that a route can cut its answer short.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " Test\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    for (const auto& [name, value] : route.headers)
        head += name + ": " + value + "\r\n";
    // The full length is announced even when less is sent, which is how a client notices a cut: a
    // body of 100 bytes with dropMidAnswer promises 100 and delivers at most 50.
    head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n\r\n";
    socket.write(head);
    // Tested first, so it wins if both flags are set. The body must be longer than 10 bytes to
    // stall; a shorter one goes out whole and completes the answer.
    if (route.stallMidAnswer) {
        socket.write(route.body.left(10));
        return;
    }
    if (!route.dropMidAnswer) {
        socket.write(route.body);
        return;
    }
    socket.write(route.body.left(route.body.size() / 2));
    // abort() throws away whatever is still buffered, so the head and the half body are pushed out
    // first.
    socket.flush();
    socket.abort();
}

}  // namespace zentyr::test
