/*
 * Turns the asynchronous MQTT client into blocking calls: connect, disconnect and send each go
 * through waitFor, which lends the call a promise as its context and returns once a callback has
 * fulfilled it. The constructor creates the handle and connects, publish sends only where that
 * worked, and the destructor disconnects before it destroys the handle. The callbacks run on the
 * library's own thread, so the promise and its future carry the answer over to the caller.
 */
#include "tests/support/MqttPublisher.h"

#include <MQTTAsync.h>

#include <QFile>
#include <QUuid>

#include <chrono>
#include <future>

namespace zentyr::test {
namespace {

constexpr std::chrono::seconds kWait{15};

void succeeded(void* context, MQTTAsync_successData*) { static_cast<std::promise<bool>*>(context)->set_value(true); }
void failed(void* context, MQTTAsync_failureData*) { static_cast<std::promise<bool>*>(context)->set_value(false); }

// Starts one call with the promise as its context and waits for its answer.
template <typename Call>
bool waitFor(Call call)
{
    // Lives in this stack frame while the callback reaches it through a raw pointer, so the
    // function must not return while an accepted call may still answer.
    std::promise<bool> answer;
    std::future<bool> result = answer.get_future();
    MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
    options.onSuccess = succeeded;
    options.onFailure = failed;
    options.context = &answer;
    // A refused call gets no callback, so waiting on the promise here would never end.
    if (call(options) != MQTTASYNC_SUCCESS)
        return false;
    // A call left unanswered keeps its context: wait for it whatever happens.
    if (result.wait_for(kWait) != std::future_status::ready)
        result.wait();
    return result.get();
}

}  // namespace

struct MqttPublisher::Impl {
    MQTTAsync handle = nullptr;
    bool connected = false;
};

MqttPublisher::MqttPublisher(const QString& brokerUrl, const QString& trustedCertificateFile)
    : m_impl(std::make_unique<Impl>())
{
    // A broker drops the older connection when a second client brings the same id, so each
    // publisher gets a fresh one.
    const QByteArray clientId = "publisher-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    if (MQTTAsync_create(&m_impl->handle, brokerUrl.toUtf8().constData(), clientId.constData(),
                         MQTTCLIENT_PERSISTENCE_NONE, nullptr) != MQTTASYNC_SUCCESS) {
        m_impl->handle = nullptr;
        return;
    }
    const QByteArray trustStore = QFile::encodeName(trustedCertificateFile);
    m_impl->connected = waitFor([&](MQTTAsync_responseOptions& response) {
        MQTTAsync_SSLOptions tls = MQTTAsync_SSLOptions_initializer;
        tls.trustStore = trustStore.constData();
        tls.verify = 1;
        MQTTAsync_connectOptions options = MQTTAsync_connectOptions_initializer;
        options.cleansession = 1;
        options.ssl = &tls;
        // Connect and disconnect have option structs of their own, so callbacks and context are
        // copied across; MQTTAsync_send takes the response options directly.
        options.onSuccess = response.onSuccess;
        options.onFailure = response.onFailure;
        options.context = response.context;
        return MQTTAsync_connect(m_impl->handle, &options);
    });
}

MqttPublisher::~MqttPublisher()
{
    if (!m_impl->handle)
        return;
    if (m_impl->connected) {
        waitFor([&](MQTTAsync_responseOptions& response) {
            MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
            options.onSuccess = response.onSuccess;
            options.onFailure = response.onFailure;
            options.context = response.context;
            return MQTTAsync_disconnect(m_impl->handle, &options);
        });
    }
    MQTTAsync_destroy(&m_impl->handle);
}

bool MqttPublisher::connected() const { return m_impl->connected; }

bool MqttPublisher::publish(const QString& topic, const QByteArray& payload)
{
    if (!m_impl->connected)
        return false;
    const QByteArray name = topic.toUtf8();
    // QoS 1, so success means the broker acknowledged it; not retained, so a later subscriber does
    // not get it.
    return waitFor([&](MQTTAsync_responseOptions& response) {
        return MQTTAsync_send(m_impl->handle, name.constData(), static_cast<int>(payload.size()), payload.constData(),
                              1, 0, &response);
    });
}

}  // namespace zentyr::test
