#include "common/net/HttpsClient.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace zentyr::net {
namespace {

// The framework reports an HTTP error status (404, 500, ...) as an error: to us it is an
// answer like any other, which the caller judges by its status.
const QList<int> kRedirectStatuses{301, 302, 303, 307, 308};

bool isStatusError(QNetworkReply::NetworkError error)
{
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

}  // namespace

bool isHttpsAddress(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QSslConfiguration verifiedTls(const QList<QSslCertificate>& extraCaCertificates)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCaCertificates.isEmpty())
        tls.addCaCertificates(extraCaCertificates);
    return tls;
}

QString addressForLog(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

HttpsTransfer::HttpsTransfer(const HttpsRequest& request, std::shared_ptr<system::Clock> clock, QObject* parent)
    : QObject(parent), m_request(request), m_clock(std::move(clock))
{
}

HttpsTransfer::~HttpsTransfer()
{
    // A finished transfer has no deadline left and leaves the clock alone: it is deleted later
    // than its end, when a clock its caller kept may be gone.
    if (m_deadline)
        m_clock->cancel(m_deadline);
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpsTransfer::attach(QNetworkReply* reply)
{
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &HttpsTransfer::take);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_request.bodyLimit)
            failWith(kBodyTooLarge, QStringLiteral("the answer announces more than %1 bytes").arg(m_request.bodyLimit));
    });
    connect(reply, &QNetworkReply::finished, this, &HttpsTransfer::finish);
}

void HttpsTransfer::startDeadline()
{
    m_deadline = m_clock->schedule(m_request.timeLimit, [self = QPointer<HttpsTransfer>(this)] {
        if (self) {
            self->m_deadline = 0;
            self->failWith(kTimeLimit, QStringLiteral("no complete answer within the time limit"));
        }
    });
}

bool HttpsTransfer::followRedirect()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = m_reply->header(QNetworkRequest::LocationHeader).toUrl();
    if (!kRedirectStatuses.contains(status) || location.isEmpty())
        return false;
    const QUrl target = m_reply->url().resolved(location);
    if (target.scheme() != QLatin1String("https")) {
        m_ownError = kRedirectRefused;
        m_ownErrorText = QStringLiteral("redirect to a non-https address refused");
        return false;
    }
    if (++m_redirects > kMaxRedirects) {
        m_ownError = QNetworkReply::TooManyRedirectsError;
        m_ownErrorText = QStringLiteral("too many redirects");
        return false;
    }
    m_reply->disconnect(this);
    m_reply->deleteLater();
    if (status == 303)
        m_request.method = "GET";
    m_request.url = target;
    m_received = 0;
    m_answer.body.clear();
    if (m_file)
        m_file->resize(0);
    attach(m_send(m_request));  // within the first request's time limit
    return true;
}

void HttpsTransfer::take()
{
    if (!m_reply || m_ownError != QNetworkReply::NoError)
        return;
    const QByteArray more = m_reply->readAll();
    m_received += more.size();
    if (m_received > m_request.bodyLimit) {
        failWith(kBodyTooLarge, QStringLiteral("the answer is larger than %1 bytes").arg(m_request.bodyLimit));
        return;
    }
    if (m_file)
        m_file->write(more);
    else
        m_answer.body.append(more);
    // Counted here, as the bytes are taken: the framework's own progress signal is held back
    // between reports close together, so a transfer that stalls would show none of its bytes.
    if (!more.isEmpty()) {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        emit progress(m_received, length.isValid() ? length.toLongLong() : -1);
    }
}

void HttpsTransfer::failWith(QNetworkReply::NetworkError error, const QString& text)
{
    if (m_finished || m_ownError != QNetworkReply::NoError)
        return;
    m_ownError = error;
    m_ownErrorText = text;
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();  // finishes the reply, and so this transfer
}

void HttpsTransfer::abort()
{
    if (m_reply && !m_reply->isFinished())
        m_reply->abort();
}

void HttpsTransfer::finish()
{
    if (m_finished)
        return;
    if (m_reply && m_ownError == QNetworkReply::NoError && followRedirect())
        return;
    m_finished = true;
    m_clock->cancel(m_deadline);
    m_deadline = 0;
    if (m_reply) {
        take();
        m_answer.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_answer.error = m_reply->error();
        m_answer.errorText = m_reply->errorString();
        if (m_answer.status > 0 && isStatusError(m_answer.error)) {
            m_answer.error = QNetworkReply::NoError;
            m_answer.errorText.clear();
        }
        m_reply->disconnect(this);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_ownError != QNetworkReply::NoError) {
        m_answer.error = m_ownError;
        m_answer.errorText = m_ownErrorText;
    }
    if (!m_answer.ok())
        m_answer.body.clear();
    if (m_file) {
        m_file->close();
        if (!m_answer.ok())
            m_file->remove();  // half a file is no download
    }
    emit finished(m_answer);
    deleteLater();
}

HttpsClient::HttpsClient(QNetworkAccessManager& network, QList<QSslCertificate> extraCaCertificates,
                         std::shared_ptr<system::Clock> clock)
    : m_network(network), m_extraCaCertificates(std::move(extraCaCertificates)), m_clock(std::move(clock))
{
}

HttpsTransfer* HttpsClient::start(const HttpsRequest& request, QObject* parent)
{
    auto* transfer = new HttpsTransfer(request, m_clock, parent);
    const auto refuse = [transfer](QNetworkReply::NetworkError error, const QString& text) {
        transfer->failWith(error, text);
        QTimer::singleShot(0, transfer, &HttpsTransfer::finish);
        return transfer;
    };
    if (!isHttpsAddress(request.url))
        return refuse(kRefusedScheme, QStringLiteral("only https addresses are fetched"));
    if (!request.downloadFile.isEmpty()) {
        transfer->m_file = std::make_unique<QFile>(request.downloadFile);
        if (!transfer->m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            transfer->m_file.reset();
            return refuse(QNetworkReply::UnknownContentError, QStringLiteral("the download file cannot be written"));
        }
    }
    transfer->m_send = [this](const HttpsRequest& next) { return send(next); };
    transfer->attach(send(request));
    transfer->startDeadline();
    return transfer;
}

QNetworkReply* HttpsClient::send(const HttpsRequest& request)
{
    QNetworkRequest networkRequest(request.url);
    networkRequest.setSslConfiguration(verifiedTls(m_extraCaCertificates));
    // Redirects are followed by the transfer, which checks each target first.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    return request.method == "GET" ? m_network.get(networkRequest)
                                   : m_network.sendCustomRequest(networkRequest, request.method, request.body);
}

HttpsAnswer HttpsClient::startAndWait(const HttpsRequest& request)
{
    HttpsAnswer result;
    bool done = false;
    QEventLoop loop;
    HttpsTransfer* transfer = start(request);
    QObject::connect(transfer, &HttpsTransfer::finished, &loop, [&](const HttpsAnswer& answer) {
        result = answer;
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    return result;
}

}  // namespace zentyr::net
