// The tray's what's-new record from a local HTTPS update host, told the way the calibration
// program's check is told it: that program's network settings.
#include "zentyrtray/app/WhatsNewHost.h"
#include "common/net/NetSettings.h"
#include "common/net/WhatsNewCheck.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrtray/app/ProgramFixture.h"

namespace zentyr::test {
namespace {

// Fetches the tray's what's-new record from a local TLS server and checks what comes back. The
// constructor writes the server's address and the test CA file into ZentyrCal's preferences, so a
// fetch gets through only by way of that program's file. Each test first sets what the route
// answers, then calls make(), which sets up the application that HostWhatsNewSource is built on,
// and then fetches. The outcome is either a record with four text fields or an empty optional.
class WhatsNewHostTest : public ProgramFixture {
protected:
    WhatsNewHostTest()
    {
        // Installed before any fetch, because the language code that picks the element of the
        // reply (ENU in these tests) is looked up in the catalogue.
        texts::installCatalogue(&texts::textForKey);  // the tray's language code
        store::XmlPreferences settings(QString::fromLatin1(store::kCompanyFolder), "ZentyrCal",
                                       QString::fromLatin1(store::kPreferencesFileName));
        settings.SetValue(net::NetSettings::kSoftwareUpdateServerSetting, server.url().toString(), true);
        settings.SetValue(net::NetSettings::kTrustedCertificatesSetting, TlsTestServer::testCaFile(), true);
    }
    // As a member it is constructed before the constructor's body asks for its url, and it stays
    // up until the test has fetched.
    TlsTestServer server;
};

TEST_F(WhatsNewHostTest, TheRecordOfTheTraysLanguageComesFromTheCalibrationProgramsHost)
{
    // The expiration comes back as the text it was sent as, 12.31.2099; the source makes no date
    // of it.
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

// The calibration program's file as its README has the user write it before that program's first
// start: the tray takes its server and leaves the file byte for byte, with no default of that
// program's (its sample images' "defaultSPContentPath" among them) written in.
TEST_F(WhatsNewHostTest, TheCalibrationProgramsFileIsReadAndLeftAsItStands)
{
    server.route(QString::fromLatin1(net::kWhatsNewPath),
                 respond(200,
                         "<Notice><ENU><Version>4.6</Version><Expiration>12.31.2099</Expiration>"
                         "<URL>https://example.org/n</URL><Reason>Fresh</Reason></ENU></Notice>"));
    // The path is asked of the store with the same three names the constructor used, so this is
    // the file already holding the two settings.
    const QString path = store::PreferencesUtils::GetFolderItemForPreferencesFile(
                             QString::fromLatin1(store::kCompanyFolder), "ZentyrCal",
                             QString::fromLatin1(store::kPreferencesFileName))
                             .value();
    // Kept as bytes, so the comparison at the end covers indentation and line ends too: a file
    // parsed and saved again in another layout would fail it.
    const QByteArray written = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                              "<Preferences App=\"ZentyrCal\">\n"
                                              "    <SoftwareUpdateServer>%1</SoftwareUpdateServer>\n"
                                              "    <ReportServer>https://127.0.0.1:9</ReportServer>\n"
                                              "    <MonitorDatabaseServer>https://127.0.0.1:9</MonitorDatabaseServer>\n"
                                              "    <TrustedCACertificates>%2</TrustedCACertificates>\n"
                                              "</Preferences>\n")
                                   .arg(server.url().toString(), TlsTestServer::testCaFile())
                                   .toUtf8();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(written), written.size());
    // Closed before make(), as buffered bytes may not be in the file until then.
    file.close();
    make();
    tray::HostWhatsNewSource source(*app);
    const std::optional<tray::WhatsNewRecord> record = source.fetch();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->version, "4.6");
    // Read after both start and fetch, so a write at either point would show.
    EXPECT_EQ(readFile(path), written);
}

TEST_F(WhatsNewHostTest, NoReplyGivesNoRecord)
{
    // The server does answer here, with a 404; that too must come out as an empty optional and not
    // as a record with empty fields.
    server.route(QString::fromLatin1(net::kWhatsNewPath), respond(404));
    make();
    tray::HostWhatsNewSource source(*app);
    EXPECT_FALSE(source.fetch());
}

}  // namespace
}  // namespace zentyr::test
