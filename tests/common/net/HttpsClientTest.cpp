// The HTTPS client against the local test servers: what is fetched with the test CA trusted,
// and what is refused before or during a transfer (other schemes, untrusted certificates,
// redirects to http, too many redirects, bodies over the limit, answers cut off or too slow).
#include "common/net/HttpsClient.h"
#include "common/net/NetSettings.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/prefs/Preferences.h"
#include "platform/system/ManualClock.h"
#include "tests/support/TlsTestServer.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::net {
namespace {

using test::respond;
using test::TestRoute;
using test::TlsTestServer;

class HttpsClientTest : public testing::Test {
protected:
    HttpsAnswer fetch(const QUrl& url, qint64 limit = kDefaultBodyLimit)
    {
        HttpsRequest request;
        request.url = url;
        request.bodyLimit = limit;
        return client.startAndWait(request);
    }

    TlsTestServer server;
    QNetworkAccessManager network;
    HttpsClient client{network, TlsTestServer::testCa()};
};

TEST_F(HttpsClientTest, FetchesStatusAndBodyWithTheTestCaTrusted)
{
    server.route("/page", respond(200, "<doc/>"));
    server.route("/missing", respond(404, "not here"));
    const HttpsAnswer page = fetch(server.url("/page"));
    EXPECT_TRUE(page.ok()) << page.errorText.toStdString();
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<doc/>");
    const HttpsAnswer missing = fetch(server.url("/missing"));
    EXPECT_TRUE(missing.ok()) << "an error status is an answer, judged by its status";
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "not here");
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/page");
}

TEST_F(HttpsClientTest, UntrustedServerFailsTheHandshakeAndNothingIsRead)
{
    TlsTestServer untrusted(TlsTestServer::Certificate::Untrusted);
    untrusted.route("/page", respond(200, "secret"));
    const HttpsAnswer answer = fetch(untrusted.url("/page"));
    EXPECT_EQ(answer.error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_TRUE(untrusted.requests().empty());
    HttpsClient withoutCa(network);
    HttpsRequest request;
    request.url = server.url("/page");
    EXPECT_EQ(withoutCa.startAndWait(request).error, QNetworkReply::SslHandshakeFailedError)
        << "the test CA is trusted only when it is given";
}

TEST_F(HttpsClientTest, OtherSchemesAreRefusedBeforeAnyConnection)
{
    server.route("/page", respond(200, "x"));
    for (const QString& address :
         {QStringLiteral("http://127.0.0.1:%1/page"), QStringLiteral("ftp://127.0.0.1:%1/page"),
          QStringLiteral("file:///etc/passwd%1"), QStringLiteral("127.0.0.1:%1/page")}) {
        SCOPED_TRACE(address.toStdString());
        const HttpsAnswer answer = fetch(QUrl(address.arg(server.port())));
        EXPECT_EQ(answer.error, kRefusedScheme);
        EXPECT_EQ(static_cast<int>(answer.error), 301);
        EXPECT_EQ(answer.status, 0);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpsClientTest, RedirectsOnlyFromHttpsToHttpsAndAtMostThree)
{
    const auto redirect = [&](const QString& target) {
        TestRoute route = respond(302, {}, "text/plain");
        route.headers = {{"Location", target.toUtf8()}};
        return route;
    };
    server.route("/final", respond(200, "arrived"));
    server.route("/r1", redirect(server.url("/r2").toString()));
    server.route("/r2", redirect(server.url("/r3").toString()));
    server.route("/r3", redirect(server.url("/final").toString()));
    server.route("/r0", redirect(server.url("/r1").toString()));
    server.route("/toHttp", redirect(QStringLiteral("http://127.0.0.1:%1/final").arg(server.port())));

    const HttpsAnswer three = fetch(server.url("/r1"));
    EXPECT_TRUE(three.ok()) << three.errorText.toStdString();
    EXPECT_EQ(three.body, "arrived");
    EXPECT_EQ(fetch(server.url("/r0")).error, QNetworkReply::TooManyRedirectsError);
    server.clearRequests();
    const HttpsAnswer toHttp = fetch(server.url("/toHttp"));
    EXPECT_EQ(toHttp.error, kRedirectRefused);
    EXPECT_TRUE(toHttp.body.isEmpty());
    ASSERT_EQ(server.requests().size(), 1u) << "the http address is never asked";
}

TEST_F(HttpsClientTest, BodyOverTheLimitFailsTheRequest)
{
    server.route("/big", respond(200, QByteArray(2000, 'x')));
    EXPECT_EQ(fetch(server.url("/big"), 2000).body.size(), 2000) << "a body of exactly the limit is taken";
    const HttpsAnswer over = fetch(server.url("/big"), 1999);
    EXPECT_EQ(over.error, kBodyTooLarge);
    EXPECT_TRUE(over.body.isEmpty());
    HttpsRequest request;
    request.url = server.url("/big");
    EXPECT_EQ(request.bodyLimit, 1024 * 1024) << "the default limit is 1 MiB";
}

TEST_F(HttpsClientTest, AnAnswerCutOffMidwayFails)
{
    TestRoute cut = respond(200, QByteArray(200000, 'y'));
    cut.dropMidAnswer = true;
    server.route("/cut", cut);
    const HttpsAnswer answer = fetch(server.url("/cut"));
    EXPECT_FALSE(answer.ok());
    EXPECT_TRUE(answer.body.isEmpty());
}

TEST_F(HttpsClientTest, TheTimeLimitRunsOnTheProgramsClock)
{
    auto clock = std::make_shared<system::ManualClock>();
    HttpsClient slowClient(network, TlsTestServer::testCa(), clock);
    TestRoute slow = respond(200, "late");
    slow.delay = std::chrono::minutes(5);
    server.route("/slow", slow);
    HttpsRequest request;
    request.url = server.url("/slow");
    request.timeLimit = std::chrono::seconds(6);
    HttpsTransfer* transfer = slowClient.start(request);
    std::optional<HttpsAnswer> answer;
    QObject::connect(transfer, &HttpsTransfer::finished, [&](const HttpsAnswer& a) { answer = a; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 10000));
    clock->advance(std::chrono::milliseconds(5900));
    QTest::qWait(20);
    EXPECT_FALSE(answer) << "not before the limit";
    clock->advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(answer->error, kTimeLimit);
}

TEST_F(HttpsClientTest, DownloadIntoAFileKeepsOnlyAWholeAnswer)
{
    QTemporaryDir dir;
    server.route("/file", respond(200, "contents"));
    TestRoute cut = respond(200, QByteArray(200000, 'z'));
    cut.dropMidAnswer = true;
    server.route("/cut", cut);
    HttpsRequest request;
    request.url = server.url("/file");
    request.downloadFile = dir.filePath("file");
    const HttpsAnswer whole = client.startAndWait(request);
    EXPECT_TRUE(whole.ok());
    EXPECT_TRUE(whole.body.isEmpty()) << "the body went to the file";
    QFile file(request.downloadFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "contents");
    request.url = server.url("/cut");
    request.downloadFile = dir.filePath("cut");
    EXPECT_FALSE(client.startAndWait(request).ok());
    EXPECT_FALSE(QFile::exists(request.downloadFile));
}

TEST(NetSettingsTest, HostsAndTrustedCertificatesComeFromTheStore)
{
    const NetSettings defaults;
    EXPECT_EQ(defaults.softwareUpdateServer, store::MonitorDatabaseSettings().server);
    EXPECT_EQ(defaults.reportServer, store::MonitorDatabaseSettings().server);
    EXPECT_TRUE(defaults.extraCaCertificates.isEmpty());

    store::Preferences preferences("Orvanta", "ZentyrCal", "Preferences.xml");
    EXPECT_EQ(NetSettings::fromPreferences(preferences).softwareUpdateServer, defaults.softwareUpdateServer)
        << "missing keys keep the defaults";
    preferences.SetValue(NetSettings::kSoftwareUpdateServerSetting, QStringLiteral("https://127.0.0.1:4431"), true);
    preferences.SetValue(NetSettings::kReportServerSetting, QStringLiteral("https://127.0.0.1:4432"), true);
    preferences.SetValue(NetSettings::kTrustedCertificatesSetting, TlsTestServer::testCaFile(), true);
    const NetSettings read = NetSettings::fromPreferences(preferences);
    EXPECT_EQ(read.softwareUpdateServer, QUrl("https://127.0.0.1:4431"));
    EXPECT_EQ(read.reportServer, QUrl("https://127.0.0.1:4432"));
    EXPECT_EQ(read.extraCaCertificates, TlsTestServer::testCa());
}

TEST(NetSettingsTest, LoggedAddressesCarryNoCredentials)
{
    EXPECT_EQ(addressForLog(QUrl("https://user:secret@host.example/path?key=value#part")), "https://host.example/path");
}

}  // namespace
}  // namespace zentyr::net
