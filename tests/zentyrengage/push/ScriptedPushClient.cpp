#include "tests/zentyrengage/push/ScriptedPushClient.h"

namespace zentyr::engage::test {

QStringList ScriptedPushState::takeCalls()
{
    std::lock_guard lock(mutex);
    QStringList taken;
    taken.swap(calls);
    return taken;
}

namespace {
// Calls the oldest waiting completion with `results`, outside the lock; false when none waits.
template <typename Completion, typename... Results>
bool answerOldest(std::mutex& mutex, std::deque<Completion>& waiting, const Results&... results)
{
    Completion completion;
    {
        std::lock_guard lock(mutex);
        if (waiting.empty())
            return false;
        completion = std::move(waiting.front());
        waiting.pop_front();
    }
    completion(results...);
    return true;
}
}  // namespace

bool ScriptedPushState::answerRegistration(const std::optional<EngageError>& error, const QString& token)
{
    return answerOldest(mutex, registrations, error, token);
}

bool ScriptedPushState::answerRequest(const std::optional<EngageError>& error)
{
    return answerOldest(mutex, requests, error);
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
