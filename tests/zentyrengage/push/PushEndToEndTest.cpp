// The notifier in this process (locale from the test's environment: de_DE, LANGUAGE=de) with
// its local configuration and tracking servers and a local broker: registration, the topic,
// the records, what a published payload becomes, the failures, a new product line handed over
// by a second process, and a language that would have subscribed a wildcard.
#include "tests/support/LocalBroker.h"
#include "tests/support/MqttPublisher.h"
#include "tests/support/RigTools.h"
#include "tests/support/SessionBus.h"
#include "tests/zentyrengage/EngageFixtures.h"
#include "zentyrengage/app/AppDelegate.h"
#include "zentyrengage/base/UserDefaults.h"
#include "zentyrengage/toast/Toast.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

using namespace std::chrono_literals;
using zentyr::test::LocalBroker;
using zentyr::test::MqttPublisher;

const QByteArray kAppId = "pushy-app-5f1e";
const QString kTopic = QStringLiteral("1_Europe_de_ZentyrC");

bool isStamped(const QString& line, const QString& text)
{
    static const QRegularExpression stamp(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\] )");
    const auto match = stamp.match(line);
    return match.hasMatch() && line.mid(match.capturedLength()) == text;
}

class FixedLocale final : public LocaleFacts {
public:
    explicit FixedLocale(QString language) : m_language(std::move(language)) {}
    std::optional<QString> regionCode() const override { return QStringLiteral("DE"); }
    QStringList preferredLanguages() const override { return {m_language}; }

private:
    QString m_language;
};

class PushEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!broker->available())
            ZENTYR_MISSING_TOOL(zentyr::test::rig::mosquitto, "no broker came up");
        useBroker(broker->url());
        serveDocument(test::encryptAppId(kAppId, secrets.salt));
    }
    void useBroker(const QString& url)
    {
        test::writeEnvironments(server.url("/v1/config"), secrets, server.certificateFile(), url);
    }
    void serveDocument(const QString& appId)
    {
        const QJsonObject document{{"pushy_app_id", appId},
                                   {"event_tracking_url", server.url("/events")},
                                   {"error_tracking_url", server.url("/errors")}};
        server.setAnswer("/v1/config", {200, QJsonDocument(document).toJson()});
    }
    std::unique_ptr<AppDelegate> launch(const QString& productLine,
                                        QDBusConnection bus = QDBusConnection(QStringLiteral("no bus")))
    {
        auto delegate = std::make_unique<AppDelegate>(bus);
        delegate->applicationDidFinishLaunching({"", "productLine=" + productLine});
        return delegate;
    }
    bool waitForStamped(const QString& text, std::chrono::milliseconds deadline = 20s) const
    {
        return test::waitUntil([&] { return stampedCount(text) > 0; }, deadline);
    }
    qsizetype stampedCount(const QString& text) const
    {
        const QStringList all = lines.all();
        return std::count_if(all.begin(), all.end(), [&](const QString& line) { return isStamped(line, text); });
    }
    QList<QJsonObject> records(const QString& path, const QString& nameKey, const QString& name) const
    {
        QList<QJsonObject> found;
        for (const auto& request : server.requests()) {
            const QJsonObject body = request.json();
            const QJsonObject properties = body.value("properties").toObject();
            const QString recorded =
                body.contains(nameKey) ? body.value(nameKey).toString() : properties.value(nameKey).toString();
            if (request.path == path && recorded == name)
                found << properties;
        }
        return found;
    }
    QList<QJsonObject> events(const QString& name) const { return records("/events", "event_name", name); }
    QList<QJsonObject> errors(const QString& name) const { return records("/errors", "error_name", name); }
    static QStringList received(const QStringList& all) { return all.filter("] Received notification: "); }
    static void settleFor(std::chrono::milliseconds time)
    {
        test::waitUntil([] { return false; }, time);
    }

    test::Secrets secrets;
    test::Lines lines;
    test::HttpsServer server{{"/v1/config", "/events", "/errors"}};
    std::unique_ptr<LocalBroker> broker = std::make_unique<LocalBroker>();
};

TEST_F(PushEndToEndTest, RegistersSubscribesAndHandsEachMessageOn)
{
    const auto notifier = launch("ZentyrC");
    ASSERT_TRUE(waitForStamped("Unsubscribed from all topics successfully")) << lines.all().join('\n').toStdString();
    ASSERT_TRUE(waitForStamped("Subscribed to " + kTopic + " topic successfully"));
    const std::optional<QString> token = userDefaultString("pushyToken");
    ASSERT_TRUE(token);
    EXPECT_EQ(token, userDefaultString("pushClientId"));
    ASSERT_TRUE(test::waitUntil([&] { return !events("pushy_registered").isEmpty(); }));
    EXPECT_EQ(events("pushy_registered").first().value("device_id").toString(), *token);
    EXPECT_TRUE(events("pushy_registered").first().value("campaign_segment_id").isNull());

    MqttPublisher publisher(broker->url(), broker->certificateFile());
    ASSERT_TRUE(publisher.connected());
    const struct {
        const char* name;
        QByteArray payload;
        QString line;  // empty: dropped
    } rows[] = {
        {"a full message",
         R"({"message": "Hello **there**", "title": "News", "url": "https://example.test/x",
             "campaignSegmentId": "c1"})",
         "Received notification: id \"c1\", 15 bytes"},
        {"text only", R"({"message": "Only text"})", "Received notification: no id, 9 bytes"},
        {"a number as message", R"({"message": 5})", {}},
        {"a JSON array", R"([{"message": "in an array"}])", {}},
        {"text that is not JSON", "Hello", {}},
        {"a valid message of 70 KiB", R"({"message": ")" + QByteArray(70 * 1024, 'x') + R"("})", {}},
        {"the last one", R"({"message": "last"})", "Received notification: no id, 4 bytes"},
    };
    for (const auto& row : rows)
        ASSERT_TRUE(publisher.publish(kTopic, row.payload)) << row.name;
    ASSERT_TRUE(waitForStamped("Received notification: no id, 4 bytes"));
    ASSERT_TRUE(test::waitUntil([&] { return events("notification_received").size() >= 3; }));
    settleFor(300ms);

    // In order, each once; the dropped ones left neither a line nor a record.
    QStringList expected;
    for (const auto& row : rows) {
        if (!row.line.isEmpty())
            expected << row.line;
    }
    QStringList got;
    for (const QString& line : received(lines.all()))
        got << line.mid(line.indexOf("] ") + 2);
    EXPECT_EQ(got, expected);
    const auto received = events("notification_received");
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0].value("campaign_segment_id").toString(), "c1");
    EXPECT_EQ(received[0].value("device_id").toString(), *token);
    EXPECT_TRUE(received[1].value("campaign_segment_id").isNull());

    // The first message is on screen, reported with its campaign; the others wait their turn.
    const ToastManager& toasts = notifier->appManager().toastManager();
    ASSERT_EQ(toasts.activeToasts().size(), 1u);
    const ToastInfo& full = toasts.activeToasts().front()->creationParams().toastInfo;
    EXPECT_EQ(full.title, "News");
    EXPECT_EQ(full.messageMarkdown, "Hello **there**");
    EXPECT_EQ(full.urlString, "https://example.test/x");
    EXPECT_EQ(full.campaignSegmentId, "c1");
    EXPECT_EQ(toasts.activeToasts().front()->creationParams().deviceName, "ZentyrC");
    ASSERT_TRUE(test::waitUntil([&] { return !events("toast_displayed").isEmpty(); }));
    EXPECT_EQ(events("toast_displayed").first().value("campaign_segment_id").toString(), "c1");
    ASSERT_EQ(toasts.toastQueue().size(), 2u);
    const ToastInfo& bare = toasts.toastQueue().front().toastInfo;
    EXPECT_EQ(bare.messageMarkdown, "Only text");
    EXPECT_TRUE(bare.title.isEmpty());
    EXPECT_FALSE(bare.urlString || bare.campaignSegmentId);
    EXPECT_EQ(toasts.toastQueue().back().toastInfo.messageMarkdown, "last");
}

TEST_F(PushEndToEndTest, RegistrationAndSubscriptionFailures)
{
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    LocalBroker denying(LocalBroker::Options{{kTopic}});
    ASSERT_TRUE(denying.available());
    const QString undecryptable = QStringLiteral("bm90IGFuIGFwcCBpZA==");
    const struct {
        const char* name;
        QString brokerUrl;
        QString appId;              // the document's "pushy_app_id"
        QString registrationError;  // "": registered; "*": any description
        QString subscribeLine;      // the line that ends it after a registration
    } rows[] = {
        {"nothing listens",
         QStringLiteral("ssl://127.0.0.1:%1").arg(zentyr::test::freeLocalPort()),
         test::encryptAppId(kAppId, secrets.salt),
         "*",
         {}},
        {"a tcp address",
         QStringLiteral("tcp://127.0.0.1:%1").arg(plain.serverPort()),
         test::encryptAppId(kAppId, secrets.salt),
         "the push broker must use TLS",
         {}},
        {"an ACL that denies the topic", denying.url(), undecryptable, "", "Subscribe failed: "},
        {"an app id that does not decrypt", broker->url(), undecryptable, "",
         "[t] Subscribed to " + kTopic + " topic successfully"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        useBroker(row.brokerUrl);
        serveDocument(row.appId);
        const auto linesBefore = lines.all().size();
        const auto errorsBefore = errors("pushy_registration").size();
        {
            const auto notifier = launch("ZentyrC");
            if (!row.registrationError.isEmpty()) {
                ASSERT_TRUE(test::waitUntil([&] { return errors("pushy_registration").size() > errorsBefore; }));
                const QString error =
                    errors("pushy_registration").last().value("other_data").toObject().value("error").toString();
                EXPECT_FALSE(error.isEmpty());
                if (row.registrationError != "*") {
                    EXPECT_EQ(error, row.registrationError);
                }
                ASSERT_TRUE(waitForStamped("Registration failed: " + error));
                settleFor(2s);  // Paho's first retry would come within this
                const QStringList after = lines.all().mid(linesBefore);
                EXPECT_EQ(after.filter("Registration failed").size(), 1);
                EXPECT_TRUE(after.filter("ubscribe").isEmpty()) << after.join('\n').toStdString();
            } else if (row.subscribeLine.startsWith("[t] ")) {
                ASSERT_TRUE(waitForStamped(row.subscribeLine.mid(4)));
            } else {
                ASSERT_TRUE(test::waitUntil([&] {
                    return !lines.all().mid(linesBefore).filter(row.subscribeLine).isEmpty();
                })) << lines.all().mid(linesBefore).join('\n').toStdString();
                EXPECT_GT(lines.all().mid(linesBefore).filter(row.subscribeLine).first().size(),
                          row.subscribeLine.size());
            }
        }
        settleFor(100ms);
    }
    EXPECT_FALSE(plain.hasPendingConnections()) << "the tcp address was connected to";
}

TEST_F(PushEndToEndTest, ANewProductLineFromASecondProcessLeavesOneSubscription)
{
    zentyr::test::SessionBus bus;
    if (!bus.available())
        ZENTYR_MISSING_TOOL(zentyr::test::rig::dbusDaemon, "it did not start");
    QProcessEnvironment environment;
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    {
        QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), "first");
        const auto notifier = launch("ZentyrC", connection);
        ASSERT_TRUE(waitForStamped("Subscribed to " + kTopic + " topic successfully"));

        test::EngageProcess second({"zentyrengage:?productLine=Home%20Kit"}, environment);
        ASSERT_TRUE(second.waitForEnd());
        EXPECT_EQ(second.exitCode(), 0);
        const QString newTopic = QStringLiteral("1_Europe_de_Home.20Kit");
        ASSERT_TRUE(waitForStamped("Subscribed to " + newTopic + " topic successfully"));
        EXPECT_EQ(stampedCount("Unsubscribed from all topics successfully"), 2);

        MqttPublisher publisher(broker->url(), broker->certificateFile());
        ASSERT_TRUE(publisher.publish(kTopic, R"({"message": "to the old topic", "campaignSegmentId": "old"})"));
        ASSERT_TRUE(publisher.publish(newTopic, R"({"message": "to the new topic", "campaignSegmentId": "new"})"));
        ASSERT_TRUE(waitForStamped("Received notification: id \"new\", 16 bytes"));
        settleFor(300ms);
        EXPECT_EQ(received(lines.all()).size(), 1);

        // A language that would make the topic a wildcard subscribes nothing at all.
        notifier->appManager().setLocaleFacts(std::make_shared<FixedLocale>("x#y"));
        notifier->handleGetURLEvent("zentyrengage:?productLine=Home%2520Kit");
        ASSERT_TRUE(
            test::waitUntil([&] { return lines.all().contains("Subscribe failed: the topic holds a wildcard"); }));
        for (const QString& topic : {kTopic, newTopic, QStringLiteral("1_Europe_code: x_Home.20Kit")})
            ASSERT_TRUE(publisher.publish(topic, R"({"message": "anything"})"));
        settleFor(1s);
        EXPECT_EQ(received(lines.all()).size(), 1);
    }
    QDBusConnection::disconnectFromBus("first");
}

}  // namespace
}  // namespace zentyr::engage
