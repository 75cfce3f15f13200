// The Help menu's software-update command against a local HTTPS update host.
#include "common/net/NetSettings.h"
#include "common/ui/DialogContext.h"
#include "common/ui/ZentyrIcon.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrcal/app/AppFixture.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

std::optional<QString> catalogue(QStringView key) { return texts::textForKey(key); }

class AppSoftwareUpdateTest : public AppFixture {
protected:
    AppSoftwareUpdateTest()
    {
        ui::registerSharedKinds(kinds);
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
    globals.gNewPrefs->SetValue(QStringLiteral("SU_Check"), false);
    globals.gNewPrefs->SetValue(QStringLiteral("SU_CheckAfter"), QStringLiteral("29991231"), true);
    app::AppEnvironment env = environment();
    env.dialogContext = &context;
    int windows = 0;
    env.runModal = [&windows](QWidget&) { ++windows; };
    app::App app(env);
    app.DoMenuItemSoftwareUpdate();
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_TRUE(server.requests()[0].path.startsWith("/users/di_updates/"));
    EXPECT_EQ(windows, 0) << "an unreadable answer shows nothing";
    EXPECT_FALSE(globals.gNewPrefs->GetValueBoolean(QStringLiteral("SU_Check")));
}

}  // namespace
