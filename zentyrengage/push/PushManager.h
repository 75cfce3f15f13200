#pragma once
// Registers the installation with the push service, keeps its device token and subscribes it
// to the one topic of its parameters; messages go to the delegate. The client answers on
// threads of its own: every result and message is handed to the main thread before the
// delegate or the device token is touched.
#include "zentyrengage/push/PushClient.h"

#include <QString>

#include <memory>
#include <optional>

namespace zentyr::engage {

class PushManagerDelegate {
public:
    virtual ~PushManagerDelegate() = default;
    virtual void pushManagerDidRegister(const QString& deviceToken) = 0;
    virtual void pushManagerDidFailToRegister(const EngageError& error) = 0;
    virtual void pushManagerDidReceiveNotification(const std::optional<QString>& title, const QString& message,
                                                   const std::optional<QString>& url,
                                                   const std::optional<QString>& campaignSegmentId) = 0;
};

class PushManager final : public std::enable_shared_from_this<PushManager> {
public:
    struct StartParams {
        QString appId;
        QString protocolVersion;
        QString region;
        QString language;
        QString productLine;
    };

    /// No client yet: `makeClient` creates it at the first start.
    static std::shared_ptr<PushManager> create(PushClientFactory makeClient);

    void setDelegate(std::weak_ptr<PushManagerDelegate> delegate) { m_delegate = std::move(delegate); }

    /// Sets the app id and registers again; may be called more than once (main thread).
    void start(const StartParams& params);

    static QString makeTopic(const StartParams& params);
    /// The scalar itself when it is a letter, digit or "-", else "." and its hex value.
    static QString encodeTopicScalar(char32_t scalar);
    /// "[yyyy-MM-dd HH:mm:ss.zzz] " in local time, then the message.
    static void logWithTimestamp(const QString& message);

    // The client's answers, on the main thread.
    void handleRegistration(const std::optional<EngageError>& error, const QString& token, const StartParams& params);
    void handleUnsubscribeResult(const std::optional<EngageError>& error, const QString& topic);
    void handleSubscribeResult(const std::optional<EngageError>& error, const QString& topic);
    void handleNotification(const QJsonObject& payload);

private:
    explicit PushManager(PushClientFactory makeClient);

    std::weak_ptr<PushManagerDelegate> m_delegate;
    std::unique_ptr<PushClient> m_pushClient;
    PushClientFactory m_makeClient;
};

}  // namespace zentyr::engage
