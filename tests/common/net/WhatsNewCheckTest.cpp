// The what's-new check against documents served by the local HTTPS server, one row per
// document or answer, with the program's clock in the test's hand.
#include "common/net/WhatsNewCheck.h"
#include "common/base/Utils.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "platform/system/ManualClock.h"
#include "tests/support/TlsTestServer.h"

#include <QNetworkAccessManager>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace zentyr::net {
namespace {

using test::respond;
using test::TestRoute;
using test::TlsTestServer;

// DEU stands first and carries a version of its own, so an expected "3" instead of "9" shows that
// the check reads the ENU record and not simply the first Version it meets.
constexpr char kFourFields[] = "<Notice><DEU><Version>9</Version></DEU><ENU><Version>3</Version>"
                               "<Expiration>6.30.25</Expiration><URL>https://example.com/new</URL>"
                               "<Reason>New!</Reason></ENU></Notice>";

// What the network framework sends with every GET; the check adds nothing.
const QByteArrayList kFrameworkHeaders{"host", "connection", "accept-encoding", "accept-language", "user-agent"};

struct Outcome {
    bool result = false;
    QString version, expiration, url, reason;
};

// Each test gets its own server, client and clock, and checks are made through makeCheck() and run
// through check(). Members are built in the order they are declared and destroyed in reverse, so
// the network manager and the clock must stay above the client that is built from them.
class WhatsNewCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        texts::installCatalogue(&texts::textForKey);
        // The listener captures this fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed; otherwise a later debug line would write into a dead list.
        previousListener = base::Utils::setDebugListener([this](const QString& text) { debug << text; });
    }
    void TearDown() override { base::Utils::setDebugListener(previousListener); }

    void serve(const QByteArray& document, int status = 200)
    {
        server.route(QString::fromLatin1(kWhatsNewPath), respond(status, document));
    }
    std::unique_ptr<WhatsNewCheck> makeCheck(const QUrl& host)
    {
        // The message callback writes into the fixture's list. That holds because the tests keep
        // the check as a local object, which is gone before the fixture is.
        auto check = std::make_unique<WhatsNewCheck>(client, host, [this](const QString& text) { messages << text; });
        // A function that returns a value cannot use ASSERT, so a failed creation is recorded here
        // and the test goes on. After this step the object already has its socket, as the closing
        // test shows by reading mXMLSocket without ever running the check.
        EXPECT_TRUE(check->FinishCreateSelf());
        return check;
    }
    // Runs the check; with stepClock the program's clock moves 1 s every 20 ms of real time.
    // Without, it stays put (a check that waits for it is let go after 10 s, and fails).
    Outcome check(WhatsNewCheck& check, bool stepClock = false)
    {
        QTimer stepper;
        // The timer fires only while an event loop runs, so the clock moves during the wait inside
        // CheckForWhatsNewInfo and at no other time. The connection ends with the local timer.
        QObject::connect(&stepper, &QTimer::timeout, [this] { clock->advance(std::chrono::seconds(1)); });
        stepper.start(stepClock ? 20 : 10000);
        // Recognisable start values tell two outcomes apart: a failed check leaves "v", "e", "u"
        // and "r" as they were, while a successful one empties each field that the document lacks.
        Outcome outcome{false, "v", "e", "u", "r"};
        outcome.result = check.CheckForWhatsNewInfo(outcome.version, outcome.expiration, outcome.url, outcome.reason);
        return outcome;
    }

    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    TlsTestServer server;
    QNetworkAccessManager network;
    HttpsClient client{network, TlsTestServer::testCa(), clock};
    QStringList messages, debug;
    base::Utils::DebugListener previousListener;
};

struct DocumentRow {
    const char* name;
    QByteArray document;
    int status;
    bool result;
    Outcome values;  // the four strings after the call
    QStringList messages;
};

// Separates three endings: a record that is read, a well-formed document without ENU, which fails
// with a message, and a bad answer, which fails silently. All of them must come without the clock
// moving.
TEST_F(WhatsNewCheckTest, DocumentsByTable)
{
    const QString parseMessage = "WhatsNewCheck.ReadRecord.FindChild - there was an issue parsing the XML file ENU";
    // Where a field gets several pieces of text, the last one wins: two Reason elements give
    // "second", and in "Hi <b>you</b> there" Reason first gets "Hi ", "you" belongs to b, and "
    // there" then replaces "Hi ". The blank in front is kept. CDATA and attributes do not count as
    // text, so those fields come out empty.
    const DocumentRow rows[] = {
        {"the four fields", kFourFields, 200, true, {true, "3", "6.30.25", "https://example.com/new", "New!"}, {}},
        {"fields one level deeper",
         "<N><ENU><Info><Version>4</Version><Expiration>1.2.26</Expiration><URL>https://x.test/</URL>"
         "<Reason>Deep</Reason></Info></ENU></N>",
         200,
         true,
         {true, "4", "1.2.26", "https://x.test/", "Deep"},
         {}},
        {"names in lower case",
         "<n><enu><version>5</version><reason>low</reason></enu></n>",
         200,
         true,
         {true, "5", "", "", "low"},
         {}},
        {"two Reason elements",
         "<n><ENU><Reason>first</Reason><Reason>second</Reason></ENU></n>",
         200,
         true,
         {true, "", "", "", "second"},
         {}},
        {"Version as CDATA",
         "<n><ENU><Version><![CDATA[7]]></Version><Reason>r</Reason></ENU></n>",
         200,
         true,
         {true, "", "", "", "r"},
         {}},
        {"attributes are not read",
         "<n><ENU><Version value=\"8\"/><Reason lang=\"x\">r</Reason></ENU></n>",
         200,
         true,
         {true, "", "", "", "r"},
         {}},
        {"a reason with markup: each text under its own element",
         "<n><ENU><Reason>Hi <b>you</b> there</Reason></ENU></n>",
         200,
         true,
         {true, "", "", "", " there"},
         {}},
        {"a server error", kFourFields, 500, false, {false, "v", "e", "u", "r"}, {}},
        {"only DEU and FRA",
         "<n><DEU><Version>1</Version></DEU><FRA><Version>2</Version></FRA></n>",
         200,
         false,
         {false, "v", "e", "u", "r"},
         {parseMessage}},
        {"URL missing",
         "<n><ENU><Version>3</Version><Expiration>e</Expiration><Reason>r</Reason></ENU></n>",
         200,
         true,
         {true, "3", "e", "", "r"},
         {}},
        {"404 with a well-formed ENU document", kFourFields, 404, false, {false, "v", "e", "u", "r"}, {}},
        {"an HTML error page with 200",
         "<html><body><p>Oops<br></body></html>",
         200,
         false,
         {false, "v", "e", "u", "r"},
         {}},
        {"not XML at all", "\x01\x02 binary", 200, false, {false, "v", "e", "u", "r"}, {}},
        // Readable records the document parser must never reach.
        {"a record holding a nesting 300 deep",
         "<n><ENU><Version>3</Version>" + QByteArray("<d>").repeated(300) + QByteArray("</d>").repeated(300) +
             "</ENU></n>",
         200,
         false,
         {false, "v", "e", "u", "r"},
         {}},
        {"a version from a declared entity",
         "<!DOCTYPE n [<!ENTITY v \"3\">]><n><ENU><Version>&v;</Version></ENU></n>",
         200,
         false,
         {false, "v", "e", "u", "r"},
         {}},
        {"an empty body", "", 200, false, {false, "v", "e", "u", "r"}, {}},
        {"a body over the size limit",
         QByteArray("<n><ENU><Reason>") + QByteArray(2 * 1024 * 1024, 'a') + "</Reason></ENU></n>",
         200,
         false,
         {false, "v", "e", "u", "r"},
         {}},
    };
    for (const DocumentRow& row : rows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        debug.clear();
        server.clearRequests();
        serve(row.document, row.status);
        // Every row needs a new object, since an object sends one request in its life.
        auto whatsNew = makeCheck(server.url());
        const Outcome got = check(*whatsNew);
        EXPECT_EQ(got.result, row.result);
        EXPECT_EQ(got.version, row.values.version);
        EXPECT_EQ(got.expiration, row.values.expiration);
        EXPECT_EQ(got.url, row.values.url);
        EXPECT_EQ(got.reason, row.values.reason);
        EXPECT_EQ(messages, row.messages);
        // The clock is shared by the rows and never set back, so one step in any row would also
        // show in the rows after it.
        EXPECT_EQ(clock->now(), system::Clock::Duration{0}) << "answered without waiting out the clock";
        // Must end the test on failure, because the lines below index the first request.
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(server.requests()[0].method + ' ' + server.requests()[0].path.toUtf8(),
                  "GET /users/di_updates/ZentyrCWhatsNew_1.xml");
        EXPECT_TRUE(server.requests()[0].query.isEmpty());
        for (const auto& [name, value] : server.requests()[0].headers)
            EXPECT_TRUE(kFrameworkHeaders.contains(name.toLower())) << "a header of its own: " << name.toStdString();
    }
}

// A refused connection and a timeout both return false; the missing "mXMLReceived NOT" line and
// the clock still at zero prove that this one did not wait.
TEST_F(WhatsNewCheckTest, ClosedPortEndsAtOnceWithoutMessage)
{
    auto whatsNew = makeCheck(TlsTestServer::closedPortUrl());
    const Outcome got = check(*whatsNew);
    EXPECT_FALSE(got.result);
    EXPECT_EQ(got.version, "v");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(clock->now(), system::Clock::Duration{0});
    EXPECT_FALSE(debug.contains("mXMLReceived NOT"));
}

TEST_F(WhatsNewCheckTest, AnAnswerAfterSevenSecondsIsTooLate)
{
    TestRoute late = respond(200, kFourFields);
    // The delay only has to outlast the test. With the clock stepping 1 s every 20 ms, the 6 s
    // limit is reached after about 120 ms of real time, long before the server answers.
    late.delay = std::chrono::seconds(7 * 60);  // the program's clock runs far ahead of it
    server.route(QString::fromLatin1(kWhatsNewPath), late);
    auto whatsNew = makeCheck(server.url());
    const Outcome got = check(*whatsNew, true);
    EXPECT_FALSE(got.result);
    EXPECT_EQ(debug, QStringList{"mXMLReceived NOT"});
    // The lower bound shows that the check did not give up early. The clock moves in whole
    // seconds, so the upper bound leaves room for a step or two beyond the limit.
    EXPECT_GE(clock->now(), std::chrono::seconds(6));
    EXPECT_LE(clock->now(), std::chrono::seconds(8)) << "gave up at 360 ticks";
    EXPECT_TRUE(messages.isEmpty());
}

// The answer serves one call only. The first check returns with the clock still at zero, so the 6
// s measured afterwards belong to the second, which waits for an answer that no new request has
// asked for.
TEST_F(WhatsNewCheckTest, ASecondCheckAfterASuccessfulOneWaitsAndFails)
{
    serve(kFourFields);
    auto whatsNew = makeCheck(server.url());
    ASSERT_TRUE(check(*whatsNew).result);
    const Outcome second = check(*whatsNew, true);
    EXPECT_FALSE(second.result);
    EXPECT_GE(clock->now(), std::chrono::seconds(6));
    EXPECT_EQ(debug, QStringList{"mXMLReceived NOT"});
    EXPECT_EQ(server.requests().size(), 1u) << "one request per object";
}

TEST_F(WhatsNewCheckTest, ClosingDropsTheSocketAndItsHandlers)
{
    TestRoute late = respond(200, kFourFields);
    // Long enough for the socket to be closed first, and shorter than the 500 ms wait below, so an
    // answer still being listened to would arrive within the test.
    late.delay = std::chrono::milliseconds(300);
    server.route(QString::fromLatin1(kWhatsNewPath), late);
    auto whatsNew = makeCheck(server.url());
    ASSERT_TRUE(whatsNew->mXMLSocket);
    whatsNew->Event_Close();
    EXPECT_FALSE(whatsNew->mXMLSocket);
    // Waits with the event loop running; a plain sleep would deliver no network events and the
    // last expectation would prove nothing.
    QTest::qWait(500);
    EXPECT_FALSE(whatsNew->mXMLReceived) << "no handler hears the closed socket";
}

}  // namespace
}  // namespace zentyr::net
