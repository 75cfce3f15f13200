#pragma once
// A small MQTT publisher for tests, over TLS to a local broker: one connection, each publish
// waits for the broker's acknowledgement (QoS 1).
#include <QByteArray>
#include <QString>

#include <memory>

namespace zentyr::test {

class MqttPublisher {
public:
    MqttPublisher(const QString& brokerUrl, const QString& trustedCertificateFile);
    ~MqttPublisher();
    MqttPublisher(const MqttPublisher&) = delete;
    MqttPublisher& operator=(const MqttPublisher&) = delete;

    bool connected() const;
    /// True once the broker has taken the message.
    bool publish(const QString& topic, const QByteArray& payload);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace zentyr::test
