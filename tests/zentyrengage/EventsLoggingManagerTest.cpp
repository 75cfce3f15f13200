// Event and error records posted to a local HTTPS server, read back with a JSON parser, and
// the line each outcome writes.
#include "zentyrengage/app/EventsLoggingManager.h"
#include "tests/zentyrengage/EngageFixtures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

class EventsLoggingManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationVersion("5.4.0");
        setDeviceToken(std::nullopt);
    }
    void TearDown() override { setDeviceToken(std::nullopt); }

    void setEndpoints(const QString& events, const QString& errors)
    {
        manager.setEndpointsInfo(
            EventsLoggingManager::EndpointsInfo{events, errors, "track-key", server.certificateFile()});
    }
    void setServerEndpoints() { setEndpoints(server.url("/events"), server.url("/errors")); }
    const test::RecordedRequest& waitForRequest(int count = 1)
    {
        EXPECT_TRUE(test::waitUntil([&] { return server.requests().size() >= count; }));
        return server.requests().last();
    }

    test::Lines lines;
    test::HttpsServer server{{"/events", "/errors"}};
    EventsLoggingManager manager;
};

void expectCommonProperties(const QJsonObject& properties)
{
    EXPECT_TRUE(properties.value("device_id").isNull());
    const QString timestamp = properties.value("timestamp").toString();
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)").match(timestamp).hasMatch())
        << timestamp.toStdString();
    const QDateTime when = QDateTime::fromString(timestamp, Qt::ISODate);
    EXPECT_LE(std::abs(when.secsTo(QDateTime::currentDateTimeUtc())), 5);
    EXPECT_EQ(properties.value("timezone").toString(), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    EXPECT_EQ(properties.value("client").toString(), "Linux_5.4.0");
}

TEST_F(EventsLoggingManagerTest, AnEventRecord)
{
    setServerEndpoints();
    manager.logEvent(EventType::appStarted);
    const auto& request = waitForRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/events");
    EXPECT_EQ(request.contentType, "application/json");
    EXPECT_EQ(request.apiKey, "track-key");
    const QJsonObject record = request.json();
    EXPECT_EQ(record.keys(), (QStringList{"event_name", "properties"}));
    EXPECT_EQ(record.value("event_name").toString(), "app_started");
    const QJsonObject properties = record.value("properties").toObject();
    EXPECT_EQ(properties.size(), 5);
    EXPECT_TRUE(properties.contains("campaign_segment_id"));
    EXPECT_TRUE(properties.value("campaign_segment_id").isNull());
    expectCommonProperties(properties);
}

TEST_F(EventsLoggingManagerTest, ACampaignAndADeviceToken)
{
    setServerEndpoints();
    setDeviceToken(QStringLiteral("token-1"));
    manager.logEvent(EventType::okClicked, QStringLiteral("campaign-9"));
    const QJsonObject properties = waitForRequest().json().value("properties").toObject();
    EXPECT_EQ(properties.value("campaign_segment_id").toString(), "campaign-9");
    EXPECT_EQ(properties.value("device_id").toString(), "token-1");
    EXPECT_EQ(waitForRequest().json().value("event_name").toString(), "ok_clicked");
}

TEST_F(EventsLoggingManagerTest, ErrorRecords)
{
    setServerEndpoints();
    manager.logError(ErrorType::toastDisplay);
    const QJsonObject record = waitForRequest().json();
    EXPECT_EQ(server.requests().last().path, "/errors");
    EXPECT_EQ(record.keys(), QStringList{"properties"});
    const QJsonObject properties = record.value("properties").toObject();
    EXPECT_EQ(properties.value("error_name").toString(), "toast_display");
    EXPECT_EQ(properties.value("other_data"), QJsonObject());
    EXPECT_FALSE(properties.contains("campaign_segment_id"));
    EXPECT_EQ(properties.size(), 6);
    expectCommonProperties(properties);

    manager.logError(ErrorType::pushRegistration, QJsonObject{{"error", "The broker refused"}});
    const QJsonObject registration = waitForRequest(2).json().value("properties").toObject();
    EXPECT_EQ(registration.value("error_name").toString(), "pushy_registration");
    EXPECT_EQ(registration.value("other_data"), (QJsonObject{{"error", "The broker refused"}}));
}

TEST_F(EventsLoggingManagerTest, TheNamesAndTheirRawValues)
{
    const std::pair<EventType, const char*> events[] = {{EventType::appStarted, "app_started"},
                                                        {EventType::pushRegistered, "pushy_registered"},
                                                        {EventType::notificationReceived, "notification_received"},
                                                        {EventType::toastDisplayed, "toast_displayed"},
                                                        {EventType::closeClicked, "close_clicked"},
                                                        {EventType::dontShowAgainClicked, "do_not_show_clicked"},
                                                        {EventType::okClicked, "ok_clicked"}};
    for (const auto& [type, raw] : events) {
        EXPECT_EQ(rawValue(type), raw);
        EXPECT_EQ(eventTypeFromRawValue(raw), type);
    }
    const std::pair<ErrorType, const char*> errors[] = {{ErrorType::pushRegistration, "pushy_registration"},
                                                        {ErrorType::pushNotification, "pushy_notification"},
                                                        {ErrorType::toastDisplay, "toast_display"}};
    for (const auto& [type, raw] : errors) {
        EXPECT_EQ(rawValue(type), raw);
        EXPECT_EQ(errorTypeFromRawValue(raw), type);
    }
    EXPECT_FALSE(eventTypeFromRawValue("App_Started"));
    EXPECT_FALSE(errorTypeFromRawValue("toast"));
}

TEST_F(EventsLoggingManagerTest, BeforeTheEndpointsNothingIsEverSent)
{
    manager.logEvent(EventType::appStarted);
    manager.logError(ErrorType::toastDisplay);
    EXPECT_EQ(lines.all(), (QStringList{"Endpoints not set.", "Endpoints not set."}));
    setServerEndpoints();
    manager.logEvent(EventType::toastDisplayed);
    waitForRequest();
    ASSERT_TRUE(lines.waitFor("Response: {}"));
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].json().value("event_name").toString(), "toast_displayed");
}

TEST_F(EventsLoggingManagerTest, OutcomesAndTheirLines)
{
    QTcpServer refusing;
    ASSERT_TRUE(refusing.listen(QHostAddress::LocalHost));
    const QString refusedUrl = QStringLiteral("https://127.0.0.1:%1/events").arg(refusing.serverPort());
    refusing.close();
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    const QString httpUrl = QStringLiteral("http://127.0.0.1:%1/events").arg(plain.serverPort());

    struct Case {
        const char* name;
        QString url;
        test::Answer answer;
        QString line;  // exact, or the prefix when `prefixOnly`
        bool prefixOnly;
        int requests;
    };
    const Case cases[] = {
        {"an error status with a body", server.url("/events"), {500, "oops"}, "Response: oops", false, 1},
        {"an empty body", server.url("/events"), {200, ""}, "Response: ", false, 1},
        {"a body that is not UTF-8",
         server.url("/events"),
         {200, "\xff\xfe"},
         "Error logging: No response data",
         false,
         1},
        {"not a URL", "::nope::", {}, "Error logging: Invalid URL", false, 0},
        {"http refused", httpUrl, {}, "Error logging: Invalid URL", false, 0},
        {"connection refused", refusedUrl, {}, "Error logging: ", true, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto before = lines.all().size();
        const auto requestsBefore = server.requests().size();
        server.setAnswer("/events", row.answer);
        setEndpoints(row.url, row.url);
        manager.logEvent(EventType::closeClicked);
        ASSERT_TRUE(test::waitUntil([&] { return lines.all().size() > before; }));
        const QString line = lines.all().at(before);
        if (row.prefixOnly) {
            EXPECT_TRUE(line.startsWith(row.line)) << line.toStdString();
            EXPECT_GT(line.size(), row.line.size()) << "a description follows";
        } else {
            EXPECT_EQ(line, row.line);
        }
        EXPECT_EQ(server.requests().size() - requestsBefore, row.requests);
    }
    test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(plain.hasPendingConnections());
}

TEST_F(EventsLoggingManagerTest, EndpointsAreReplacedWhole)
{
    EXPECT_FALSE(manager.endpointsInfo());
    setEndpoints("https://a/e", "https://a/r");
    manager.setEndpointsInfo(EventsLoggingManager::EndpointsInfo{"https://b/e", "https://b/r", "k2", {}});
    const auto info = manager.endpointsInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->trackEventEndpointUrlString, "https://b/e");
    EXPECT_EQ(info->apiKey, "k2");
}

}  // namespace
}  // namespace zentyr::engage
