#pragma once
// The push client over MQTT (Eclipse Paho, asynchronous, TLS only): registering connects with
// a clean session under the installation's own client id, which is the device token; the app
// id is the user name. Messages carry what a toast shows and the link its OK opens, so the
// broker's certificate is checked against the system's and the settings' trusted ones, and
// any other scheme than ssl:// is refused before a connection is tried. After a lost
// connection Paho reconnects by itself and the client subscribes its topics again. Paho calls
// back on its own threads; so do the completions and the notification handler.
#include "zentyrengage/push/PushClient.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <mutex>
#include <vector>

namespace zentyr::engage {

class PahoPushClient final : public PushClient {
public:
    struct Settings {
        QString brokerUrl;                // "ssl://host:port"
        QString trustedCertificatesFile;  // PEM, besides the system's; none when empty
    };

    static constexpr qsizetype kMaxPayloadBytes = 64 * 1024;

    PahoPushClient(Settings settings, NotificationHandler handler);
    ~PahoPushClient() override;
    PahoPushClient(const PahoPushClient&) = delete;
    PahoPushClient& operator=(const PahoPushClient&) = delete;

    void setAppId(const QString& appId) override;
    void registerDevice(RegistrationCompletion completion) override;
    /// "*" is every topic subscribed through this client in this run.
    void unsubscribe(const QString& topicPattern, Completion completion) override;
    /// QoS 1; a topic holding an MQTT wildcard or a NUL is refused.
    void subscribe(const QString& topic, Completion completion) override;

    /// One UTF-8 JSON object of at most kMaxPayloadBytes; nothing for anything else.
    static std::optional<QJsonObject> decodePayload(QByteArrayView payload);
    /// The installation's client id: made at random once and kept in the user defaults.
    static QString installationId();

    struct Request;

private:
    struct Callbacks;
    friend struct Callbacks;

    std::optional<EngageError> ensureHandle();
    void connect();  // under no lock
    void finishRegistrations(const std::optional<EngageError>& error);
    void resubscribeAfterReconnect();

    const Settings m_settings;
    const NotificationHandler m_handler;
    void* m_handle = nullptr;  // MQTTAsync
    QString m_clientId;
    QByteArray m_caPath;
    QByteArray m_trustStore;

    std::mutex m_mutex;  // what Paho's threads share with the caller's
    QString m_appId;
    QByteArray m_connectingUserName;
    std::optional<QByteArray> m_connectedUserName;  // set while connected
    bool m_connecting = false;
    bool m_lost = false;
    std::vector<RegistrationCompletion> m_pendingRegistrations;
    QSet<QString> m_subscribedTopics;
};

}  // namespace zentyr::engage
