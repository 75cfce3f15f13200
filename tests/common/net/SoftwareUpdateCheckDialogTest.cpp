// One software-update check as the program runs it, against a local HTTPS update host, on a
// stepped clock and a fake calendar: which checks send the request, what the user is told,
// what is offered and opened, and the two preferences read back from the file afterwards.
#include "common/net/windows/SoftwareUpdateCheckDialog.h"
#include "common/base/Utils.h"
#include "common/net/windows/SoftwareUpdateAvailable.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/DialogKeys.h"
#include "platform/system/ManualClock.h"
#include "tests/common/net/RunningVersion.h"
#include "tests/common/net/UpdateWindowWorld.h"
#include "tests/support/ModalRun.h"
#include "tests/support/TlsTestServer.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::net {
namespace {

using test::onModalWindowOf;

// The one address a check asks the server for. The tests count requests to it and serve their
// documents there.
constexpr char kDocumentPath[] = "/users/di_updates/zentyrcal6.xml";
// One step counts as a full tick even when rounded down: 16667 x 60 / 1000000 is 1.00002, where
// 16666 would give 0.99996.
constexpr int64_t kTick = 16667;  // microseconds, a little over 1/60 s

// One record of the update document. A test writes {"6.2"} to set the version and keep the other
// two. The names between # signs in the address are filled in before it is opened, #version# as
// Version=6.2 for instance.
struct Offer {
    QByteArray version;
    QByteArray url = "https://shop.test/get?#product#&#version#";
    QByteArray reason = "What is new";
};

QByteArray product(const char* name, const Offer& offer)
{
    // A copy, because replace() changes the array it is called on. The ampersand must be escaped,
    // or the document would not be well-formed. The version goes in as it is, which lets a test
    // put an entity reference there.
    QByteArray url = offer.url;
    return QByteArray("<") + name + "><Version>" + offer.version + "</Version><Build>41</Build><ENU><URL>" +
        url.replace("&", "&amp;") + "</URL><Reason>" + offer.reason + "</Reason></ENU></" + name + ">";
}

QByteArray updateDocument(const Offer& update, const Offer& upgrade)
{
    return "<Updates><Macintosh>" + product("Update", update) + product("Upgrade", upgrade) + "</Macintosh></Updates>";
}

// What a whole check did.
struct Outcome {
    // False when FinishCreateSelf held the check back; the fields below then keep their defaults.
    bool started = false;
    bool result = false;
    bool update = false, upgrade = false;
    int64_t presentedAfter = -1;  // ticks from the request to the first result window or message
    bool visibleWhenAsked = false;
};

// Runs whole checks against a local server, with message boxes, beeps, the up-to-date window and
// the browser replaced by lists that keep what came, in order. The calendar day is fixed in today,
// and the clock that measures waits moves only as the ticker steps it, while events flow. A test
// usually serves a document, stores the two preferences, calls runCheck and then reads the lists
// and the stored keys.
class UpdateCheckDialogTest : public testing::Test {
protected:
    UpdateCheckDialogTest()
    {
        environment.messageBox = [this](const QString& text) {
            presented();
            events << "message: " + text;
        };
        environment.beep = [this] { events << "beep"; };
        environment.showUpToDate = [this](const QString& line) {
            presented();
            events << "up to date: " + line;
        };
        environment.openInBrowser = [this](const QUrl& address) { opened << address.toString(); };
        environment.now = [this] { return today; };
        // The listener is global and refers to this fixture, so the earlier one is kept and put
        // back in the destructor.
        previousDebug = base::Utils::setDebugListener([this](const QString& text) { debug << text; });
        // The program's clock moves on a tick at a time while events flow.
        connect();
    }
    ~UpdateCheckDialogTest() override { base::Utils::setDebugListener(previousDebug); }
    void connect()
    {
        // A step of 16.667 ms every 4 ms at best, so the check's clock runs up to about four times
        // faster than real time: 360 ticks, 6 s on that clock, take about 1.5 s. Network delays
        // stay in real time.
        ticker.setInterval(4);
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock->advance(std::chrono::microseconds(kTick)); });
        ticker.start();
    }
    int64_t ticks() const { return base::Utils::ticksFromMicroseconds(clock->now().count()); }
    void presented()
    {
        // Only the first window or message of a check counts, which the -1 marks. The dialog is
        // tested for null because some tests work a dialog of their own, outside runCheck.
        if (outcome.presentedAfter < 0 && dialog)
            outcome.presentedAfter = ticks() - dialog->check().mStartChecking;
    }

    // A whole check as the program runs it: made, started, waited for, closed and released.
    Outcome runCheck(bool automatic, const QUrl& host = {})
    {
        // Puts presentedAfter back to -1, or presented() would ignore this check.
        outcome = {};
        // Kept in a member, not a local, so that presented() and a test's timer can reach the
        // dialog while the check runs.
        dialog = std::make_unique<SoftwareUpdateCheckDialog>(
            world.context, client, host.isEmpty() ? server.url() : host, environment, preferences);
        outcome.started = dialog->FinishCreateSelf(automatic);
        if (outcome.started) {
            outcome.visibleWhenAsked = dialog->isVisible();
            // The last two arguments come back filled in: whether an update and an upgrade were
            // found newer.
            outcome.result = dialog->CheckForUpdateOrUpgrade(true, true, true, outcome.update, outcome.upgrade);
        }
        dialog->close();
        dialog.reset();
        return outcome;
    }
    void serve(const QByteArray& document, int status = 200)
    {
        server.route(kDocumentPath, test::respond(status, document));
    }
    void storeBefore(bool check, const QString& after)
    {
        // Both keys are written each time, because an answered offer can change either of them.
        preferences.SetValue("SU_Check", check);
        preferences.SetValue("SU_CheckAfter", after, true);
    }
    // A key as the file holds it, read with an XML parser of its own.
    QString stored(const char* key)
    {
        // The file is opened anew on each call, so the value is what is on disk now and not what
        // preferences holds in memory. Each failure gives its own text, so a failed comparison
        // names its cause.
        QFile file(preferences.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return "no file";
        QDomDocument document;
        if (!document.setContent(&file))
            return "not XML";
        const QDomElement element = document.documentElement().firstChildElement(key);
        return element.isNull() ? "missing" : element.text();
    }

    test::RunningZentyrCal running;
    // A reference into running, which must be declared above it.
    UpdateEnvironment& environment = running.environment;
    test::UpdateWindowWorld world;
    test::TlsTestServer server;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    QNetworkAccessManager network;
    HttpsClient client{network, test::TlsTestServer::testCa(), clock};
    store::XmlPreferences preferences{store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName};
    // A week from this day falls in the next year, on 4 January 2025, so the date sum must carry
    // both month and year.
    QDateTime today{QDate(2024, 12, 28), QTime(10, 30)};
    QTimer ticker;
    std::unique_ptr<SoftwareUpdateCheckDialog> dialog;
    Outcome outcome;
    QStringList events, opened, debug;
    base::Utils::DebugListener previousDebug;
};

TEST_F(UpdateCheckDialogTest, TheWindowAsLaidOutAndPrepared)
{
    storeBefore(true, "XXXXXXXX");
    SoftwareUpdateCheckDialog check(world.context, client, server.url(), environment, preferences);
    EXPECT_EQ(check.size(), QSize(660, 249));
    EXPECT_EQ(check.minimumSize(), check.maximumSize()) << "not resizable";
    EXPECT_FALSE(check.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(check.isVisible()) << "hidden when made";
    EXPECT_EQ(check.windowTitle(), "Checking for updates...");
    EXPECT_FALSE(check.autoFillBackground()) << "the declared background is off";
    auto* label = check.findChild<QLabel*>("StaticText1");
    auto* icon = check.findChild<ui::builder::Canvas*>("AlertCanvas");
    EXPECT_EQ(label->geometry(), QRect(115, 26, 379, 23));
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(154, 154, 154));
    EXPECT_EQ(icon->geometry(), QRect(20, 26, 64, 64));
    EXPECT_EQ(check.ProgressBar1()->geometry(), QRect(180, 205, 300, 20));
    EXPECT_EQ(check.PB_Cancel()->geometry(), QRect(550, 205, 90, 22));
    EXPECT_EQ(check.PB_Cancel()->text(), "Cancel");
    EXPECT_FALSE(ui::builder::hasButtonRole(*check.PB_Cancel(), ui::builder::ButtonRole::Default));
    EXPECT_FALSE(ui::builder::hasButtonRole(*check.PB_Cancel(), ui::builder::ButtonRole::Cancel));

    serve(updateDocument({"6.2"}, {"6.0"}));
    // The stored XXXXXXXX is no date, so even this automatic check goes ahead.
    ASSERT_TRUE(check.FinishCreateSelf(true));
    EXPECT_TRUE(check.isVisible());
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(icon->isHidden());
    EXPECT_EQ(check.ProgressBar1()->maximum(), 0) << "a running bar";
    EXPECT_EQ(check.check().mMajorVers, 6);
    EXPECT_EQ(check.check().mMinorVers, 2);
    EXPECT_EQ(check.check().mBuildVers, 3);
    // This point lies between the hidden label above and the progress bar at 205, so the picture
    // shows there bare.
    EXPECT_EQ(check.grab().toImage().pixelColor(300, 100), test::splashColour()) << "the splash picture";
    check.PB_Cancel()->click();
    EXPECT_FALSE(check.isVisible()) << "Cancel only hides it";
}

// Which automatic checks send the request; the dialog of a held-back one is never seen and
// both keys go back as they were.
TEST_F(UpdateCheckDialogTest, TheStoredDayHoldsAnAutomaticCheckBackUntilThatDay)
{
    // Neither record is newer than the running 6.2, so no offer opens and waits for a click.
    serve(updateDocument({"6.2"}, {"6.0"}));
    // Held back only while the stored day lies after today; the day itself already sends. Whatever
    // is not a valid date of eight digits counts as no date: seven digits, eight characters with
    // dashes, or month 13 with day 99.
    const struct {
        const char* name;
        const char* after;
        bool sent;
    } cases[] = {
        {"six days ahead", "20250103", false}, {"today", "20241228", true},           {"yesterday", "20241227", true},
        {"no date", "XXXXXXXX", true},         {"not eight digits", "2025013", true}, {"not a date", "2025-1-3", true},
        {"no valid day", "20251399", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        storeBefore(true, c.after);
        const Outcome done = runCheck(true);
        EXPECT_EQ(done.started, c.sent);
        EXPECT_EQ(server.requestsTo(kDocumentPath), c.sent ? 1 : 0);
        EXPECT_EQ(stored("SU_Check"), "True");
        EXPECT_EQ(stored("SU_CheckAfter"), c.after);
    }
    EXPECT_TRUE(events.isEmpty()) << events.join("\n").toStdString();
}

TEST_F(UpdateCheckDialogTest, AnAutomaticCheckNotWantedSendsNothing)
{
    // The date XXXXXXXX would let the check through, so what stops it is SU_Check being false.
    storeBefore(false, "XXXXXXXX");
    EXPECT_FALSE(runCheck(true).started);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateCheckDialogTest, AManualCheckAlwaysSendsTheOneRequest)
{
    serve(updateDocument({"6.2"}, {"5.0"}));
    // Six pairs of stored keys, with a day far ahead and the check turned off among them, both of
    // which would stop an automatic check.
    for (const bool check : {false, true})
        for (const char* after : {"20991231", "20241228", "XXXXXXXX"}) {
            SCOPED_TRACE(after);
            server.clearRequests();
            storeBefore(check, after);
            EXPECT_TRUE(runCheck(false).started);
            ASSERT_EQ(server.requests().size(), 1u);
            EXPECT_EQ(server.requests()[0].method, "GET");
            EXPECT_EQ(server.requests()[0].path, kDocumentPath);
            EXPECT_TRUE(server.requests()[0].query.isEmpty());
            EXPECT_EQ(stored("SU_Check"), check ? "True" : "False") << "the check turns nothing on";
            EXPECT_EQ(stored("SU_CheckAfter"), after);
        }
}

TEST_F(UpdateCheckDialogTest, AClosedPortBeepsAndNamesTheCodeOnlyForAManualCheck)
{
    storeBefore(true, "XXXXXXXX");
    const QUrl nowhere = test::TlsTestServer::closedPortUrl();
    EXPECT_FALSE(runCheck(true, nowhere).result);
    // The list is not cleared afterwards, so the exact comparison further down also shows that the
    // automatic check added nothing.
    EXPECT_TRUE(events.isEmpty()) << "nothing visible";
    EXPECT_FALSE(runCheck(false, nowhere).result);
    // The beep comes first, then the message; the number is Qt's error value, 1 for a refused
    // connection.
    EXPECT_EQ(events,
              QStringList({"beep",
                           QStringLiteral("message: There was a problem retrieving information about "
                                          "the latest release. Please try again later (%1).")
                               .arg(QNetworkReply::ConnectionRefusedError)}));
}

TEST_F(UpdateCheckDialogTest, AnUntrustedServerIsACommunicationError)
{
    test::TlsTestServer untrusted(test::TlsTestServer::Certificate::Untrusted);
    // The document offers 7.0 twice. If the answer were taken, an offer would open instead of the
    // message.
    untrusted.route(kDocumentPath, test::respond(200, updateDocument({"7.0"}, {"7.0"})));
    EXPECT_FALSE(runCheck(false, untrusted.url()).result);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[1],
              QStringLiteral("message: There was a problem retrieving information about the latest "
                             "release. Please try again later (%1).")
                  .arg(QNetworkReply::SslHandshakeFailedError));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateCheckDialogTest, ALateAnswerEndsTheCheckAfter360TicksWithoutAWord)
{
    test::TestRoute late = test::respond(200, updateDocument({"7.0"}, {"7.0"}));
    // Later than any check waits, however slowly a loaded machine turns the ticker that moves
    // the check's clock: at 7 s an answer overtook the 360 ticks and its offer waited for a click.
    late.delay = std::chrono::hours(1);
    server.route(kDocumentPath, late);
    storeBefore(true, "XXXXXXXX");
    for (const bool automatic : {true, false}) {
        const int64_t before = ticks();
        EXPECT_FALSE(runCheck(automatic).result);
        // 360 ticks are 6 s on the check's clock. The upper bound leaves 90 ticks for making and
        // closing the dialog and for the steps between looks at the clock.
        EXPECT_GT(ticks() - before, 360);
        EXPECT_LT(ticks() - before, 450);
    }
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(debug.count("mXMLReceived NOT"), 2);
}

TEST_F(UpdateCheckDialogTest, NothingNewerTellsOnlyAManualCheckAndNotBefore120Ticks)
{
    serve(updateDocument({"6.2"}, {"5.0"}));
    storeBefore(true, "XXXXXXXX");
    const Outcome manual = runCheck(false);
    EXPECT_FALSE(manual.result);
    EXPECT_EQ(events, QStringList{"up to date: Latest Version: 6.2"}) << "the Update record's version";
    // 120 ticks are 2 s. The answer is served without delay, so this shows that the result is held
    // until the minimum time has passed.
    EXPECT_GT(manual.presentedAfter, 120);
    EXPECT_LT(manual.presentedAfter, 200);

    events.clear();
    // Nothing is presented in an automatic check, so presentedAfter stays -1 and the clock is
    // compared around the whole run instead.
    const int64_t before = ticks();
    EXPECT_FALSE(runCheck(true).result);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_GT(ticks() - before, 120) << "the dialog closes after the minimum time";
}

TEST_F(UpdateCheckDialogTest, CancelDuringTheWaitHidesTheDialogAndTheOfferStillComes)
{
    test::TestRoute slow = test::respond(200, updateDocument({"6.3"}, {"6.0"}));
    // Real milliseconds: Cancel comes at 50, the answer at 300, by when the clock has moved at
    // most about 75 ticks, under the 360 that would end the wait.
    slow.delay = std::chrono::milliseconds(300);
    server.route(kDocumentPath, slow);
    storeBefore(true, "XXXXXXXX");
    bool hiddenAtOnce = false, offered = false;
    // Set before runCheck, which blocks; the timer fires from the events flowing inside it, when
    // the dialog already exists.
    QTimer::singleShot(50, [&] {
        dialog->PB_Cancel()->click();
        hiddenAtOnce = !dialog->isVisible();
    });
    onModalWindowOf<SoftwareUpdateAvailable>([&](SoftwareUpdateAvailable& window) {
        offered = true;
        window.FreeUpdate()->IDCANCEL()->click();
    });
    runCheck(false);
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_TRUE(offered);
}

// What the pressed buttons and ticked boxes of the offer do, on 28 December 2024.
TEST_F(UpdateCheckDialogTest, TheAnswersToAnOffer)
{
    // Each record has its own address, so an opened link shows which pane was answered.
    serve(updateDocument({"6.3", "https://shop.test/update?#version#"}, {"7.0", "https://shop.test/upgrade?#lang#"}));
    enum Pane { Free, Paid };
    enum Press { Ok, Later, Cancel };
    // Only OK without the ticked box gives true and opens a link. The box turns SU_Check to False
    // whichever button is pressed. Later stores the day a week on, 28 December + 7 = 4 January,
    // and does so with the box ticked too; OK and Cancel leave the date.
    const struct {
        const char* name;
        Pane pane;
        Press press;
        bool never;
        bool result;
        const char* link;  // none: nothing opened
        const char* check;
        const char* after;
    } cases[] = {
        {"OK in the free pane", Free, Ok, false, true, "https://shop.test/update?Version=6.2", "True", "XXXXXXXX"},
        {"OK in the paid pane", Paid, Ok, false, true, "https://shop.test/upgrade?Lang=ENU", "True", "XXXXXXXX"},
        {"OK with never again", Free, Ok, true, false, nullptr, "False", "XXXXXXXX"},
        {"Later", Paid, Later, false, false, nullptr, "True", "20250104"},
        {"Later with never again", Free, Later, true, false, nullptr, "False", "20250104"},
        {"Cancel", Free, Cancel, false, false, nullptr, "True", "XXXXXXXX"},
        {"Cancel with never again", Paid, Cancel, true, false, nullptr, "False", "XXXXXXXX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeBefore(true, "XXXXXXXX");
        opened.clear();
        onModalWindowOf<SoftwareUpdateAvailable>([&](SoftwareUpdateAvailable& window) {
            EXPECT_EQ(window.height(), 660);
            EXPECT_FALSE(window.FreeUpdate()->mLine()->isVisible());
            EXPECT_TRUE(window.PaidUpgrade()->mLine()->isVisible());
            SoftwareUpdateUpgrade& pane = c.pane == Free ? *window.FreeUpdate() : *window.PaidUpgrade();
            // Only the pane that is answered has its box set; the other stays unticked.
            pane.IDNEVER()->setChecked(c.never);
            (c.press == Ok ? pane.IDOK() : c.press == Later ? pane.IDLATER() : pane.IDCANCEL())->click();
        });
        const Outcome done = runCheck(true);
        // These tell what was found newer, whatever the user answered.
        EXPECT_TRUE(done.update);
        EXPECT_TRUE(done.upgrade);
        EXPECT_EQ(done.result, c.result);
        EXPECT_EQ(opened, c.link ? QStringList{c.link} : QStringList());
        EXPECT_EQ(stored("SU_Check"), c.check);
        EXPECT_EQ(stored("SU_CheckAfter"), c.after);
    }
}

TEST_F(UpdateCheckDialogTest, OnlyTheUpgradeNewerOffersThePaidPaneAlone)
{
    // The update's 6.2 equals the running version, so it is not newer.
    serve(updateDocument({"6.2"}, {"7.0", "https://shop.test/upgrade"}));
    storeBefore(true, "XXXXXXXX");
    onModalWindowOf<SoftwareUpdateAvailable>([](SoftwareUpdateAvailable& window) {
        EXPECT_FALSE(window.FreeUpdate()->isVisible());
        EXPECT_EQ(window.PaidUpgrade()->y(), 0);
        EXPECT_FALSE(window.PaidUpgrade()->mLine()->isVisible());
        EXPECT_EQ(window.height(), 330);
        EXPECT_EQ(window.PaidUpgrade()->ScreenTitle()->text(),
                  "A paid upgrade for this application is available.\rClick OK to see the new features and purchase "
                  "the upgrade.");
        EXPECT_EQ(window.PaidUpgrade()->mLatest()->text(), "Latest Version: 7.0");
        EXPECT_EQ(window.PaidUpgrade()->mCurrent()->text(), "Installed Version: 6.2");
        window.PaidUpgrade()->IDOK()->click();
    });
    const Outcome done = runCheck(false);
    EXPECT_TRUE(done.result);
    EXPECT_FALSE(done.update);
    EXPECT_TRUE(done.upgrade);
    EXPECT_EQ(opened, QStringList{"https://shop.test/upgrade"});
}

TEST_F(UpdateCheckDialogTest, WithCtrlHeldBothPanesShowTheBuilds)
{
    serve(updateDocument({"6.3"}, {"7.0"}));
    storeBefore(true, "XXXXXXXX");
    // Set before the check makes its labels. The builds then follow the versions: 41 from
    // product() in both offers and 3 for the running program.
    running.ctrl = true;
    onModalWindowOf<SoftwareUpdateAvailable>([](SoftwareUpdateAvailable& window) {
        EXPECT_EQ(window.FreeUpdate()->mLatest()->text(), "Latest Version: 6.3-41");
        EXPECT_EQ(window.PaidUpgrade()->mLatest()->text(), "Latest Version: 7.0-41");
        EXPECT_EQ(window.FreeUpdate()->mCurrent()->text(), "Installed Version: 6.2-3");
        window.FreeUpdate()->IDCANCEL()->click();
    });
    runCheck(false);
}

TEST_F(UpdateCheckDialogTest, AnOffersLinkThatIsNoHttpsAddressIsNotOpened)
{
    storeBefore(true, "XXXXXXXX");
    for (const char* link : {"javascript:alert(1)", "http://shop.test/update", "file:///etc/passwd"}) {
        SCOPED_TRACE(link);
        serve(updateDocument({"6.3", link}, {"6.0"}));
        onModalWindowOf<SoftwareUpdateAvailable>(
            [](SoftwareUpdateAvailable& window) { window.FreeUpdate()->IDOK()->click(); });
        // OK was pressed, yet the result is false, as after an offer that was turned down.
        EXPECT_FALSE(runCheck(false).result);
    }
    EXPECT_TRUE(opened.isEmpty());
}

// Answers that are no update document: the check ends without a result, and only a
// document lacking a record says so (with the parsing message).
TEST_F(UpdateCheckDialogTest, AnswersThatAreNoDocument)
{
    // Served with 404 or 500. Its 9.0 would be offered if the status were not looked at.
    const QByteArray newer = updateDocument({"9.0", "https://evil.test/"}, {"9.0", "https://evil.test/"});
    // Readable records the parser must never reach: nested past the cap, or declared.
    const QByteArray older = updateDocument({"1.0"}, {"1.0"});
    // The 10 characters taken off are the closing Updates tag, which is put back after 300 nested
    // elements. The text stays well-formed, so the depth alone must make the parser refuse it.
    const QByteArray deep = older.chopped(10) + QByteArray("<d>").repeated(300) + QByteArray("</d>").repeated(300) +
        "</Updates>";
    // The entity would expand to 1.0, and product() leaves the version unescaped so the references
    // reach the parser.
    const QByteArray declared = "<!DOCTYPE Updates [<!ENTITY v \"1.0\">]>" + updateDocument({"&v;"}, {"&v;"});
    const struct {
        const char* name;
        int status;
        QByteArray body;
        const char* said;  // the message box, if any
        const char* debugStart;
    } cases[] = {
        {"404", 404, "<html><body>Not found</body></html>", nullptr,
         "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch"},
        {"404 with a newer document", 404, newer, nullptr, "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch"},
        {"500 with a newer document", 500, newer, nullptr, "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch"},
        {"HTML with 200", 200, "<html><body><p>Maintenance<br></body></html>", nullptr,
         "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch"},
        {"no Upgrade record", 200, "<Updates><Macintosh>" + product("Update", {"9.0"}) + "</Macintosh></Updates>",
         "SoftwareUpdateCheck.GetProductInfoFromXmlNode - error while parsing xml file",
         "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.GetProductInfoFromXmlNode Upgrade"},
        {"no Macintosh element", 200, "<Updates><Windows/></Updates>", nullptr,
         "SoftwareUpdateCheck.CheckForUpdateOrUpgrade - there was an issue. "},
        {"nested 300 deep", 200, deep, nullptr, "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch"},
        {"declared entities", 200, declared, nullptr, "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch"},
    };
    storeBefore(true, "XXXXXXXX");
    for (const auto& c : cases)
        for (const bool automatic : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (automatic ? " automatic" : " manual"));
            serve(c.body, c.status);
            events.clear();
            debug.clear();
            const Outcome done = runCheck(automatic);
            EXPECT_FALSE(done.result);
            // The row without an Upgrade record holds a newer Update, 9.0, and still reports none:
            // half a document gives no offer.
            EXPECT_FALSE(done.update) << "no result";
            EXPECT_FALSE(done.upgrade);
            EXPECT_EQ(events, c.said ? QStringList{QString("message: ") + c.said} : QStringList());
            // last() below must not be called on an empty list.
            ASSERT_FALSE(debug.isEmpty());
            EXPECT_TRUE(debug.last().startsWith(c.debugStart)) << debug.last().toStdString();
        }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateCheckDialogTest, ARequestWhileAnAnswerIsFlaggedSendsNothing)
{
    serve(updateDocument({"6.2"}, {"6.0"}));
    SoftwareUpdateCheckDialog check(world.context, client, server.url(), environment, preferences);
    // The flag says an answer has been received; set by hand here, it makes XMLRequest write one
    // debug line and send nothing.
    check.check().mXMLReceived = true;
    check.check().XMLRequest();
    EXPECT_EQ(debug, QStringList{"SoftwareUpdateCheck.XMLRequest-could not lock CriticalSection"});
    // A request sent by mistake would need events flowing to arrive, so 100 ms are given before
    // the count.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateCheckDialogTest, PerformActionSaysItsNameAndCloses)
{
    SoftwareUpdateCheckDialog check(world.context, client, server.url(), environment, preferences);
    // Shown first, since a dialog starts hidden and the last check would otherwise pass without a
    // close.
    check.show();
    check.check().PerformAction();
    EXPECT_EQ(events, QStringList{"message: SoftwareUpdateCheck.PerformAction"});
    EXPECT_FALSE(check.isVisible());
}

}  // namespace
}  // namespace zentyr::net
