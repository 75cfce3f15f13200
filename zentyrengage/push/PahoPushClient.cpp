#include "zentyrengage/push/PahoPushClient.h"

#include "zentyrengage/base/UserDefaults.h"

#include <MQTTAsync.h>
#include <openssl/x509.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace zentyr::engage {
namespace {

const QString kClientIdKey = QStringLiteral("pushClientId");
constexpr int kQos = 1;
constexpr int kKeepAliveSeconds = 30;
constexpr int kConnectTimeoutSeconds = 15;
constexpr int kMinRetrySeconds = 1;
constexpr int kMaxRetrySeconds = 30;

EngageError pushError(const QString& description, int code = 0)
{
    return {QStringLiteral("PushClient"), code, description};
}

// CONNACK return codes of MQTT 3.1.1 come back as positive codes.
const std::array<const char*, 6> kRefusals = {
    "connection accepted",
    "connection refused: unacceptable protocol version",
    "connection refused: identifier rejected",
    "connection refused: server unavailable",
    "connection refused: bad user name or password",
    "connection refused: not authorised",
};

EngageError callError(int rc)
{
    const char* text = MQTTAsync_strerror(rc);
    return pushError(text ? QString::fromUtf8(text) : QStringLiteral("error %1").arg(rc), rc);
}

EngageError failureError(const MQTTAsync_failureData* response)
{
    if (!response)
        return pushError(QStringLiteral("the push broker did not answer"));
    if (response->message && *response->message)
        return pushError(QString::fromUtf8(response->message), response->code);
    if (response->code > 0 && static_cast<size_t>(response->code) < kRefusals.size())
        return pushError(QString::fromLatin1(kRefusals[static_cast<size_t>(response->code)]), response->code);
    return callError(response->code);
}

bool holdsWildcard(const QString& topic)
{
    return topic.contains(QLatin1Char('#')) || topic.contains(QLatin1Char('+')) || topic.contains(QChar(0));
}

bool isHexId(const QString& text)
{
    static const QString kHex = QStringLiteral("0123456789abcdef");
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](QChar c) { return kHex.contains(c); });
}

}  // namespace

// One subscribe or unsubscribe in flight: Paho's context for its two answers.
struct PahoPushClient::Request {
    PahoPushClient* client;
    QStringList topics;
    Completion completion;
};

struct PahoPushClient::Callbacks {
    static PahoPushClient* of(void* context) { return static_cast<PahoPushClient*>(context); }

    static void connected(void* context, MQTTAsync_successData*)
    {
        PahoPushClient* client = of(context);
        {
            std::lock_guard lock(client->m_mutex);
            client->m_connecting = false;
            client->m_connectedUserName = client->m_connectingUserName;
        }
        // Paho answers a reconnect through the same call; no registration waits then.
        client->resubscribeAfterReconnect();
        client->finishRegistrations(std::nullopt);
    }

    static void reconnected(void* context, char*)
    {
        PahoPushClient* client = of(context);
        {
            std::lock_guard lock(client->m_mutex);
            client->m_connectedUserName = client->m_connectingUserName;
        }
        client->resubscribeAfterReconnect();
    }

    static void connectFailed(void* context, MQTTAsync_failureData* response)
    {
        PahoPushClient* client = of(context);
        bool registering = false;
        {
            std::lock_guard lock(client->m_mutex);
            registering = client->m_connecting;
            client->m_connecting = false;
        }
        // Paho would go on trying a registration's connection too; only a lost one is retried.
        if (registering)
            MQTTAsync_disconnect(client->m_handle, nullptr);
        client->finishRegistrations(failureError(response));
    }

    static void disconnected(void* context, MQTTAsync_successData*) { of(context)->connect(); }
    static void disconnectFailed(void* context, MQTTAsync_failureData*) { of(context)->connect(); }

    static void connectionLost(void* context, char*)
    {
        PahoPushClient* client = of(context);
        std::lock_guard lock(client->m_mutex);
        client->m_connectedUserName.reset();
        client->m_lost = true;
    }

    static int messageArrived(void* context, char* topicName, int, MQTTAsync_message* message)
    {
        PahoPushClient* client = of(context);
        // A payload over the limit is not read at all.
        if (message->payloadlen >= 0 && message->payloadlen <= kMaxPayloadBytes) {
            const QByteArrayView payload(static_cast<const char*>(message->payload), message->payloadlen);
            if (const std::optional<QJsonObject> members = decodePayload(payload))
                client->m_handler(*members);
        }
        MQTTAsync_freeMessage(&message);
        MQTTAsync_free(topicName);
        return 1;
    }

    static void subscribed(void* context, MQTTAsync_successData* response)
    {
        std::unique_ptr<Request> request(static_cast<Request*>(context));
        if (response && response->alt.qos == MQTT_BAD_SUBSCRIBE) {
            request->completion(pushError(QStringLiteral("the broker refused the subscription"), MQTT_BAD_SUBSCRIBE));
            return;
        }
        {
            std::lock_guard lock(request->client->m_mutex);
            for (const QString& topic : request->topics)
                request->client->m_subscribedTopics.insert(topic);
        }
        request->completion(std::nullopt);
    }

    static void unsubscribed(void* context, MQTTAsync_successData*)
    {
        std::unique_ptr<Request> request(static_cast<Request*>(context));
        {
            std::lock_guard lock(request->client->m_mutex);
            for (const QString& topic : request->topics)
                request->client->m_subscribedTopics.remove(topic);
        }
        request->completion(std::nullopt);
    }

    static void requestFailed(void* context, MQTTAsync_failureData* response)
    {
        std::unique_ptr<Request> request(static_cast<Request*>(context));
        if (response && response->code == MQTT_BAD_SUBSCRIBE)
            request->completion(pushError(QStringLiteral("the broker refused the subscription"), response->code));
        else
            request->completion(failureError(response));
    }
};

PahoPushClient::PahoPushClient(Settings settings, NotificationHandler handler)
    : m_settings(std::move(settings)), m_handler(std::move(handler))
{
}

PahoPushClient::~PahoPushClient()
{
    if (!m_handle)
        return;
    MQTTAsync handle = m_handle;
    MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
    options.timeout = 1000;
    MQTTAsync_disconnect(handle, &options);
    MQTTAsync_destroy(&handle);
}

void PahoPushClient::setAppId(const QString& appId)
{
    std::lock_guard lock(m_mutex);
    m_appId = appId;
}

std::optional<EngageError> PahoPushClient::ensureHandle()
{
    if (m_handle)
        return std::nullopt;
    if (!m_settings.brokerUrl.startsWith(QLatin1String("ssl://")))
        return pushError(QStringLiteral("the push broker must use TLS"));
    m_clientId = installationId();
    m_caPath = QByteArray(X509_get_default_cert_dir());
    if (!m_settings.trustedCertificatesFile.isEmpty() && QFileInfo(m_settings.trustedCertificatesFile).isFile())
        m_trustStore = QFile::encodeName(m_settings.trustedCertificatesFile);

    MQTTAsync_createOptions create = MQTTAsync_createOptions_initializer;
    create.MQTTVersion = MQTTVERSION_3_1_1;
    MQTTAsync handle = nullptr;
    const int rc =
        MQTTAsync_createWithOptions(&handle, m_settings.brokerUrl.toUtf8().constData(), m_clientId.toUtf8().constData(),
                                    MQTTCLIENT_PERSISTENCE_NONE, nullptr, &create);
    if (rc != MQTTASYNC_SUCCESS)
        return callError(rc);
    MQTTAsync_setCallbacks(handle, this, &Callbacks::connectionLost, &Callbacks::messageArrived, nullptr);
    MQTTAsync_setConnected(handle, this, &Callbacks::reconnected);
    m_handle = handle;
    return std::nullopt;
}

void PahoPushClient::registerDevice(RegistrationCompletion completion)
{
    if (const std::optional<EngageError> error = ensureHandle()) {
        completion(error, QString());
        return;
    }
    bool registered = false;
    bool connectNow = false;
    bool reconnectFirst = false;
    {
        std::lock_guard lock(m_mutex);
        const QByteArray userName = m_appId.toUtf8();
        // Already registered under this app id: the same connection, its topics kept.
        registered = m_connectedUserName == userName && !m_connecting;
        if (!registered) {
            m_pendingRegistrations.push_back(std::move(completion));
            if (!m_connecting) {
                m_connecting = true;
                m_connectingUserName = userName;
                reconnectFirst = m_connectedUserName.has_value();
                connectNow = !reconnectFirst;
            }
        }
    }
    if (registered) {
        completion(std::nullopt, m_clientId);
        return;
    }
    if (reconnectFirst) {
        // Another app id: a new connection under its user name.
        MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
        options.onSuccess = &Callbacks::disconnected;
        options.onFailure = &Callbacks::disconnectFailed;
        options.context = this;
        if (MQTTAsync_disconnect(m_handle, &options) != MQTTASYNC_SUCCESS)
            connect();
    } else if (connectNow) {
        connect();
    }
}

void PahoPushClient::connect()
{
    QByteArray userName;
    {
        std::lock_guard lock(m_mutex);
        m_connectedUserName.reset();
        userName = m_connectingUserName;
    }
    MQTTAsync_SSLOptions tls = MQTTAsync_SSLOptions_initializer;
    tls.enableServerCertAuth = 1;
    tls.verify = 1;
    tls.CApath = m_caPath.constData();
    tls.trustStore = m_trustStore.isEmpty() ? nullptr : m_trustStore.constData();

    MQTTAsync_connectOptions options = MQTTAsync_connectOptions_initializer;
    options.MQTTVersion = MQTTVERSION_3_1_1;  // one attempt, no fallback to 3.1
    options.cleansession = 1;
    options.keepAliveInterval = kKeepAliveSeconds;
    options.connectTimeout = kConnectTimeoutSeconds;
    options.automaticReconnect = 1;
    options.minRetryInterval = kMinRetrySeconds;
    options.maxRetryInterval = kMaxRetrySeconds;
    options.username = userName.isEmpty() ? nullptr : userName.constData();
    options.ssl = &tls;
    options.onSuccess = &Callbacks::connected;
    options.onFailure = &Callbacks::connectFailed;
    options.context = this;
    const int rc = MQTTAsync_connect(m_handle, &options);
    if (rc != MQTTASYNC_SUCCESS) {
        {
            std::lock_guard lock(m_mutex);
            m_connecting = false;
        }
        finishRegistrations(callError(rc));
    }
}

void PahoPushClient::finishRegistrations(const std::optional<EngageError>& error)
{
    std::vector<RegistrationCompletion> waiting;
    {
        std::lock_guard lock(m_mutex);
        waiting.swap(m_pendingRegistrations);
    }
    for (RegistrationCompletion& completion : waiting)
        completion(error, error ? QString() : m_clientId);
}

void PahoPushClient::resubscribeAfterReconnect()
{
    QStringList topics;
    {
        std::lock_guard lock(m_mutex);
        if (!m_lost)
            return;
        m_lost = false;
        topics = QStringList(m_subscribedTopics.begin(), m_subscribedTopics.end());
    }
    for (const QString& topic : topics) {
        const QByteArray name = topic.toUtf8();
        MQTTAsync_subscribe(m_handle, name.constData(), kQos, nullptr);
    }
}

void PahoPushClient::unsubscribe(const QString& topicPattern, Completion completion)
{
    QStringList topics;
    if (topicPattern == kAllTopics) {
        std::lock_guard lock(m_mutex);
        topics = QStringList(m_subscribedTopics.begin(), m_subscribedTopics.end());
    } else {
        topics << topicPattern;
    }
    if (topics.isEmpty() || !m_handle) {
        // A clean session holds nothing this run did not subscribe.
        completion(std::nullopt);
        return;
    }
    std::vector<QByteArray> names;
    std::vector<char*> pointers;
    for (const QString& topic : topics)
        names.push_back(topic.toUtf8());
    for (QByteArray& name : names)
        pointers.push_back(name.data());
    auto* request = new Request{this, topics, std::move(completion)};
    MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
    options.onSuccess = &Callbacks::unsubscribed;
    options.onFailure = &Callbacks::requestFailed;
    options.context = request;
    const int rc = MQTTAsync_unsubscribeMany(m_handle, static_cast<int>(pointers.size()), pointers.data(), &options);
    if (rc != MQTTASYNC_SUCCESS) {
        std::unique_ptr<Request> failed(request);
        failed->completion(callError(rc));
    }
}

void PahoPushClient::subscribe(const QString& topic, Completion completion)
{
    if (holdsWildcard(topic)) {
        completion(pushError(QStringLiteral("the topic holds a wildcard")));
        return;
    }
    if (!m_handle) {
        completion(pushError(QStringLiteral("not registered")));
        return;
    }
    const QByteArray name = topic.toUtf8();
    auto* request = new Request{this, {topic}, std::move(completion)};
    MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
    options.onSuccess = &Callbacks::subscribed;
    options.onFailure = &Callbacks::requestFailed;
    options.context = request;
    const int rc = MQTTAsync_subscribe(m_handle, name.constData(), kQos, &options);
    if (rc != MQTTASYNC_SUCCESS) {
        std::unique_ptr<Request> failed(request);
        failed->completion(callError(rc));
    }
}

std::optional<QJsonObject> PahoPushClient::decodePayload(QByteArrayView payload)
{
    if (payload.size() > kMaxPayloadBytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(payload.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QString PahoPushClient::installationId()
{
    const std::optional<QString> stored = userDefaultString(kClientIdKey);
    if (stored && isHexId(*stored))
        return *stored;
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QString made = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(sizeof(words))).toHex());
    setUserDefault(kClientIdKey, made);
    return made;
}

}  // namespace zentyr::engage
