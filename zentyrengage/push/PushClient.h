#pragma once
// The push-notification client as the push manager uses it: the operations it calls and the
// results it relies on. Results and messages may arrive on any thread.
#include "zentyrengage/base/EngageError.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zentyr::engage {

class PushClient {
public:
    /// One call per message received: the payload's members.
    using NotificationHandler = std::function<void(const QJsonObject& payload)>;
    /// An error, or none and the device token.
    using RegistrationCompletion = std::function<void(const std::optional<EngageError>& error, const QString& token)>;
    using Completion = std::function<void(const std::optional<EngageError>& error)>;

    /// The pattern that stands for every topic this installation is subscribed to.
    static inline const QString kAllTopics = QStringLiteral("*");

    virtual ~PushClient() = default;

    /// Later registrations use this app id.
    virtual void setAppId(const QString& appId) = 0;
    /// Completes once per call.
    virtual void registerDevice(RegistrationCompletion completion) = 0;
    virtual void unsubscribe(const QString& topicPattern, Completion completion) = 0;
    virtual void subscribe(const QString& topic, Completion completion) = 0;
};

/// Creates the one client of the process with its notification handler.
using PushClientFactory = std::function<std::unique_ptr<PushClient>(PushClient::NotificationHandler handler)>;

}  // namespace zentyr::engage
