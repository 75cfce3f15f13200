// The configuration request against a local HTTPS server: what is served, what the delegate
// hears, and the addresses that never reach the network.
#include "zentyrengage/app/EnvironmentsManager.h"
#include "tests/zentyrengage/EngageFixtures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

using Info = EnvironmentsManager::EnvironmentInfo;

class RecordingDelegate final : public EnvironmentsManagerDelegate {
public:
    void environmentsManagerDidReceiveInfo(const Info& info) override { received.push_back(info); }
    void environmentsManagerDidFail(const EngageError& error) override { failures.push_back(error); }
    bool answered() const { return received.size() + failures.size() > 0; }
    std::vector<Info> received;
    std::vector<EngageError> failures;
};

const QString kSalt = QStringLiteral("the-salt");
const QString kKey = QStringLiteral("the-api-key");

class EnvironmentsManagerTest : public testing::Test {
protected:
    EnvironmentsManagerTest() { manager.setDelegate(delegate); }

    void load(const QString& url)
    {
        manager.loadInfo({url, kKey, kSalt, server.certificateFile()});
        ASSERT_TRUE(test::waitUntil([&] { return delegate->answered(); }));
    }
    void serve(const QJsonObject& document, int status = 200)
    {
        server.setAnswer("/v1/config", {status, QJsonDocument(document).toJson()});
    }

    test::HttpsServer server{{"/v1/config"}};
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    EnvironmentsManager manager;
};

TEST_F(EnvironmentsManagerTest, ReadsTheDocumentAndDecryptsTheAppId)
{
    serve({{"pushy_app_id", test::encryptAppId("app-1234", kSalt)},
           {"event_tracking_url", "https://t.example/events"},
           {"error_tracking_url", "https://t.example/errors"},
           {"extra", QJsonObject{{"any", 1}}}});
    load(server.url("/v1/config"));
    ASSERT_EQ(delegate->received.size(), 1u);
    EXPECT_TRUE(delegate->failures.empty());
    EXPECT_EQ(delegate->received[0].pushAppId, "app-1234");
    EXPECT_EQ(delegate->received[0].eventsTrackingUrl, "https://t.example/events");
    EXPECT_EQ(delegate->received[0].errorsTrackingUrl, "https://t.example/errors");

    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/v1/config");
    EXPECT_EQ(request.query, QString());
    EXPECT_EQ(request.apiKey, kKey.toUtf8());
    EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(EnvironmentsManagerTest, DocumentsThatAreNotTheDocumentFail)
{
    const QJsonObject good{{"pushy_app_id", "x"}, {"event_tracking_url", "e"}, {"error_tracking_url", "r"}};
    auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject changed = good;
        changed.insert(key, value);
        return QJsonDocument(changed).toJson();
    };
    auto without = [&](const char* key) {
        QJsonObject changed = good;
        changed.remove(key);
        return QJsonDocument(changed).toJson();
    };
    const std::tuple<const char*, int, QByteArray> cases[] = {
        {"event_tracking_url a number", 200, with("event_tracking_url", 5)},
        {"pushy_app_id null", 200, with("pushy_app_id", QJsonValue::Null)},
        {"error_tracking_url missing", 200, without("error_tracking_url")},
        {"an error page", 500, R"({"error": "x"})"},
        {"an array", 200, "[]"},
        {"not JSON", 200, "<html>"},
        {"an empty body", 200, ""},
    };
    for (const auto& [name, status, body] : cases) {
        SCOPED_TRACE(name);
        delegate->received.clear();
        delegate->failures.clear();
        server.setAnswer("/v1/config", {status, body});
        load(server.url("/v1/config"));
        EXPECT_TRUE(delegate->received.empty());
        EXPECT_EQ(delegate->failures.size(), 1u);
    }
}

// The answer holds three short texts: a huge one is cut off at the limit, not held whole.
TEST_F(EnvironmentsManagerTest, AnAnswerOverTheLimitFailsWithoutBeingKept)
{
    const QByteArray padding(EnvironmentsManager::kMaxAnswerBytes + 1, ' ');
    server.setAnswer("/v1/config",
                     {200, "{\"pushy_app_id\": \"x\", \"event_tracking_url\": \"e\", \"error_tracking_url\": \"r\"}" +
                               padding});
    load(server.url("/v1/config"));
    EXPECT_TRUE(delegate->received.empty());
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].domain, "DecodingError");
    EXPECT_TRUE(delegate->failures[0].description.contains("larger than"))
        << delegate->failures[0].description.toStdString();
}

TEST_F(EnvironmentsManagerTest, TheStatusIsNotLookedAt)
{
    serve(
        {{"pushy_app_id", test::encryptAppId("app", kSalt)}, {"event_tracking_url", "e"}, {"error_tracking_url", "r"}},
        404);
    load(server.url("/v1/config"));
    ASSERT_EQ(delegate->received.size(), 1u);
    EXPECT_EQ(delegate->received[0].pushAppId, "app");
}

TEST_F(EnvironmentsManagerTest, AnAppIdThatDoesNotDecryptIsEmptyButTheAddressesStay)
{
    const std::pair<const char*, QString> cases[] = {
        {"Base64 of 10 bytes", QString::fromLatin1(QByteArray(10, 'a').toBase64())},
        {"not Base64", "not base64 at all"},
        {"another salt", test::encryptAppId("app", "another salt")},
        {"16 bytes, no ciphertext", QString::fromLatin1(QByteArray(16, 'a').toBase64())},
        {"ciphertext not whole blocks", QString::fromLatin1(QByteArray(16 + 7, 'a').toBase64())},
        {"plain text not UTF-8", test::encryptAppId("\xff\xfe", kSalt)},
    };
    for (const auto& [name, appId] : cases) {
        SCOPED_TRACE(name);
        delegate->received.clear();
        serve({{"pushy_app_id", appId}, {"event_tracking_url", "https://e"}, {"error_tracking_url", "https://r"}});
        load(server.url("/v1/config"));
        ASSERT_EQ(delegate->received.size(), 1u);
        EXPECT_EQ(delegate->received[0].pushAppId, QString());
        EXPECT_EQ(delegate->received[0].eventsTrackingUrl, "https://e");
        EXPECT_EQ(delegate->received[0].errorsTrackingUrl, "https://r");
    }
}

TEST_F(EnvironmentsManagerTest, ASilentServerFailsAtTheTransferTimeout)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    manager.setTransferTimeout(std::chrono::milliseconds(500));
    load(QStringLiteral("https://127.0.0.1:%1/v1/config").arg(silent.serverPort()));
    EXPECT_EQ(delegate->failures.size(), 1u);
    EXPECT_TRUE(delegate->received.empty());
}

TEST_F(EnvironmentsManagerTest, AddressesThatAreNotHttpsFailAtOnceAndReachNobody)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString port = QString::number(listener.serverPort());
    const std::pair<const char*, QString> cases[] = {
        {"empty", ""},
        {"not a URL", "::not a url::"},
        {"http", "http://127.0.0.1:" + port + "/v1/config"},
        {"no host", "https:///v1/config"},
        {"another scheme", "ftp://127.0.0.1:" + port + "/"},
    };
    for (const auto& [name, url] : cases) {
        SCOPED_TRACE(name);
        delegate->failures.clear();
        manager.loadInfo({url, kKey, kSalt, {}});
        ASSERT_EQ(delegate->failures.size(), 1u);  // at once, before any event runs
        EXPECT_EQ(delegate->failures[0].domain, "Invalid URL");
    }
    test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(listener.hasPendingConnections());
}

// The API key travels in a header: a redirect to another origin (here another port) is not
// followed, so the key never reaches it; the redirect itself is the answer, and it is no document.
TEST_F(EnvironmentsManagerTest, ARedirectToAnotherOriginIsNotFollowed)
{
    QTcpServer elsewhere;
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHost));
    server.setAnswer("/v1/config", {302, {}});
    server.setLocation("/v1/config",
                       QStringLiteral("https://127.0.0.1:%1/v1/config").arg(elsewhere.serverPort()).toUtf8());
    load(server.url("/v1/config"));
    EXPECT_TRUE(delegate->received.empty());
    EXPECT_EQ(delegate->failures.size(), 1u);
    test::waitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(elsewhere.hasPendingConnections());
}

// A redirect that leads back to itself is followed as often as the update check follows one,
// then the request fails.
TEST_F(EnvironmentsManagerTest, ARedirectLoopEndsAfterThreeRedirects)
{
    server.setAnswer("/v1/config", {302, {}});
    server.setLocation("/v1/config", server.url("/v1/config").toUtf8());
    load(server.url("/v1/config"));
    EXPECT_TRUE(delegate->received.empty());
    EXPECT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(server.requests().size(), 1 + 3);
}

TEST_F(EnvironmentsManagerTest, AnUntrustedCertificateFails)
{
    serve({{"pushy_app_id", "x"}, {"event_tracking_url", "e"}, {"error_tracking_url", "r"}});
    manager.loadInfo({server.url("/v1/config"), kKey, kSalt, {}});
    ASSERT_TRUE(test::waitUntil([&] { return delegate->answered(); }));
    EXPECT_EQ(delegate->failures.size(), 1u);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(EnvironmentsManagerTest, ADelegateGoneHearsNothing)
{
    serve({{"pushy_app_id", "x"}, {"event_tracking_url", "e"}, {"error_tracking_url", "r"}});
    std::weak_ptr<RecordingDelegate> watched = delegate;
    manager.loadInfo({server.url("/v1/config"), kKey, kSalt, server.certificateFile()});
    delegate.reset();
    EXPECT_TRUE(watched.expired());
    ASSERT_TRUE(test::waitUntil([&] { return !server.requests().isEmpty(); }));
    test::waitUntil([] { return false; }, std::chrono::milliseconds(300));  // the answer is handled, and dropped
}

}  // namespace
}  // namespace zentyr::engage
