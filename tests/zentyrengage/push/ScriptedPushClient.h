#pragma once
// A push client that records each call and holds its completion until the test answers it,
// from whatever thread the test likes, as a real client answers from its own.
#include "zentyrengage/push/PushClient.h"

#include <QStringList>

#include <deque>
#include <memory>
#include <mutex>

namespace zentyr::engage::test {

struct ScriptedPushState {
    std::mutex mutex;
    QStringList calls;  // "appId X", "register", "unsubscribe *", "subscribe T"
    std::deque<PushClient::RegistrationCompletion> registrations;
    std::deque<PushClient::Completion> requests;  // unsubscribes and subscribes, in order
    PushClient::NotificationHandler handler;
    int created = 0;

    QStringList takeCalls();
    /// Answers the oldest open registration; false when none is open.
    bool answerRegistration(const std::optional<EngageError>& error, const QString& token = {});
    /// Answers the oldest open unsubscribe or subscribe.
    bool answerRequest(const std::optional<EngageError>& error);
    void deliver(const QJsonObject& payload);
};

class ScriptedPushClient final : public PushClient {
public:
    explicit ScriptedPushClient(std::shared_ptr<ScriptedPushState> state) : m_state(std::move(state)) {}
    void setAppId(const QString& appId) override;
    void registerDevice(RegistrationCompletion completion) override;
    void unsubscribe(const QString& topicPattern, Completion completion) override;
    void subscribe(const QString& topic, Completion completion) override;

    /// A factory that makes clients over `state` and counts them.
    static PushClientFactory factory(std::shared_ptr<ScriptedPushState> state);

private:
    std::shared_ptr<ScriptedPushState> m_state;
};

}  // namespace zentyr::engage::test
