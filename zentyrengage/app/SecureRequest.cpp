#include "zentyrengage/app/SecureRequest.h"

#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace zentyr::engage {

std::optional<QUrl> parseHttpsUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QNetworkRequest makeSecureRequest(const QUrl& url, const QString& trustedFile, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(url);
    // The API key rides in a header: a redirect may not carry it to another host or port.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!trustedFile.isEmpty())
        tls.addCaCertificates(
            QSslCertificate::fromPath(trustedFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString));
    request.setSslConfiguration(tls);
    return request;
}

std::optional<EngageError> transportError(const QNetworkReply& reply)
{
    if (reply.error() == QNetworkReply::NoError || reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return std::nullopt;
    return EngageError{QStringLiteral("QNetworkReply"), static_cast<int>(reply.error()), reply.errorString()};
}

}  // namespace zentyr::engage
