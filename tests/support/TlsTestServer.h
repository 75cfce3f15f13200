#pragma once
// The local HTTPS server of the network tests: 127.0.0.1 at a free port, with a certificate
// for IP 127.0.0.1 signed by a CA that the test process makes with openssl at run time.
// Nothing trusts that CA unless a client is given it (testCaFile() for the store's setting).
// The Untrusted server shows a self-signed certificate nobody trusts.
//
// Routes answer with a status, a body and headers, after a delay, or drop the connection
// mid-answer or stall in it; an unknown path answers 404. Every request is recorded (bounded).
#include <QAbstractHttpServer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace zentyr::test {

struct TestRoute {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/xml";
    QList<QPair<QByteArray, QByteArray>> headers;  ///< beyond the type (a redirect's Location)
    std::chrono::milliseconds delay{0};
    bool dropMidAnswer = false;   ///< half the body, then the connection is cut
    bool stallMidAnswer = false;  ///< the first bytes of the body, then silence: a transfer that never ends
};

// A route's answer: the status and the body, of the type given.
inline TestRoute respond(int status, QByteArray body = {}, QByteArray contentType = "application/xml")
{
    TestRoute route;
    route.status = status;
    route.body = std::move(body);
    route.contentType = std::move(contentType);
    return route;
}

struct RecordedRequest {
    QByteArray method;  ///< "GET", "POST", ...
    QString path;
    QString query;  ///< empty without one
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;  ///< at most kRecordedBodyLimit bytes
};

class TlsTestServer : public QAbstractHttpServer {
public:
    enum class Certificate { SignedByTestCa, Untrusted };
    static constexpr std::size_t kRecordLimit = 1000;
    static constexpr qsizetype kRecordedBodyLimit = 64 * 1024;

    explicit TlsTestServer(Certificate certificate = Certificate::SignedByTestCa);
    ~TlsTestServer() override;

    quint16 port() const { return m_port; }
    /// "https://127.0.0.1:<port>" and the path.
    QUrl url(const QString& path = {}) const;
    void route(const QString& path, TestRoute answer);
    /// A one-time answer to that path: these are used up in the order given, before the route.
    void routeOnce(const QString& path, TestRoute answer);
    const std::vector<RecordedRequest>& requests() const { return m_requests; }
    int requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

    /// The test CA: its certificate, and a PEM file holding it for the store's setting.
    static const QList<QSslCertificate>& testCa();
    static QString testCaFile();
    /// An https address on 127.0.0.1 at which nothing listens (a port the process keeps bound).
    static QUrl closedPortUrl(const QString& path = {});

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    static void answer(const TestRoute& route, QTcpSocket& socket);

    quint16 m_port = 0;
    std::map<QString, TestRoute> m_routes;
    std::map<QString, std::deque<TestRoute>> m_once;
    std::vector<RecordedRequest> m_requests;
};

}  // namespace zentyr::test
