#include "zentyrengage/app/EnvironmentsManager.h"

#include "zentyrengage/app/AppIdCipher.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <memory>

namespace zentyr::engage {
namespace {
EngageError decodingError(const QString& description) { return {QStringLiteral("DecodingError"), 0, description}; }
EngageError answerTooLarge()
{
    return decodingError(QStringLiteral("The configuration answer is larger than %1 bytes")
                             .arg(EnvironmentsManager::kMaxAnswerBytes));
}
}  // namespace

EnvironmentsManager::EnvironmentsManager(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

EnvironmentsManager::~EnvironmentsManager() = default;

void EnvironmentsManager::reportFailure(const EngageError& error)
{
    if (auto delegate = m_delegate.lock())
        delegate->environmentsManagerDidFail(error);
}

void EnvironmentsManager::loadInfo(const LoadInfoParams& params)
{
    const std::optional<QUrl> url = parseHttpsUrl(params.configEndpointUrl);
    if (!url) {
        reportFailure({QStringLiteral("Invalid URL"), 0, QStringLiteral("Invalid URL")});
        return;
    }
    QNetworkRequest request = makeSecureRequest(*url, params.trustedCertificatesFile, m_timeout);
    request.setRawHeader("x-api-key", params.apiKey.toUtf8());
    QNetworkReply* reply = m_network->get(request);
    // Taken as it arrives and held to the limit, so that an endless or huge answer is cut off
    // instead of filling the memory.
    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::readyRead, this, [reply, body, tooLarge] {
        if (*tooLarge)
            return;
        body->append(reply->read(kMaxAnswerBytes + 1 - body->size()));
        if (body->size() > kMaxAnswerBytes || reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() >
                kMaxAnswerBytes) {
            *tooLarge = true;
            body->clear();
            reply->abort();
        }
    });
    // The reply belongs to the network manager, so a manager gone takes its completions along.
    connect(reply, &QNetworkReply::finished, this, [this, reply, params, body, tooLarge] {
        reply->deleteLater();
        if (*tooLarge) {
            reportFailure(answerTooLarge());
            return;
        }
        body->append(reply->read(kMaxAnswerBytes + 1 - body->size()));
        handleResponse(reply, *body, params);
    });
}

void EnvironmentsManager::handleResponse(QNetworkReply* reply, const QByteArray& body, const LoadInfoParams& params)
{
    if (std::optional<EngageError> error = transportError(*reply)) {
        reportFailure(*error);
        return;
    }
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        reportFailure({QStringLiteral("No data received"), 0, QStringLiteral("No data received")});
        return;
    }
    if (body.size() > kMaxAnswerBytes) {
        reportFailure(answerTooLarge());
        return;
    }
    const auto decoded = decodeDocument(body);
    if (const auto* error = std::get_if<EngageError>(&decoded)) {
        reportFailure(*error);
        return;
    }
    const auto& document = std::get<EnvironmentInfoDTO>(decoded);
    const EnvironmentInfo info{decryptAppId(document.pushy_app_id.toUtf8(), params.appIdSalt).value_or(QString()),
                               document.event_tracking_url, document.error_tracking_url};
    if (auto delegate = m_delegate.lock())
        delegate->environmentsManagerDidReceiveInfo(info);
}

std::variant<EnvironmentsManager::EnvironmentInfoDTO, EngageError>
EnvironmentsManager::decodeDocument(QByteArrayView body)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return decodingError(parseError.errorString());
    if (!document.isObject())
        return decodingError(QStringLiteral("The document is not an object"));
    const QJsonObject object = document.object();
    EnvironmentInfoDTO dto;
    const std::pair<const char*, QString*> members[] = {{"pushy_app_id", &dto.pushy_app_id},
                                                        {"event_tracking_url", &dto.event_tracking_url},
                                                        {"error_tracking_url", &dto.error_tracking_url}};
    for (const auto& [name, field] : members) {
        const QJsonValue value = object.value(QLatin1String(name));
        if (!value.isString())
            return decodingError(QStringLiteral("Member %1 is missing or not a string").arg(QLatin1String(name)));
        *field = value.toString();
    }
    return dto;
}

std::optional<QString> EnvironmentsManager::decryptAppId(QByteArrayView base64Text, const QString& salt)
{
    return decryptAppIdText(base64Text, salt);
}

}  // namespace zentyr::engage
