#pragma once
// The one HTTPS client of the suite: every download and upload goes through it.
//
// - https only: any other scheme is refused before a connection is made, with
//   QNetworkReply::ProtocolUnknownError (301);
// - certificates and host names are always verified; the only way to trust more is to add CA
//   certificates (a test's own CA), never to switch verification off;
// - redirects are followed from https to https only, at most kMaxRedirects times;
// - every answer carries its status, its body (cut off by the request's limit: an answer
//   larger than the limit fails) and ends within the request's time limit, counted on the
//   program's clock.
#include "platform/system/Clock.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QFile;
class QNetworkAccessManager;

namespace zentyr::net {

inline constexpr qint64 kDefaultBodyLimit = 1024 * 1024;
inline constexpr int kMaxRedirects = 3;

// Errors of our own, in the framework's codes.
inline constexpr QNetworkReply::NetworkError kRefusedScheme = QNetworkReply::ProtocolUnknownError;
inline constexpr QNetworkReply::NetworkError kBodyTooLarge = QNetworkReply::UnknownContentError;
inline constexpr QNetworkReply::NetworkError kTimeLimit = QNetworkReply::TimeoutError;
inline constexpr QNetworkReply::NetworkError kRedirectRefused = QNetworkReply::InsecureRedirectError;

struct HttpsRequest {
    QUrl url;
    QByteArray method = "GET";
    QByteArray body;         ///< sent with a POST or PUT
    QByteArray contentType;  ///< of the body
    qint64 bodyLimit = kDefaultBodyLimit;
    std::chrono::milliseconds timeLimit{20000};
    QString downloadFile;  ///< when set, the body is written to this file instead of the answer
};

struct HttpsAnswer {
    int status = 0;  ///< 0 when no HTTP answer arrived
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;

    bool ok() const { return error == QNetworkReply::NoError; }
};

// The address as it may appear in a log: no user name, password, query or fragment.
QString addressForLog(const QUrl& url);
// An https address with a host: the only kind the suite connects to.
bool isHttpsAddress(const QUrl& url);
// The TLS of every transfer: the peer verified, the extra CA certificates trusted as well.
QSslConfiguration verifiedTls(const QList<QSslCertificate>& extraCaCertificates);

// One request under way. It deletes itself after finished().
class HttpsTransfer : public QObject {
    Q_OBJECT
public:
    ~HttpsTransfer() override;
    /// Ends the transfer now: it finishes with OperationCanceledError.
    void abort();
    bool isFinished() const { return m_finished; }
    const HttpsAnswer& answer() const { return m_answer; }

signals:
    void progress(qint64 received, qint64 total);
    void finished(const zentyr::net::HttpsAnswer& answer);

private:
    friend class HttpsClient;
    HttpsTransfer(const HttpsRequest& request, std::shared_ptr<system::Clock> clock, QObject* parent);
    void attach(QNetworkReply* reply);
    void startDeadline();
    bool followRedirect();
    void take();
    void failWith(QNetworkReply::NetworkError error, const QString& text);
    void finish();

    HttpsRequest m_request;
    std::shared_ptr<system::Clock> m_clock;  // shared: the transfer is deleted later than its end
    std::function<QNetworkReply*(const HttpsRequest&)> m_send;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QFile> m_file;
    system::Clock::TimerId m_deadline = 0;
    qint64 m_received = 0;
    int m_redirects = 0;
    bool m_finished = false;
    HttpsAnswer m_answer;
    QNetworkReply::NetworkError m_ownError = QNetworkReply::NoError;
    QString m_ownErrorText;
};

// Transfers must not outlive their client.
class HttpsClient {
public:
    explicit HttpsClient(QNetworkAccessManager& network, QList<QSslCertificate> extraCaCertificates = {},
                         std::shared_ptr<system::Clock> clock = system::processClock());

    /// Starts the request; finished() comes from the event loop, also for a refused address.
    HttpsTransfer* start(const HttpsRequest& request, QObject* parent = nullptr);
    /// Sends the request and waits for its end in an event loop (events keep flowing).
    HttpsAnswer startAndWait(const HttpsRequest& request);

    system::Clock& clock() const { return *m_clock; }

private:
    QNetworkReply* send(const HttpsRequest& request);

    QNetworkAccessManager& m_network;
    QList<QSslCertificate> m_extraCaCertificates;
    std::shared_ptr<system::Clock> m_clock;
};

}  // namespace zentyr::net
