// Updates and reports around a first calibration through the wizard's pages, the program's
// whole outside world on this machine: the local HTTPS server as the update and report host
// (its CA trusted through the setting, every request recorded), and a fake xdg-open first on
// the run's PATH that records each address handed to the desktop. With consent: the what's-new
// notice and its link, the automatic check's offer answered Later, the reports uploaded after
// the save, a second start in the same home. Without it: nothing uploaded, no report kept,
// the manual checks answered by an up-to-date document and then by a 404.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/HarnessRun.h"
#include "tests/e2e/SavedFiles.h"
#include "tests/support/TempHome.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/UploadedReports.h"

#include "common/net/NetSettings.h"
#include "common/net/WhatsNewCheck.h"
#include "common/net/WhatsNewRecord.h"
#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <lcms2.h>

namespace zentyr::e2e {
namespace {

constexpr int kRunMs = 200000;
const QString kProfileName = QStringLiteral("E2E Display");
const QString kNotice = QStringLiteral("Zentyr 5.3 brings what is new.");
const QString kReportPath = QStringLiteral("/shareinfo/");

QString programFolder() { return QDir::homePath() + "/.config/Orvanta/ZentyrCal"; }
QString reportFolder() { return programFolder() + "/ShareInfo"; }
QString userProfile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc/" + kProfileName + ".icc";
}

// The document the running major version asks for.
QString updatePath()
{
    return QStringLiteral("/users/di_updates/zentyrcal%1.xml").arg(QStringLiteral(ZENTYR_VERSION).section('.', 0, 0));
}
QString whatsNewPath() { return QString::fromLatin1(net::kWhatsNewPath); }

QByteArray whatsNewDocument(const QDate& expires, const QString& link)
{
    return QStringLiteral("<Notice><ENU><Version>5.3</Version><Expiration>%1</Expiration><URL>%2</URL>"
                          "<Reason>%3</Reason></ENU></Notice>")
        .arg(expires.toString(QStringLiteral("M.d.yy")), link, kNotice)
        .toUtf8();
}

// The free update at that version; the paid upgrade is never newer than the running program.
QByteArray updateDocument(const QString& updateVersion)
{
    const auto product = [](const char* name, const QString& version) {
        return QStringLiteral("<%1><Version>%2</Version><Build>41</Build><ENU><URL>https://127.0.0.1/get</URL>"
                              "<Reason>Fixes</Reason></ENU></%1>")
            .arg(QLatin1String(name), version);
    };
    return (QStringLiteral("<Updates><Macintosh>") + product("Update", updateVersion) + product("Upgrade", "1.0") +
            QStringLiteral("</Macintosh></Updates>"))
        .toUtf8();
}

QString runningVersion() { return QStringLiteral(ZENTYR_VERSION).section('.', 0, 1); }
QString newerVersion()
{
    const QStringList parts = QStringLiteral(ZENTYR_VERSION).split('.');
    return QStringLiteral("%1.%2.%3").arg(parts.value(0), parts.value(1)).arg(parts.value(2).toInt() + 1);
}

// A desktop that opens nothing: each address handed to it is a line of the record.
QString fakeDesktop()
{
    const QString bin = QDir::homePath() + "/fake-bin";
    QDir().mkpath(bin);
    QFile script(bin + "/xdg-open");
    if (script.open(QIODevice::WriteOnly))
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$HOME/xdg-open.txt\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return bin;
}
QStringList desktopRecord()
{
    QFile record(QDir::homePath() + "/xdg-open.txt");
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The calibration program's starting preferences: the server as both hosts, its CA trusted.
QMap<QString, QString> startingPreferences(const test::TlsTestServer& server)
{
    const QString host = server.url().toString();
    return {{QStringLiteral("programMode"), QStringLiteral("2")},
            {QString::fromLatin1(net::NetSettings::kSoftwareUpdateServerSetting), host},
            {QString::fromLatin1(net::NetSettings::kReportServerSetting), host},
            {QString::fromLatin1(net::NetSettings::kTrustedCertificatesSetting), test::TlsTestServer::testCaFile()}};
}

// The what's-new version the user saw last lives in the utility's store.
void presetLastSeen(const QString& version)
{
    store::Preferences tray(QString::fromLatin1(store::kCompanyFolder), QString::fromLatin1(store::kTrayFolder),
                            QString::fromLatin1(store::kPreferencesFileName));
    tray.SetValue(net::whatsnew_keys::kVersionLastSeen, version, false);
    tray.WriteFile();
}

HarnessRun runUpdates(const E2eSession& session, const test::TlsTestServer& server, const QString& scenario,
                      const QStringList& more = {}, const QMap<QString, QString>& preferences = {})
{
    const QStringList environment = session.environment()
        << "PATH=" + fakeDesktop() + ":" + qEnvironmentVariable("PATH");
    QMap<QString, QString> starting = startingPreferences(server);
    starting.insert(preferences);
    return runHarness(environment, scenario, more, kRunMs, starting);
}

// No address but the local one, and no credentials in any address.
void expectOnlyLocalAddresses(const HarnessRun& run)
{
    static const QRegularExpression kUserInfo(QStringLiteral("[a-z]+://[^/\\s@]+@"));
    for (const QByteArray& text : {run.run.log.toUtf8(), run.run.output}) {
        EXPECT_FALSE(text.contains(net::kOurServer)) << text.toStdString();
        EXPECT_FALSE(kUserInfo.match(QString::fromUtf8(text)).hasMatch()) << text.toStdString();
    }
}

int requests(const test::TlsTestServer& server, const QByteArray& method, const QString& path = {})
{
    int count = 0;
    for (const test::RecordedRequest& request : server.requests())
        if (request.method == method && (path.isEmpty() || request.path == path))
            ++count;
    return count;
}

QString elementText(const QDomDocument& document, const QString& name)
{
    return document.elementsByTagName(name).item(0).toElement().text();
}

QStringList reportFiles() { return QDir(reportFolder()).entryList(QDir::Files); }

// The loaders' backing file and the scratch file of earlier versions' picture factory.
QString backingFile() { return programFolder() + "/SoftProof VM"; }
QString factoryScratchFile() { return programFolder() + "/Picture Factory VM"; }
// Every image of the run is 384 x 384, three bytes a pixel in the picture.
constexpr int64_t kPictureBytes = 384 * 384 * 3;

// The report folder holds the report last uploaded and no archive.
void expectReportKept(const QByteArray& lastUpload)
{
    QFile kept(reportFolder() + "/Report.xml");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), lastUpload) << "the last upload is the report as it stands";
    EXPECT_EQ(reportFiles(), QStringList{"Report.xml"}) << "no archive left";
}

// Every upload: one "Report" part, an archive of one ShareInfo report for the calibrated display.
// `last`: the last upload's report.
void expectUploadedReports(const test::TlsTestServer& server, QByteArray& last)
{
    for (const test::RecordedRequest& request : server.requests()) {
        if (request.method != "POST")
            continue;
        EXPECT_EQ(request.path, kReportPath);
        const auto part = test::formPart(request.body, "Report");
        ASSERT_TRUE(part) << request.body.left(400).toStdString();
        ASSERT_EQ(test::formParts(request.body).size(), 1);
        const auto entry = test::onlyEntry(*part);
        ASSERT_TRUE(entry) << "one entry in the archive";
        QDomDocument report;
        ASSERT_TRUE(report.setContent(entry->content)) << entry->content.toStdString();
        EXPECT_EQ(elementText(report, "ReportType"), "ShareInfo");
        EXPECT_EQ(report.elementsByTagName("Information").size(), 1);
        EXPECT_EQ(elementText(report, "ProfileName"), kProfileName + ".icc") << "the record's name and extension";
        EXPECT_TRUE(elementText(report, "ProfilePath").startsWith("~/"))
            << elementText(report, "ProfilePath").toStdString();
        EXPECT_EQ(report.elementsByTagName("MAC").size(), 1);
        EXPECT_EQ(elementText(report, "MAC"), "");
        const QString serial =
            report.elementsByTagName("Hardware").item(0).firstChildElement("SensorSerialNumber").text();
        EXPECT_EQ(serial, displayRecordValues(programFolder() + "/DisplayInformation").value("SensorSN"));
        EXPECT_FALSE(serial.isEmpty());
        EXPECT_FALSE(entry->content.contains(QDir::homePath().toUtf8())) << "the home's path in a report";
        last = entry->content;
    }
    expectReportKept(last);
}

const QString kPressName = QStringLiteral("E2E Press");

// A press's RGB output profile of the user's, its gamut well inside the working space's, so
// that the soft proof changes the saturated patches.
bool writePressProfile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc";
    QDir().mkpath(folder);
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.55, 0.33, 1.0}, {0.31, 0.50, 1.0}, {0.19, 0.15, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    if (!profile)
        return false;
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", kPressName.toLatin1().constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(folder + "/" + kPressName + ".icc").constData());
    cmsCloseProfile(profile);
    return saved;
}

// The images the device preview takes and compares; HEIC only where libheif could encode one.
bool heicSkipped() { return !QFile::exists(QDir::home().filePath("fixtures/photo.heic")); }
QStringList previewImages()
{
    QStringList images{"rgb.jpg", "gray.jpg", "deep.png", "palette.png", "adobe.tif", "deep.tif", "linear.dng"};
    if (!heicSkipped())
        images << "photo.heic";
    return images;
}

// The device preview takes every image but the CMYK, YCCK and Lab ones, each refusal kind in
// one warning with its count; the text file is listed, and its selection does not open.
void expectDevicePreviewLists(const QMap<QString, QString>& facts)
{
    const QString refusals = facts.value("preview:refusals");
    EXPECT_TRUE(refusals.contains("3 images could not be added") && refusals.contains("CMYK format"))
        << refusals.toStdString();
    EXPECT_TRUE(refusals.contains("One image could not be added") && refusals.contains("Lab format"))
        << refusals.toStdString();
    EXPECT_EQ(refusals.count(" || "), 1) << "one warning a kind";
    const QStringList rows = facts.value("preview:rows").split('|', Qt::SkipEmptyParts);
    // After the built-in pictures, the images taken.
    for (const QString& name : previewImages() + QStringList{"notes.jpg"})
        EXPECT_TRUE(rows.contains(name)) << name.toStdString() << ": " << rows.join(", ").toStdString();
    for (const char* name : {"cmyk.jpg", "ycck.jpg", "cmyk.tif", "lab.tif"})
        EXPECT_FALSE(rows.join('|').contains(name)) << name;
    EXPECT_TRUE(rows.join('|').contains("notes.jpg"));
    EXPECT_EQ(facts.value("preview:notesRefused"), "1");
    EXPECT_EQ(facts.value("preview:deviceShown"), kPressName) << "the device to simulate as its popup shows it";
    // The proofing intent the expected sets used, as its popup names it.
    const QStringList intents = facts.value("preview:intents").split('|');
    ASSERT_EQ(intents.size(), 2) << facts.value("preview:intents").toStdString();
    EXPECT_TRUE(QStringList({"Perceptual", "Saturation", "Relative Colorimetric", "Absolute Colorimetric"})
                    .contains(intents[1]))
        << intents[1].toStdString();
    // Each image listed, Preview off and on, where a proof that converts nothing cannot pass;
    // each picture paged through the backing file, the memory limit being below its size.
    for (const QString& image : previewImages()) {
        const QString key = QStringLiteral("preview:") + image;
        ASSERT_TRUE(facts.contains(key + ":on")) << image.toStdString();
        if (image != "gray.jpg") {
            ASSERT_GT(facts.value(key + ":viewsDiffer").toInt(), 3) << image.toStdString();
        }
        EXPECT_LE(facts.value(key + ":off").toInt(), 1) << image.toStdString();
        EXPECT_LE(facts.value(key + ":on").toInt(), 1) << image.toStdString();
        EXPECT_EQ(facts.value(key + ":backing"), QStringLiteral("%1 600").arg(kPictureBytes)) << image.toStdString();
    }
    EXPECT_EQ(facts.value("preview:backingAfterClose"), QStringLiteral("%1 600").arg(kPictureBytes))
        << "the backing file stays after the window closes";
    EXPECT_EQ(facts.value("preview:factoryScratch"), "none");
    // F: both views of the last image by space, each under its caption.
    const QStringList captions = facts.value("previewFull:captions").split('|');
    ASSERT_EQ(captions.size(), 2) << facts.value("previewFull:captions").toStdString();
    EXPECT_TRUE(captions[0].startsWith("SoftProof") != captions[1].startsWith("SoftProof"));
    EXPECT_TRUE(captions[0].startsWith("Original") || captions[1].startsWith("Original"));
    EXPECT_LE(facts.value("previewFull:softproof", "99").toInt(), 1);
    EXPECT_LE(facts.value("previewFull:original", "99").toInt(), 1);
}

// Full Screen: the view it opened with and the other after space, each named by a caption
// that fades on the program's clock.
void expectFullScreenViews(const QMap<QString, QString>& facts, const QString& fixture)
{
    const QString key = QStringLiteral("fullScreen:") + fixture;
    ASSERT_TRUE(facts.contains(key + ":calibrated")) << fixture.toStdString();
    EXPECT_LE(facts.value(key + ":calibrated").toInt(), 1) << fixture.toStdString();
    EXPECT_LE(facts.value(key + ":uncalibrated").toInt(), 1) << fixture.toStdString();
    const QStringList captions = facts.value(key + ":captions").split('|');
    ASSERT_EQ(captions.size(), 2) << facts.value(key + ":captions").toStdString();
    EXPECT_FALSE(captions[0].isEmpty());
    EXPECT_NE(captions[0], captions[1]) << "each view named by its caption";
    const QStringList fades = facts.value(key + ":fades").split('|');
    ASSERT_EQ(fades.size(), 4) << facts.value(key + ":fades").toStdString();
    EXPECT_NE(fades[0], fades[1]) << "the caption fades";
    EXPECT_NE(fades[2], fades[3]) << "the caption fades";
}

class UpdatesReportsRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZENTYR_REQUIRE_SESSION(session);
        ASSERT_FALSE(test::TlsTestServer::testCa().isEmpty()) << "openssl made no test CA";
    }
    E2eSession session;
    test::TlsTestServer server;
};

TEST_F(UpdatesReportsRuns, WithConsentTheNoticeTheOfferAndTheReportsReachTheLocalServer)
{
    const QString link = server.url("/whatsnew/5.3").toString();
    server.route(whatsNewPath(), test::respond(200, whatsNewDocument(QDate::currentDate().addDays(1), link)));
    server.route(updatePath(), test::respond(200, updateDocument(newerVersion())));
    server.route(kReportPath, test::respond(200, "OK", "text/plain"));
    presetLastSeen(QStringLiteral("5.2"));

    const QDate runDay = QDate::currentDate();  // a run that crosses midnight set its date on either day
    const HarnessRun first = runUpdates(session, server, QStringLiteral("proofconsent"), {"--notice", kNotice});
    expectCleanRun(first);
    expectOnlyLocalAddresses(first);
    ASSERT_TRUE(first.report);
    const QMap<QString, QString>& facts = first.report->facts;
    EXPECT_EQ(first.report->pages.value(first.report->pages.size() - 1), 23) << "quit from the overview";

    // The start's checks: once each, without a query; the notice's link to the desktop.
    EXPECT_EQ(server.requestsTo(whatsNewPath()), 1);
    EXPECT_EQ(server.requestsTo(updatePath()), 1);
    for (const test::RecordedRequest& request : server.requests()) {
        if (request.method == "GET") {
            EXPECT_TRUE(request.query.isEmpty()) << request.path.toStdString() << "?" << request.query.toStdString();
        }
    }
    EXPECT_EQ(desktopRecord(), QStringList{link});
    EXPECT_EQ(facts.value("offerFreeShown"), "true");
    EXPECT_EQ(facts.value("offerPaidShown"), "false");
    EXPECT_TRUE(facts.value("offerLatest").contains(newerVersion())) << facts.value("offerLatest").toStdString();
    // The before/after page: both views at every patch centre, within 1 a channel, where the
    // expected sets differ enough that a view showing the other one cannot pass.
    if (heicSkipped()) {
        EXPECT_EQ(facts.value("fixturesSkipped"), "photo.heic: this libheif has no HEVC encoder");
    } else {
        EXPECT_LE(facts.value("heicRendered", "99").toInt(), 1) << "the HEIC decoder renders into our Adobe RGB";
    }
    QStringList fixtures{"jpeg-rgb-wide", "jpeg-gray", "png16-iccp", "png-palette",
                         "tiff8-adobe",   "tiff16",    "dng-linear"};
    if (!heicSkipped())
        fixtures << "heic";
    for (const QString& fixture : fixtures) {
        const QString key = QStringLiteral("beforeAfter:") + fixture;
        ASSERT_TRUE(facts.contains(key + ":calibrated")) << fixture.toStdString() << "\n"
                                                         << first.run.log.toStdString();
        // Neutral patches stay neutral through a calibrated display's profile: only the colour
        // images can tell the views apart.
        if (fixture != "jpeg-gray") {
            ASSERT_GT(facts.value(key + ":viewsDiffer").toInt(), 3) << fixture.toStdString();
        }
        EXPECT_LE(facts.value(key + ":calibrated").toInt(), 1) << fixture.toStdString();
        EXPECT_LE(facts.value(key + ":uncalibrated").toInt(), 1) << fixture.toStdString();
        expectFullScreenViews(facts, fixture);
    }
    for (const char* opened : {"cmyk.jpg", "ycck.jpg", "cmyk.tif", "lab.tif"}) {
        EXPECT_EQ(facts.value(QStringLiteral("beforeAfterOpened:") + opened), "true") << opened;
        EXPECT_EQ(facts.value(QStringLiteral("beforeAfterBells:") + opened), "0") << opened;
    }
    EXPECT_EQ(facts.value("beforeAfterOpened:notes.jpg"), "false") << "a text file is no picture";
    EXPECT_EQ(facts.value("beforeAfterBells:notes.jpg"), "1") << "the server's bell at the text file";
    const QMap<QString, QString> preferences = xmlValues(programFolder() + "/Preferences.xml");
    const QString checkAfter = preferences.value("SU_CheckAfter");
    EXPECT_TRUE(checkAfter == runDay.addDays(7).toString("yyyyMMdd") ||
                checkAfter == QDate::currentDate().addDays(7).toString("yyyyMMdd"))
        << "SU_CheckAfter " << checkAfter.toStdString() << ", a week after the run's day";
    EXPECT_EQ(preferences.value("SU_Check"), "True");
    EXPECT_EQ(preferences.value("shareInformation"), "True");

    // The reports: uploaded after the save, nothing else posted.
    EXPECT_GE(requests(server, "POST"), 1);
    EXPECT_EQ(requests(server, "POST"), requests(server, "POST", kReportPath));
    QByteArray lastUpload;
    expectUploadedReports(server, lastUpload);
    EXPECT_LE(lutFromVcgt(session, userProfile()), 1.0) << "the LUT after the quit is the new profile's vcgt";
    expectMutexReleased();

    EXPECT_FALSE(QFile::exists(factoryScratchFile()));

    // A second start in the same home: the notice is asked for again, the update check waits;
    // the device preview from the soft-proof entry with the first start's images, the memory
    // limit below their pictures' size.
    server.clearRequests();
    ASSERT_TRUE(writePressProfile());
    const HarnessRun second =
        runUpdates(session, server, QStringLiteral("proofpreview"), {"--profile", kPressName},
                   {{QStringLiteral("ImageImportMemoryLimit"), QString::number(kPictureBytes - 1)}});
    expectCleanRun(second);
    expectOnlyLocalAddresses(second);
    ASSERT_TRUE(second.report);
    expectDevicePreviewLists(second.report->facts);
    if (::testing::Test::HasFailure())
        ADD_FAILURE() << second.run.log.toStdString();
    EXPECT_EQ(server.requestsTo(whatsNewPath()), 1);
    EXPECT_EQ(server.requestsTo(updatePath()), 0) << "the date to check after lies ahead";
    EXPECT_EQ(requests(server, "POST"), 0) << "no profile saved, no report";
    EXPECT_EQ(desktopRecord(), QStringList{link}) << "the notice seen is not shown again";
    EXPECT_LE(lutFromVcgt(session, userProfile()), 1.0);
    expectMutexReleased();
    EXPECT_TRUE(QFile::exists(backingFile())) << "the quit leaves the backing file";

    // The next start removes it; no scratch file of the picture factory ever came.
    server.clearRequests();
    const HarnessRun third = runUpdates(session, server, QStringLiteral("start"));
    expectCleanRun(third);
    expectOnlyLocalAddresses(third);
    EXPECT_FALSE(QFile::exists(backingFile()));
    EXPECT_FALSE(QFile::exists(factoryScratchFile()));
    EXPECT_EQ(server.requestsTo(whatsNewPath()), 1);
    EXPECT_EQ(server.requestsTo(updatePath()), 0);
    EXPECT_EQ(requests(server, "POST"), 0);
    // After the whole run the report folder still holds the last upload.
    expectReportKept(lastUpload);
    EXPECT_LE(lutFromVcgt(session, userProfile()), 1.0);
    expectMutexReleased();
}

TEST_F(UpdatesReportsRuns, WithoutConsentNothingIsSentAndTheManualChecksAnswer)
{
    const QString link = server.url("/whatsnew/5.3").toString();
    server.route(whatsNewPath(), test::respond(200, whatsNewDocument(QDate::currentDate().addDays(-1), link)));
    server.routeOnce(updatePath(), test::respond(200, updateDocument(runningVersion())));
    server.routeOnce(updatePath(), test::respond(404, "<html><body>Not found</body></html>", "text/html"));
    server.route(kReportPath, test::respond(200, "OK", "text/plain"));
    presetLastSeen(QStringLiteral("5.2"));

    const HarnessRun run = runUpdates(session, server, QStringLiteral("proofnoconsent"));
    expectCleanRun(run);
    expectOnlyLocalAddresses(run);
    ASSERT_TRUE(run.report);
    const QMap<QString, QString>& facts = run.report->facts;
    EXPECT_TRUE(QFile::exists(userProfile())) << "the run saved its profile";
    EXPECT_EQ(facts.value("errorDialogs"), "1");

    // No notice (it expired) and no check at start; the two manual checks, one window.
    EXPECT_EQ(server.requestsTo(whatsNewPath()), 1);
    EXPECT_TRUE(desktopRecord().isEmpty());
    EXPECT_EQ(server.requestsTo(updatePath()), 2) << "the manual checks only";
    EXPECT_TRUE(facts.value("upToDateLatest").contains(runningVersion()))
        << facts.value("upToDateLatest").toStdString();
    EXPECT_EQ(facts.value("missingLatest"), "") << "a 404 shows nothing";
    EXPECT_EQ(facts.value("missingLatest:bells"), "0") << "and rings no bell";
    EXPECT_EQ(facts.value("upToDateLatest:bells"), "0");
    const QMap<QString, QString> preferences = xmlValues(programFolder() + "/Preferences.xml");
    EXPECT_EQ(preferences.value("SU_Check"), "False");
    EXPECT_EQ(preferences.value("shareInformation"), "False");

    // Nothing sent, nothing kept, though the server answered throughout.
    EXPECT_EQ(requests(server, "POST"), 0);
    EXPECT_TRUE(reportFiles().isEmpty()) << reportFiles().join(' ').toStdString();
    for (QDirIterator file(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         file.hasNext();) {
        const QString path = file.next();
        EXPECT_FALSE(path.contains("ShareInfo")) << "a report kept in the home: " << path.toStdString();
    }
    EXPECT_LE(lutFromVcgt(session, userProfile()), 1.0);
    expectMutexReleased();
}

}  // namespace
}  // namespace zentyr::e2e
