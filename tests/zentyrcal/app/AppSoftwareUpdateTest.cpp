// The Help menu's software-update command against a local HTTPS update host.
#include "common/base/Utils.h"
#include "common/net/NetSettings.h"
#include "common/net/windows/SoftwareUpdateAvailable.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/ModalRun.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "zentyrcal/app/AppIdentity.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// A plain function, so that its address can be kept in the build context.
std::optional<QString> catalogue(QStringView key) { return texts::textForKey(key); }

// The preferences are pointed at a local TLS server and at the certificate authority that signed
// for it, so the real request code runs without leaving the machine. A test then needs only an
// environment with this dialog context.
class AppSoftwareUpdateTest : public AppFixture {
protected:
    AppSoftwareUpdateTest()
    {
        ui::registerSharedKinds(kinds);
        net::registerUpdateWindowKinds(kinds);
        // The context keeps addresses of kinds and pictures. Both are declared before it, so they
        // are destroyed after it.
        context.build = {&kinds, &catalogue, &pictures, nullptr};
        globals.gNewPrefs->SetValue(net::NetSettings::kSoftwareUpdateServerSetting, server.url().toString(), true);
        globals.gNewPrefs->SetValue(net::NetSettings::kTrustedCertificatesSetting, TlsTestServer::testCaFile(), true);
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::builder::PictureCache pictures{&ui::sharedPicture};
    ui::DialogContext context;
    TlsTestServer server;
};

TEST_F(AppSoftwareUpdateTest, TheCommandSendsItsRequestWhateverTheStoredDateAndSwitchSay)
{
    // The check is switched off and the stored date lies far ahead; the command asked for by hand
    // must get past both.
    globals.gNewPrefs->SetValue(QStringLiteral("SU_Check"), false);
    globals.gNewPrefs->SetValue(QStringLiteral("SU_CheckAfter"), QStringLiteral("29991231"), true);
    app::AppEnvironment env = environment();
    env.dialogContext = &context;
    int windows = 0;
    env.runModal = [&windows](QWidget&) { ++windows; };
    app::App app(env);
    app.DoMenuItemSoftwareUpdate();
    // No route was set, so the answer holds no update list: one request goes out and no window
    // follows.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_TRUE(server.requests()[0].path.startsWith("/users/di_updates/"));
    EXPECT_EQ(windows, 0) << "an unreadable answer shows nothing";
    EXPECT_FALSE(globals.gNewPrefs->GetValueBoolean(QStringLiteral("SU_Check")));
}

TEST_F(AppSoftwareUpdateTest, AnAcceptedOfferOpensItsPageInTheBrowser)
{
    const QByteArray offer = "<Version>99.0</Version><Build>9</Build><ENU><URL>https://shop.test/get</URL>"
                             "<Reason>New</Reason></ENU>";
    // The name is lower-cased and loses its spaces, then the major version follows: "My App" at
    // version 5 would ask for myapp5.xml.
    QString program = base::Utils::GetApplicationName(false).toLower().remove(' ');
    server.route(QStringLiteral("/users/di_updates/%1%2.xml").arg(program).arg(app::applicationVersion().major),
                 respond(200,
                         "<Updates><Macintosh><Update>" + offer + "</Update><Upgrade>" + offer +
                             "</Upgrade></Macintosh></Updates>"));
    globals.gNewPrefs->SetValue(QStringLiteral("SU_Check"), true);
    app::AppEnvironment env = environment();
    env.dialogContext = &context;
    app::App app(env);
    // Set up before the check starts, because the modal window blocks the call below until its
    // button is clicked.
    onModalWindowOf<net::SoftwareUpdateAvailable>(
        [](net::SoftwareUpdateAvailable& window) { window.FreeUpdate()->IDOK()->click(); });
    app.AutomaticSoftwareUpdateCheck();
    EXPECT_EQ(system.calls, QStringList{"openWebLink"});
}

}  // namespace
