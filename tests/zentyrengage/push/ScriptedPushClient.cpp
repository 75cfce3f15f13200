#include "tests/zentyrengage/push/ScriptedPushClient.h"

namespace zentyr::engage::test {

QStringList ScriptedPushState::takeCalls()
{
    std::lock_guard lock(mutex);
    QStringList taken;
    taken.swap(calls);
    return taken;
}

bool ScriptedPushState::answerRegistration(const std::optional<EngageError>& error, const QString& token)
{
    PushClient::RegistrationCompletion completion;
    {
        std::lock_guard lock(mutex);
        if (registrations.empty())
            return false;
        completion = std::move(registrations.front());
        registrations.pop_front();
    }
    completion(error, token);
    return true;
}

bool ScriptedPushState::answerRequest(const std::optional<EngageError>& error)
{
    PushClient::Completion completion;
    {
        std::lock_guard lock(mutex);
        if (requests.empty())
            return false;
        completion = std::move(requests.front());
        requests.pop_front();
    }
    completion(error);
    return true;
}

void ScriptedPushState::deliver(const QJsonObject& payload)
{
    PushClient::NotificationHandler installed;
    {
        std::lock_guard lock(mutex);
        installed = handler;
    }
    if (installed)
        installed(payload);
}

void ScriptedPushClient::setAppId(const QString& appId)
{
    std::lock_guard lock(m_state->mutex);
    m_state->calls << QStringLiteral("appId ") + appId;
}

void ScriptedPushClient::registerDevice(RegistrationCompletion completion)
{
    std::lock_guard lock(m_state->mutex);
    m_state->calls << QStringLiteral("register");
    m_state->registrations.push_back(std::move(completion));
}

void ScriptedPushClient::unsubscribe(const QString& topicPattern, Completion completion)
{
    std::lock_guard lock(m_state->mutex);
    m_state->calls << QStringLiteral("unsubscribe ") + topicPattern;
    m_state->requests.push_back(std::move(completion));
}

void ScriptedPushClient::subscribe(const QString& topic, Completion completion)
{
    std::lock_guard lock(m_state->mutex);
    m_state->calls << QStringLiteral("subscribe ") + topic;
    m_state->requests.push_back(std::move(completion));
}

PushClientFactory ScriptedPushClient::factory(std::shared_ptr<ScriptedPushState> state)
{
    return [state](PushClient::NotificationHandler handler) -> std::unique_ptr<PushClient> {
        std::lock_guard lock(state->mutex);
        ++state->created;
        state->handler = std::move(handler);
        return std::make_unique<ScriptedPushClient>(state);
    };
}

}  // namespace zentyr::engage::test
