// The update-check window against a local HTTPS update host: which checks send the request,
// what a manual check tells the user, and the two preferences it writes back.
#include "common/net/windows/SoftwareUpdateCheckDialog.h"
#include "common/net/NetSettings.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/net/RunningVersion.h"
#include "tests/support/TlsTestServer.h"

#include <QNetworkAccessManager>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::net {
namespace {

constexpr char kDocumentPath[] = "/users/di_updates/zentyrcal6.xml";

// Builds an answer with one update, whose version the caller picks, and one upgrade fixed at 6.0.
// The tests pass "6.2", and the program then counts as up to date for both offers.
QByteArray updateDocument(const QByteArray& updateVersion)
{
    const QByteArray language = "<ENU><URL>https://u.test/</URL><Reason>Fixes</Reason></ENU>";
    return "<Updates><Macintosh><Update><Version>" + updateVersion + "</Version><Build>1</Build>" + language +
        "</Update><Upgrade><Version>6.0</Version><Build>1</Build>" + language + "</Upgrade></Macintosh></Updates>";
}

class UpdateCheckDialogTest : public testing::Test {
protected:
    UpdateCheckDialogTest()
    {
        // The kinds must be registered and the build context filled before a dialog is made, since
        // the dialog is constructed from this context.
        ui::registerSharedKinds(kinds);
        context.build = {&kinds, &catalogue, &pictures, nullptr};
        // What the user would see or hear is collected here, so the tests can count messages and
        // beeps without a window that waits for a click.
        environment.messageBox = [this](const QString& text) { messages << text; };
        environment.beep = [this] { ++beeps; };
        environment.showUpToDate = [this](const QString& line) { upToDate << line; };
    }
    static std::optional<QString> catalogue(QStringView key) { return texts::textForKey(key); }
    std::unique_ptr<SoftwareUpdateCheckDialog> dialog(const QUrl& host)
    {
        return std::make_unique<SoftwareUpdateCheckDialog>(context, client, host, environment, preferences);
    }
    // A whole check as the program runs it; the found flags and the result are not used.
    void runCheck(const QUrl& host, bool automatic)
    {
        auto check = dialog(host);
        bool update = false, upgrade = false;
        // False means that this check is not to run, and the request is then skipped. The window
        // is closed in both cases.
        if (check->FinishCreateSelf(automatic))
            check->CheckForUpdateOrUpgrade(true, true, true, update, upgrade);
        check->close();
    }
    // Opens the preferences file anew, so a test sees what was really stored and not the values
    // held by the preferences member.
    store::XmlPreferences reread() const
    {
        return store::XmlPreferences(store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName);
    }

    test::RunningZentyrCal running;
    // A reference into running, which is declared first and so exists by the time this is bound.
    UpdateEnvironment& environment = running.environment;
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::DialogContext context;
    test::TlsTestServer server;
    QNetworkAccessManager network;
    HttpsClient client{network, test::TlsTestServer::testCa()};
    store::XmlPreferences preferences{store::kCompanyFolder, "ZentyrCal", store::kPreferencesFileName};
    QStringList messages, upToDate;
    int beeps = 0;
};

TEST_F(UpdateCheckDialogTest, AManualCheckAlwaysSendsItsRequest)
{
    server.route(kDocumentPath, test::respond(200, updateDocument("6.2")));
    // Both settings would stop an automatic check: checking is off and held back until the end of
    // 2999. A manual check has to ignore them and also leave them as they are.
    preferences.SetValue("SU_Check", false);
    preferences.SetValue("SU_CheckAfter", QStringLiteral("29991231"), true);
    runCheck(server.url(), false);
    EXPECT_EQ(server.requestsTo(kDocumentPath), 1);
    ASSERT_EQ(upToDate.size(), 1) << "nothing newer: the up-to-date window";
    EXPECT_TRUE(upToDate[0].endsWith("6.2"));
    EXPECT_FALSE(reread().GetValueBoolean("SU_Check")) << "the check turns nothing on";
    EXPECT_EQ(reread().GetValue("SU_CheckAfter"), "29991231");
}

TEST_F(UpdateCheckDialogTest, AnAutomaticCheckSendsNothingWhenNotWantedOrHeldBack)
{
    preferences.SetValue("SU_Check", false);
    EXPECT_FALSE(dialog(server.url())->FinishCreateSelf(true));
    // Switched on again so that the date alone can hold back the second check.
    preferences.SetValue("SU_Check", true);
    // The date is stored as yyyyMMdd text. Thirty days ahead of today keeps the hold in force
    // whenever the test runs.
    preferences.SetValue("SU_CheckAfter", QDate::currentDate().addDays(30).toString("yyyyMMdd"), true);
    auto held = dialog(server.url());
    EXPECT_FALSE(held->FinishCreateSelf(true));
    EXPECT_FALSE(held->isVisible());
    // Covers both attempts: FinishCreateSelf returned false, and no request went out.
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(UpdateCheckDialogTest, TheRequestNamesTheProgramAndItsMajorVersionAndTheBarRuns)
{
    server.route(kDocumentPath, test::respond(200, updateDocument("6.2")));
    preferences.SetValue("SU_Check", true);
    auto check = dialog(server.url());
    ASSERT_TRUE(check->FinishCreateSelf(true));
    EXPECT_EQ(check->requestAddress().path(), kDocumentPath);
    EXPECT_EQ(check->requestAddress().scheme(), "https");
    // A maximum of 0 makes a Qt progress bar with a minimum of 0 show a running busy indicator,
    // which suits a wait of unknown length.
    EXPECT_EQ(check->ProgressBar1()->maximum(), 0);
    EXPECT_TRUE(check->isVisible());
    // Both flags start as true, so finding false shows that the call writes them even when nothing
    // is newer.
    bool update = true, upgrade = true;
    EXPECT_FALSE(check->CheckForUpdateOrUpgrade(true, true, true, update, upgrade));
    EXPECT_FALSE(update);
    EXPECT_FALSE(upgrade);
    EXPECT_TRUE(upToDate.isEmpty()) << "an automatic check says nothing when nothing is newer";
}

TEST_F(UpdateCheckDialogTest, AnUnreachableHostBeepsAndSaysSoOnlyForAManualCheck)
{
    const QUrl nowhere = test::TlsTestServer::closedPortUrl();
    preferences.SetValue("SU_Check", true);
    runCheck(nowhere, true);
    // Checked between the two runs, so the single beep and message counted below belong to the
    // manual check.
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(messages.isEmpty());
    runCheck(nowhere, false);
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("There was a problem retrieving information about the latest release."));
    EXPECT_FALSE(messages[0].contains("#1"));
}

}  // namespace
}  // namespace zentyr::net
