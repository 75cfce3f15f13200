// The launch as a whole: the configuration request made from Config.current, what follows
// its arrival or failure, and a Get-URL event before it arrives.
#include "tests/zentyrengage/EngageFixtures.h"
#include "zentyrengage/app/AppDelegate.h"
#include "zentyrengage/app/Config.h"
#include "zentyrengage/base/UserDefaults.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

// Runs the launch against a test HTTPS server that hands out the configuration document and
// records the requests. A test starts AppManager, AppDelegate or the program itself, waits for the
// expected request or log line, then compares keys, endpoints and properties. The configuration
// carries the address for the start event, so an event at the server also shows that the
// configuration was taken over. The fixture's environments and answers have to be in place before
// the start.
const QByteArray kAppId = "pushy-app-5f1e";

class LaunchTest : public testing::Test {
protected:
    // Members are built before this body runs, so the server's address and certificate and the
    // salt exist when they are written out here.
    LaunchTest()
    {
        test::writeEnvironments(server.url("/v1/config"), secrets, server.certificateFile());
        // The app id travels encrypted with the salt; the launch test expects the plain kAppId
        // back.
        serveDocument(test::encryptAppId(kAppId, secrets.salt));
    }
    void serveDocument(const QString& appId, int status = 200)
    {
        const QJsonObject document{{"pushy_app_id", appId},
                                   {"event_tracking_url", server.url("/events")},
                                   {"error_tracking_url", server.url("/errors")}};
        server.setAnswer("/v1/config", {status, QJsonDocument(document).toJson()});
    }
    // The result is empty until a matching request has arrived, so first() is valid only after a
    // wait or a size check.
    QList<test::RecordedRequest> requestsTo(const QString& path) const
    {
        QList<test::RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path == path)
                found << request;
        }
        return found;
    }

    test::Secrets secrets;
    test::Lines lines;
    test::HttpsServer server{{"/v1/config", "/events", "/errors"}};
};

TEST_F(LaunchTest, TheConfigurationSetsTheEndpointsThenReportsTheStart)
{
    auto manager = AppManager::create();
    manager->start({"/usr/bin/zentyrengage", "productLine=Home%20Kit"});
    ASSERT_TRUE(test::waitUntil([&] { return !requestsTo("/events").isEmpty(); }));

    const auto configRequests = requestsTo("/v1/config");
    ASSERT_EQ(configRequests.size(), 1);
    EXPECT_EQ(configRequests[0].apiKey, secrets.apiKey.toUtf8());
    ASSERT_TRUE(manager->environmentInfo());
    EXPECT_EQ(manager->environmentInfo()->pushAppId, QString::fromLatin1(kAppId));
    const auto endpoints = manager->eventsLoggingManager().endpointsInfo();
    ASSERT_TRUE(endpoints);
    EXPECT_EQ(endpoints->trackErrorEndpointUrlString, server.url("/errors"));

    const auto started = requestsTo("/events").first();
    EXPECT_EQ(started.apiKey, secrets.apiKey.toUtf8());
    EXPECT_EQ(started.json().value("event_name").toString(), "app_started");
    EXPECT_EQ(started.json().value("properties").toObject().value("timezone").toString(), "Europe/Berlin");
    EXPECT_FALSE(lines.all().contains("Failed EnvironmentInfoReceived"));
}

TEST_F(LaunchTest, AFailedConfigurationLeavesTheNotifierIdle)
{
    // Each preparation is a function because it changes the shared server answer or environments,
    // which must happen only when its row's turn comes.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an unreadable document",
         [&] {
             server.setAnswer("/v1/config", {500, R"({"error": "x"})"});
         }},
        {"pushy_app_id null",
         [&] {
             server.setAnswer("/v1/config", {200, R"({"pushy_app_id": null, "event_tracking_url": "https://e",
                                                      "error_tracking_url": "https://r"})"});
         }},
        {"an http address",
         [&] { test::writeEnvironments(server.url("/v1/config").replace("https:", "http:"), secrets); }},
        {"no address", [&] { test::writeEnvironments(QString(), secrets); }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        prepare();
        const auto before = server.requests().size();
        // The log lives through all rows, so a row is judged by the increase: the second starts
        // with the first one's failure already counted.
        const auto failuresBefore = lines.all().count("Failed EnvironmentInfoReceived");
        auto manager = AppManager::create();
        manager->start({"", "productLine=X"});
        ASSERT_TRUE(
            test::waitUntil([&] { return lines.all().count("Failed EnvironmentInfoReceived") > failuresBefore; }));
        // The condition is never true, so this spends the full 200 ms; without it the check for no
        // events could pass before a late request arrived.
        test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_FALSE(manager->environmentInfo());
        EXPECT_FALSE(manager->eventsLoggingManager().endpointsInfo());
        EXPECT_TRUE(requestsTo("/events").isEmpty());
        EXPECT_LE(server.requests().size() - before, 1);
        // Undoes the row, so that the next one has only its own fault; the address rows also left
        // out the certificate file.
        test::writeEnvironments(server.url("/v1/config"), secrets, server.certificateFile());
        serveDocument(test::encryptAppId(kAppId, secrets.salt));
    }
}

TEST_F(LaunchTest, AGetUrlBeforeTheConfigurationIsAppliedAndTheConfigurationUsesIt)
{
    // A connection name that was never opened gives an unconnected bus, so the delegate is driven
    // by direct calls alone.
    AppDelegate delegate(QDBusConnection(QStringLiteral("no bus")));
    delegate.applicationDidFinishLaunching({"", "productLine=X"});
    // The request is under way; nothing has been answered yet.
    delegate.handleGetURLEvent("zentyrengage:?productLine=Y&env=staging&flag");
    // Read without a wait in between, so the event has to take effect within the call itself.
    EXPECT_EQ(Config::current()->environment, Environment::staging);
    EXPECT_EQ(delegate.appManager().queryParams()->productLine, "Y");
    EXPECT_EQ(userDefaultString("productLine"), "Y");

    ASSERT_TRUE(test::waitUntil([&] { return !requestsTo("/events").isEmpty(); }));
    // The configuration was asked with production's key; the records carry the staging key
    // of Config.current when the configuration arrived.
    EXPECT_EQ(requestsTo("/v1/config").first().apiKey, secrets.apiKey.toUtf8());
    EXPECT_EQ(requestsTo("/events").first().apiKey, test::stagingOf(secrets.apiKey).toUtf8());
}

TEST_F(LaunchTest, GetUrlEventsWithoutAQueryAreIgnored)
{
    AppDelegate delegate(QDBusConnection(QStringLiteral("no bus")));
    delegate.applicationDidFinishLaunching({"", "productLine=X"});
    // Empty, scheme only, host and path without a query, and no proper URL: each must leave the
    // launch value X standing.
    for (const char* url : {"", "zentyrengage:", "zentyrengage://host/path", "::"}) {
        SCOPED_TRACE(url);
        delegate.handleGetURLEvent(QString::fromLatin1(url));
        EXPECT_EQ(delegate.appManager().queryParams()->productLine, "X");
    }
    // Decoded twice: %2520 is %20 after the query, a space after the parser.
    delegate.handleGetURLEvent("zentyrengage:?productLine=Home%2520Kit");
    EXPECT_EQ(delegate.appManager().queryParams()->productLine, "Home Kit");
}

TEST_F(LaunchTest, TheProgramReportsItsStartAndKeepsItsSecretsOffItsOutput)
{
    // The bus address leads nowhere, so the child process has to report its start without a
    // session bus.
    test::EngageProcess engage({"productLine=X"}, [] {
        QProcessEnvironment extra;
        extra.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        return extra;
    }());
    ASSERT_TRUE(test::waitUntil([&] { return !requestsTo("/events").isEmpty(); }));
    // The output is scanned only after the answer was logged, so lines written up to then are
    // covered too.
    ASSERT_TRUE(engage.waitForLine("Response: {}"));
    for (const QString& line : engage.lines()) {
        for (const QString& secret : {secrets.apiKey, secrets.salt, QString::fromLatin1(kAppId)})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
    const QJsonObject properties = requestsTo("/events").first().json().value("properties").toObject();
    EXPECT_EQ(properties.value("client").toString(), "Linux_" + QStringLiteral(ZENTYR_VERSION));
    // A missing key would read as undefined, for which isNull() is false, so device_id must be
    // present with the value null.
    EXPECT_TRUE(properties.value("device_id").isNull());
}

}  // namespace
}  // namespace zentyr::engage
