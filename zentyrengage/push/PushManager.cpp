#include "zentyrengage/push/PushManager.h"

#include "zentyrengage/base/DeviceToken.h"
#include "zentyrengage/base/Diagnostics.h"
#include "zentyrengage/base/UserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonValue>

namespace zentyr::engage {
namespace {

const QString kTokenKey = QStringLiteral("pushyToken");
const QString kTopicCharacters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-");

// Queued even from the main thread, so a result never runs inside the call that asked for it.
template <typename Work>
void onMainThread(Work work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

std::optional<QString> optionalString(const QJsonObject& payload, const char* key)
{
    const QJsonValue value = payload.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

}  // namespace

PushManager::PushManager(PushClientFactory makeClient) : m_makeClient(std::move(makeClient)) {}

std::shared_ptr<PushManager> PushManager::create(PushClientFactory makeClient)
{
    return std::shared_ptr<PushManager>(new PushManager(std::move(makeClient)));
}

void PushManager::start(const StartParams& params)
{
    if (!m_pushClient) {
        // Held weakly: the manager owns the client, and so its handler.
        m_pushClient = m_makeClient([weak = weak_from_this()](const QJsonObject& payload) {
            onMainThread([weak, payload] {
                if (const auto self = weak.lock())
                    self->handleNotification(payload);
            });
        });
    }
    m_pushClient->setAppId(params.appId);
    // The completion keeps the manager alive; it moves its hold into the main thread's call so
    // that the last hold never ends on the client's thread.
    m_pushClient->registerDevice(
        [self = shared_from_this(), params](const std::optional<EngageError>& error, const QString& token) mutable {
            onMainThread(
                [self = std::move(self), params, error, token] { self->handleRegistration(error, token, params); });
        });
}

void PushManager::handleRegistration(const std::optional<EngageError>& error, const QString& token,
                                     const StartParams& params)
{
    if (error) {
        if (const auto delegate = m_delegate.lock())
            delegate->pushManagerDidFailToRegister(*error);
        logWithTimestamp(QStringLiteral("Registration failed: ") + error->description);
        return;
    }
    setUserDefault(kTokenKey, token);
    if (const auto delegate = m_delegate.lock()) {
        setDeviceToken(token);
        delegate->pushManagerDidRegister(token);
    }
    const QString topic = makeTopic(params);
    if (!m_pushClient)
        return;
    m_pushClient->unsubscribe(
        PushClient::kAllTopics, [self = shared_from_this(), topic](const std::optional<EngageError>& result) mutable {
            onMainThread([self = std::move(self), topic, result] { self->handleUnsubscribeResult(result, topic); });
        });
}

void PushManager::handleUnsubscribeResult(const std::optional<EngageError>& error, const QString& topic)
{
    if (error) {
        writeLine(QStringLiteral("Unsubscribe failed: ") + error->description);
        return;
    }
    logWithTimestamp(QStringLiteral("Unsubscribed from all topics successfully"));
    m_pushClient->subscribe(
        topic, [self = shared_from_this(), topic](const std::optional<EngageError>& result) mutable {
            onMainThread([self = std::move(self), topic, result] { self->handleSubscribeResult(result, topic); });
        });
}

void PushManager::handleSubscribeResult(const std::optional<EngageError>& error, const QString& topic)
{
    if (error)
        writeLine(QStringLiteral("Subscribe failed: ") + error->description);
    else
        logWithTimestamp(QStringLiteral("Subscribed to ") + topic + QStringLiteral(" topic successfully"));
}

void PushManager::handleNotification(const QJsonObject& payload)
{
    if (m_delegate.expired())
        return;
    const std::optional<QString> message = optionalString(payload, "message");
    if (!message)
        return;
    const std::optional<QString> title = optionalString(payload, "title");
    const std::optional<QString> url = optionalString(payload, "url");
    const std::optional<QString> campaignSegmentId = optionalString(payload, "campaignSegmentId");
    logWithTimestamp(QStringLiteral("Received notification: ") + messageSummary(campaignSegmentId, *message));
    if (const auto delegate = m_delegate.lock())
        delegate->pushManagerDidReceiveNotification(title, *message, url, campaignSegmentId);
}

QString PushManager::makeTopic(const StartParams& params)
{
    QString product;
    for (const char32_t scalar : params.productLine.toUcs4())
        product += encodeTopicScalar(scalar);
    return QStringList{params.protocolVersion, params.region, params.language, product}.join(QLatin1Char('_'));
}

QString PushManager::encodeTopicScalar(char32_t scalar)
{
    if (scalar < 0x80 && kTopicCharacters.contains(QChar(static_cast<char16_t>(scalar))))
        return QString(QChar(static_cast<char16_t>(scalar)));
    return QStringLiteral(".%1").arg(static_cast<uint>(scalar), 2, 16, QLatin1Char('0')).toUpper();
}

void PushManager::logWithTimestamp(const QString& message)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    writeLine(QLatin1Char('[') + stamp + QStringLiteral("] ") + message);
}

}  // namespace zentyr::engage
