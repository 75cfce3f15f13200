#pragma once
// Fetches the environment's configuration document once, decrypts the push app id and tells
// its delegate, held weakly: a delegate gone by then gets nothing.
#include "zentyrengage/app/SecureRequest.h"
#include "zentyrengage/base/EngageError.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

class QNetworkAccessManager;
class QNetworkReply;

namespace zentyr::engage {

class EnvironmentsManagerDelegate;

class EnvironmentsManager : public QObject {
    Q_OBJECT
public:
    struct LoadInfoParams {
        QString configEndpointUrl;
        QString apiKey;
        QString appIdSalt;
        QString trustedCertificatesFile;
    };
    struct EnvironmentInfoDTO {
        QString pushy_app_id;
        QString event_tracking_url;
        QString error_tracking_url;
    };
    struct EnvironmentInfo {
        QString pushAppId;  // empty when it does not decrypt
        QString eventsTrackingUrl;
        QString errorsTrackingUrl;
    };

    explicit EnvironmentsManager(QObject* parent = nullptr);
    ~EnvironmentsManager() override;

    void setDelegate(std::weak_ptr<EnvironmentsManagerDelegate> delegate) { m_delegate = std::move(delegate); }
    /// Tests wait less than the minute a silent server is given.
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    /// One request; the outcome reaches the delegate once, at once for an address that is not
    /// an https URL.
    void loadInfo(const LoadInfoParams& params);

    /// The document: an object with the three string members; any other member is ignored.
    static std::variant<EnvironmentInfoDTO, EngageError> decodeDocument(QByteArrayView body);
    // The answer holds three short texts: anything near this size is not one, and is not kept.
    static constexpr qint64 kMaxAnswerBytes = 1024 * 1024;
    static std::optional<QString> decryptAppId(QByteArrayView base64Text, const QString& salt);

private:
    void handleResponse(QNetworkReply* reply, const QByteArray& body, const LoadInfoParams& params);
    void reportFailure(const EngageError& error);

    std::weak_ptr<EnvironmentsManagerDelegate> m_delegate;
    QNetworkAccessManager* m_network;
    std::chrono::milliseconds m_timeout = kTransferTimeout;
};

class EnvironmentsManagerDelegate {
public:
    virtual ~EnvironmentsManagerDelegate() = default;
    virtual void environmentsManagerDidReceiveInfo(const EnvironmentsManager::EnvironmentInfo& info) = 0;
    virtual void environmentsManagerDidFail(const EngageError& error) = 0;
};

}  // namespace zentyr::engage
