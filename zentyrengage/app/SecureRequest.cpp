#include "zentyrengage/app/SecureRequest.h"

#include "common/base/RegularFile.h"
#include "common/net/HttpsClient.h"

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
    // A loop ends where the update check's ends, not at the framework's fifty.
    request.setMaximumRedirectsAllowed(net::kMaxRedirects);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Read as a regular file of settings' size: a pipe named there would block the request.
    if (const auto trusted = trustedFile.isEmpty() ? base::Result<QByteArray>(QByteArray())
                                                   : base::readRegularFile(trustedFile, base::kMaxSettingsBytes))
        tls.addCaCertificates(QSslCertificate::fromData(trusted.value(), QSsl::Pem));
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
