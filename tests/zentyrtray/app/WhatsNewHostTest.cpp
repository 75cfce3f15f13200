// The tray's what's-new record from a local HTTPS update host, told the way the calibration
// program's check is told it: that program's network settings.
#include "zentyrtray/app/WhatsNewHost.h"
#include "common/net/NetSettings.h"
#include "common/net/WhatsNewCheck.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrtray/app/ProgramFixture.h"

namespace zentyr::test {
namespace {

class WhatsNewHostTest : public ProgramFixture {
protected:
    WhatsNewHostTest()
    {
        texts::installCatalogue(&texts::textForKey);  // the tray's language code
        store::XmlPreferences settings(QString::fromLatin1(store::kCompanyFolder), "ZentyrCal",
                                       QString::fromLatin1(store::kPreferencesFileName));
        settings.SetValue(net::NetSettings::kSoftwareUpdateServerSetting, server.url().toString(), true);
        settings.SetValue(net::NetSettings::kTrustedCertificatesSetting, TlsTestServer::testCaFile(), true);
    }
    TlsTestServer server;
};

TEST_F(WhatsNewHostTest, TheRecordOfTheTraysLanguageComesFromTheCalibrationProgramsHost)
{
    server.route(QString::fromLatin1(net::kWhatsNewPath),
                 respond(200,
                         "<Notice><ENU><Version>4.5</Version><Expiration>12.31.2099</Expiration>"
                         "<URL>https://example.org/n</URL><Reason>Fresh</Reason></ENU></Notice>"));
    make();
    tray::HostWhatsNewSource source(*app);
    const std::optional<tray::WhatsNewRecord> record = source.fetch();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, "4.5");
    EXPECT_EQ(record->expiration, "12.31.2099");
    EXPECT_EQ(record->url, "https://example.org/n");
    EXPECT_EQ(record->reason, "Fresh");
}

TEST_F(WhatsNewHostTest, NoReplyGivesNoRecord)
{
    server.route(QString::fromLatin1(net::kWhatsNewPath), respond(404));
    make();
    tray::HostWhatsNewSource source(*app);
    EXPECT_FALSE(source.fetch());
}

}  // namespace
}  // namespace zentyr::test
