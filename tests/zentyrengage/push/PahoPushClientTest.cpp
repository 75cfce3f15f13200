// The MQTT client against a local mosquitto over TLS: what it hands on of a payload, the
// registration and its id, "*", the refusals (no TLS, an untrusted broker, a wildcard, an ACL),
// one attempt only, and the subscription coming back after the broker went away.
#include "zentyrengage/push/PahoPushClient.h"
#include "tests/support/LocalBroker.h"
#include "tests/support/MqttPublisher.h"
#include "tests/support/RigTools.h"
#include "tests/zentyrengage/EngageFixtures.h"
#include "zentyrengage/base/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>

namespace zentyr::engage {
namespace {

using namespace std::chrono_literals;

constexpr auto kAnswer = 20s;

// The client with blocking calls and the payloads its handler got.
class Probe {
public:
    Probe(const QString& brokerUrl, const QString& trustedFile)
        : client(PahoPushClient::Settings{brokerUrl, trustedFile}, [this](const QJsonObject& payload) {
              std::lock_guard lock(m_mutex);
              m_payloads << payload;
          })
    {
    }
    std::pair<std::optional<EngageError>, QString> registerDevice()
    {
        std::promise<std::pair<std::optional<EngageError>, QString>> answer;
        auto result = answer.get_future();
        client.registerDevice([&](const std::optional<EngageError>& error, const QString& token) {
            answer.set_value({error, token});
        });
        if (result.wait_for(kAnswer) != std::future_status::ready)
            return {EngageError{"test", 0, "no answer"}, QString()};
        return result.get();
    }
    std::optional<EngageError> subscribe(const QString& topic)
    {
        return wait([&](auto done) { client.subscribe(topic, done); });
    }
    std::optional<EngageError> unsubscribe(const QString& pattern)
    {
        return wait([&](auto done) { client.unsubscribe(pattern, done); });
    }
    QList<QJsonObject> payloads()
    {
        std::lock_guard lock(m_mutex);
        return m_payloads;
    }

    PahoPushClient client;

private:
    template <typename Call>
    static std::optional<EngageError> wait(Call call)
    {
        auto answer = std::make_shared<std::promise<std::optional<EngageError>>>();
        auto result = answer->get_future();
        call([answer](const std::optional<EngageError>& error) { answer->set_value(error); });
        if (result.wait_for(kAnswer) != std::future_status::ready)
            return EngageError{"test", 0, "no answer"};
        return result.get();
    }
    std::mutex m_mutex;
    QList<QJsonObject> m_payloads;
};

class PahoPushClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!broker->available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::mosquitto, "no broker came up");
    }
    // Publishes until the probe has `count` payloads, for a subscription that may still be on its way.
    bool publishUntilReceived(Probe& probe, const QString& topic, const QByteArray& payload, qsizetype count,
                              std::chrono::milliseconds deadline = 20s)
    {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end) {
            zentyr::test::MqttPublisher publisher(broker->url(), broker->certificateFile());
            publisher.publish(topic, payload);
            if (test::waitUntil([&] { return probe.payloads().size() >= count; }, 500ms))
                return true;
        }
        return false;
    }

    std::unique_ptr<zentyr::test::LocalBroker> broker = std::make_unique<zentyr::test::LocalBroker>();
};

TEST(PushPayloadTest, OnlyOneUtf8JsonObjectWithinTheLimitIsHandedOn)
{
    const QByteArray filler(PahoPushClient::kMaxPayloadBytes, 'a');
    const QByteArray atLimit = R"({"m":")" + filler.left(PahoPushClient::kMaxPayloadBytes - 8) + R"("})";
    ASSERT_EQ(atLimit.size(), PahoPushClient::kMaxPayloadBytes);
    const struct {
        const char* name;
        QByteArray payload;
        bool handedOn;
    } rows[] = {
        {"an object", R"({"message": "Hi", "n": 5})", true},
        {"an object whose message is a number", R"({"message": 5})", true},
        {"exactly the limit", atLimit, true},
        {"one byte over the limit", R"({"m":")" + filler.left(PahoPushClient::kMaxPayloadBytes - 7) + R"("})", false},
        {"an array", R"([{"message": "Hi"}])", false},
        {"a string", R"("Hi")", false},
        {"text that is not JSON", "Hello there", false},
        {"two objects", R"({"a": 1} {"b": 2})", false},
        {"not UTF-8", "{\"message\": \"\xff\xfe\"}", false},
        {"empty", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PahoPushClient::decodePayload(row.payload).has_value(), row.handedOn);
    }
    EXPECT_EQ(PahoPushClient::decodePayload(R"({"message": "Hi"})")->value("message").toString(), "Hi");
}

TEST(PushInstallationIdTest, MadeOnceAtRandomAndKept)
{
    const QString first = PahoPushClient::installationId();
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(PahoPushClient::installationId(), first);
    EXPECT_EQ(userDefaultString("pushClientId"), first);
    setUserDefault("pushClientId", "not an id");
    const QString remade = PahoPushClient::installationId();
    EXPECT_NE(remade, first);
    EXPECT_EQ(remade.size(), 32);
}

TEST_F(PahoPushClientTest, RegistersSubscribesReceivesAndUnsubscribesAll)
{
    Probe probe(broker->url(), broker->certificateFile());
    probe.client.setAppId("app-1");
    const auto [error, token] = probe.registerDevice();
    ASSERT_FALSE(error) << error->description.toStdString();
    EXPECT_EQ(token, PahoPushClient::installationId());
    EXPECT_TRUE(broker->log().contains("u'app-1'")) << broker->log().toStdString();
    // Registered already under this app id: the same connection answers.
    EXPECT_EQ(probe.registerDevice().second, token);

    EXPECT_FALSE(probe.unsubscribe("*")) << "nothing subscribed yet is no failure";
    ASSERT_FALSE(probe.subscribe("1_Europe_de_A"));
    ASSERT_FALSE(probe.subscribe("1_Europe_de_B"));
    zentyr::test::MqttPublisher publisher(broker->url(), broker->certificateFile());
    ASSERT_TRUE(publisher.connected());
    ASSERT_TRUE(publisher.publish("1_Europe_de_A", R"({"message": "one"})"));
    ASSERT_TRUE(publisher.publish("1_Europe_de_A", "[1, 2]"));
    ASSERT_TRUE(publisher.publish("1_Europe_de_A", R"({"message": ")" + QByteArray(70 * 1024, 'x') + R"("})"));
    ASSERT_TRUE(publisher.publish("1_Europe_de_B", R"({"message": "two"})"));
    ASSERT_TRUE(test::waitUntil([&] { return probe.payloads().size() >= 2; }));
    test::waitUntil([] { return false; }, 300ms);
    ASSERT_EQ(probe.payloads().size(), 2);
    EXPECT_EQ(probe.payloads()[0].value("message").toString(), "one");
    EXPECT_EQ(probe.payloads()[1].value("message").toString(), "two");

    ASSERT_FALSE(probe.unsubscribe("*"));
    ASSERT_TRUE(publisher.publish("1_Europe_de_A", R"({"message": "after"})"));
    ASSERT_TRUE(publisher.publish("1_Europe_de_B", R"({"message": "after"})"));
    test::waitUntil([] { return false; }, 500ms);
    EXPECT_EQ(probe.payloads().size(), 2);
}

TEST_F(PahoPushClientTest, AnotherAppIdRegistersAgainUnderItsUserName)
{
    Probe probe(broker->url(), broker->certificateFile());
    probe.client.setAppId("app-1");
    const QString token = probe.registerDevice().second;
    ASSERT_FALSE(token.isEmpty());
    probe.client.setAppId("app-2");
    const auto [error, again] = probe.registerDevice();
    ASSERT_FALSE(error) << error->description.toStdString();
    EXPECT_EQ(again, token);
    ASSERT_TRUE(test::waitUntil([&] { return broker->log().contains("u'app-2'"); }));
    ASSERT_FALSE(probe.subscribe("1_Europe_de_A"));
    ASSERT_TRUE(publishUntilReceived(probe, "1_Europe_de_A", R"({"message": "one"})", 1));
}

TEST_F(PahoPushClientTest, AnEmptyAppIdConnectsWithoutAUserName)
{
    Probe probe(broker->url(), broker->certificateFile());
    probe.client.setAppId("");
    ASSERT_FALSE(probe.registerDevice().first);
    EXPECT_FALSE(broker->log().contains("u'")) << broker->log().toStdString();
    EXPECT_FALSE(probe.subscribe("1_Europe_de_A"));
}

TEST_F(PahoPushClientTest, RefusalsAreFailedRegistrationsOrSubscriptions)
{
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    const QString plainPort = QString::number(plain.serverPort());
    const QString nobody = QStringLiteral("ssl://127.0.0.1:%1").arg(zentyr::test::freeLocalPort());
    struct Row {
        const char* name;
        QString url;
        QString trusted;
        QString description;  // empty: any
    };
    const Row rows[] = {
        {"tcp", "tcp://127.0.0.1:" + plainPort, broker->certificateFile(), "the push broker must use TLS"},
        {"mqtt", "mqtt://127.0.0.1:" + plainPort, broker->certificateFile(), "the push broker must use TLS"},
        {"no address", "", broker->certificateFile(), "the push broker must use TLS"},
        {"nothing listens", nobody, broker->certificateFile(), ""},
        {"a certificate nobody trusts", broker->url(), "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe probe(row.url, row.trusted);
        const auto [error, token] = probe.registerDevice();
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->description.isEmpty());
        EXPECT_NE(error->description, "no answer");
        if (!row.description.isEmpty()) {
            EXPECT_EQ(error->description, row.description);
        }
        EXPECT_TRUE(token.isEmpty());
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(plain.hasPendingConnections()) << "a refused scheme reached the network";

    Probe probe(broker->url(), broker->certificateFile());
    ASSERT_FALSE(probe.registerDevice().first);
    for (const QString& topic : {QStringLiteral("#"), QStringLiteral("1_Europe_x#y_A"), QStringLiteral("a/+/b"),
                                 QStringLiteral("a") + QChar(0) + QStringLiteral("b")}) {
        SCOPED_TRACE(topic.toStdString());
        const auto error = probe.subscribe(topic);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->description, "the topic holds a wildcard");
    }
}

TEST_F(PahoPushClientTest, AnAclThatDeniesTheTopicFailsTheSubscription)
{
    broker = std::make_unique<zentyr::test::LocalBroker>(zentyr::test::LocalBroker::Options{{"1_Europe_de_A"}});
    ASSERT_TRUE(broker->available());
    Probe probe(broker->url(), broker->certificateFile());
    ASSERT_FALSE(probe.registerDevice().first);
    const auto error = probe.subscribe("1_Europe_de_A");
    ASSERT_TRUE(error) << broker->log().toStdString();
    EXPECT_FALSE(error->description.isEmpty());
    EXPECT_NE(error->description, "no answer");
    EXPECT_FALSE(probe.subscribe("1_Europe_de_B"));
}

TEST_F(PahoPushClientTest, AFailedConnectionIsNotTriedAgain)
{
    // Takes each connection and closes it: the TLS handshake fails.
    QTcpServer closing;
    int connections = 0;
    QObject::connect(&closing, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = closing.nextPendingConnection()) {
            ++connections;
            socket->close();
            socket->deleteLater();
        }
    });
    ASSERT_TRUE(closing.listen(QHostAddress::LocalHost));
    Probe probe(QStringLiteral("ssl://127.0.0.1:%1").arg(closing.serverPort()), broker->certificateFile());
    auto answer = std::async(std::launch::async, [&] { return probe.registerDevice(); });
    ASSERT_TRUE(test::waitUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
    EXPECT_TRUE(answer.get().first);
    test::waitUntil([] { return false; }, 3s);
    EXPECT_EQ(connections, 1);
}

TEST_F(PahoPushClientTest, AfterALostConnectionItReconnectsAndSubscribesAgain)
{
    // The trusted file must outlive the first broker's folder: each connection reads it.
    QTemporaryDir kept;
    const QString trusted = kept.filePath("trusted.pem");
    ASSERT_TRUE(QFile::copy(broker->certificateFile(), trusted));
    Probe probe(broker->url(), trusted);
    ASSERT_FALSE(probe.registerDevice().first);
    ASSERT_FALSE(probe.subscribe("1_Europe_de_A"));
    ASSERT_TRUE(publishUntilReceived(probe, "1_Europe_de_A", R"({"message": "before"})", 1));

    const quint16 port = broker->port();
    broker.reset();
    broker = std::make_unique<zentyr::test::LocalBroker>(zentyr::test::LocalBroker::Options{{}, port});
    ASSERT_TRUE(broker->available());
    ASSERT_TRUE(publishUntilReceived(probe, "1_Europe_de_A", R"({"message": "after"})", 2, 30s))
        << broker->log().toStdString();
    EXPECT_EQ(probe.payloads().last().value("message").toString(), "after");
}

}  // namespace
}  // namespace zentyr::engage
