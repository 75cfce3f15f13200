// The place-the-sensor page in the real main window on the simulated rig: Next runs the real
// run entries over both plug-ins and the simulated ZentyrC, the engine's calibration window
// driven on the rig's clock as a user would press it; the one-click save writes through the
// calibration library and the report goes to a local HTTPS server.
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/net/CalibrationShareInfo.h"
#include "common/net/ShareInfoReports.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/Cursor.h"
#include "common/ui/MeasurementKinds.h"
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/XmlReadBack.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppRunBindings.h"
#include "zentyrcal/engine/CalibrateDialog.h"
#include "zentyrcal/engine/ProfileDialogs.h"
#include "zentyrcal/engine/UncorrectedText.h"
#include "zentyrcal/pages/CAL_PlaceSensor.h"
#include "zentyrcal/app/HostPlaceSensorWorld.h"
#include "zentyrcal/app/HostReportDisplays.h"
#include "zentyrcal/pages/TGT_CheckCalSummary.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QTest>

#include <lcms2.h>

namespace zentyr::pages::test {
namespace {

using Field = store::RecordGamma::Field;

class PlaceSensorRig : public OpeningPages {
protected:
    void SetUp() override
    {
        OpeningPages::SetUp();
        const base::Status started = calibration.start(rigOptions);
        ASSERT_TRUE(started.ok()) << started.error().message;
        ASSERT_TRUE(calibration.makeCurrentKind(1).ok());
        app::Globals& globals = *calibration.globals;
        ASSERT_NE(globals.displayInfo(), nullptr);
        ui::registerMeasurementKinds(runUi.kinds, &cursor, nullptr);

        server.route(QString::fromLatin1(net::kShareInfoPath), zentyr::test::respond(200, "", "text/plain"));
        reportSettings.preferencesFolder = QDir::homePath() + "/reports";
        reportSettings.reportHost = server.url();
        reportSettings.extraCaCertificates = zentyr::test::TlsTestServer::testCa();
        reportSettings.consent = [&globals] {
            return globals.gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation"));
        };
        // A fixed clock and the distribution's release file of a Debian 12.
        reportSettings.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); };
        reportSettings.system.osReleaseFile = QDir::homePath() + "/os-release";
        QFile release(reportSettings.system.osReleaseFile);
        ASSERT_TRUE(release.open(QIODevice::WriteOnly));
        release.write("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
        release.close();
        reports = std::make_unique<net::ShareInfoReports>(network, reportSettings);

        gammaHost = std::make_unique<app::HostAppGamma>(globals, calibration.host);
        app::AppEnvironment environment{globals, calibration.rig.dialogs(),   calibration.rig.clock(),
                                        nullptr, &calibration.rig.displays(), calibration.facts.get()};
        environment.gamma = gammaHost.get();
        environment.reports = reports.get();
        application = std::make_unique<app::App>(environment);
        runWorld = std::make_unique<app::HostRunWorld>(globals, calibration.host);
        app::EngineRunParts parts;
        parts.host = &calibration.host;
        parts.dialogContext = &runUi.context;
        parts.services.clock = calibration.rig.sharedClock();
        parts.services.cursor = &cursor;
        runWindows = std::make_unique<app::EngineRunWindows>(*application, std::move(parts));
        application->setRunBindings({runWorld.get(), runWindows.get(), {}});
        placeSensor = std::make_unique<HostPlaceSensorWorld>(*application, *runWorld);

        // The display as page 21 would leave it: 6500 K, gamma 2.2, no RGB gains to pre-calibrate.
        plugins::GammaObject gamma = globals.gammaObject();
        using SetKelvin = void (*)(ZPObject*, int32_t);
        const auto setKelvin = reinterpret_cast<SetKelvin>(
            calibration.host.findMethod(gamma.object(), "SetTargetWhitePoint( color As Integer )"));
        ASSERT_NE(setKelvin, nullptr);
        setKelvin(gamma.object(), 6500);
        gamma.SetTargetGamma(2.2);
        gamma.setField(Field::mHasRGBSliders, 0);
        records().SetValue(gamma, "FirstCal", "1");
        // The instructions box was ticked away at an earlier run.
        globals.gNewPrefs->SetValue("dontShowAgain_AdjustBrightness", true);
    }
    // The deferred boxes still pending reach this rig's dialogs, not the next test's.
    void TearDown() override
    {
        QTest::qWait(300);
        EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty())
            << calibration.rig.dialogs().problems().join("\n").toStdString();
        OpeningPages::TearDown();
    }

    store::DisplayInfo& records() { return *calibration.globals->displayInfo(); }
    plugins::GammaObject gamma() { return calibration.globals->gammaObject(); }
    QString value(const QString& key) { return records().GetValue(gamma(), key, "<none>"); }

    // Page 1 reached from a stub page on a track (page 21 on the normal one), both entry
    // prompts ticked away before, the wizard on the rig's preferences.
    void reachPlaceSensor(int from = 21, int track = 0)
    {
        openAt(2, "True", {.placeSensor = placeSensor.get()});
        app.ownRecords = calibration.globals->displayInfo();
        app.g.gNewPrefs = calibration.globals->gNewPrefs;
        app.g.gNewPrefs->SetValue("dontShowAgain_UnisyncCalibrateAll", true);
        app.g.gNewPrefs->SetValue("dontShowAgain_WaitToAdjustBrightness", true);
        app.g.gNewPrefs->SetValue("dontShowAgain_RLS_CalibrationSettings", true);  // page 21 on the way back
        app::WizardState::shared().setTrack(track);
        sheet().setCurrentNumber(from);
        ASSERT_TRUE(wizardPage(from).WP_Go(1));
        ASSERT_EQ(shown(), 1);
        ASSERT_NE(qobject_cast<CAL_PlaceSensor*>(sheet().page(1)), nullptr);
        QTest::qWait(300);  // the entry prompts come 250 ms later
    }

    // Presses Next; the first run window of its kind to come up is driven on the rig's clock,
    // step after each tick. The driver's tick limit closes a window that never ends, so a
    // fault fails the test instead of hanging it.
    template <typename RunWindow>
    void nextDriving(std::function<void(RunWindow*)> step, const char* what)
    {
        driver.reset();
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (driver)
                return;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* running = qobject_cast<RunWindow*>(top);
                if (!running || !running->isVisible())
                    continue;
                driver = std::make_unique<zentyr::test::ClockDriver>(calibration.rig.clock(), *running, 12000);
                driver->onTick = [running, step](int) { step(running); };
                return;
            }
        });
        watch.start();
        window->NextButton()->click();
        watch.stop();
        ASSERT_NE(driver, nullptr) << "no " << what << " window came up";
        EXPECT_LT(driver->ticksDriven(), 12000) << "the " << what << " window never ended";
    }
    // The calibration window: Continue at each prompt and Finish at the end, or Cancel at once.
    void nextWithCalibration(bool cancel)
    {
        nextDriving<engine::CalibrateDialog>(
            [cancel](engine::CalibrateDialog* calibrating) {
                if (cancel) {
                    calibrating->m_isCanceling = true;
                    calibrating->OnCancel();
                } else if (calibrating->mMsg == 1) {
                    calibrating->ID_Cancel()->click();  // Finish
                } else if (calibrating->mSampler && calibrating->isVisible() && !calibrating->repeating() &&
                           calibrating->mSampler->mNextTask > 1) {
                    calibrating->ID_Continue_Action();
                }
            },
            "calibration");
    }
    // The validation window of the check track: Continue at each prompt and Finish at the end.
    void nextWithValidation()
    {
        nextDriving<engine::ValidateDialog>(
            [](engine::ValidateDialog* validating) {
                auto* continueButton = validating->findChild<QPushButton*>("ID_Continue");
                if (validating->mMsg == 1 && validating->isVisible())
                    validating->ID_Cancel_Action();  // Finish
                else if (validating->mSampler && !validating->repeating() && continueButton &&
                         !continueButton->isHidden() && validating->mMsg == 0)
                    continueButton->click();
            },
            "validation");
    }

    QString profileFolder() const { return QDir::homePath() + "/.local/share/icc"; }

    zentyr::test::CalibrationRig::Options rigOptions{};
    zentyr::test::CalibrationRig calibration;
    zentyr::test::DialogWorld runUi;
    ui::CursorControl cursor;
    zentyr::test::TlsTestServer server;
    QNetworkAccessManager network;
    net::ReportSettings reportSettings;
    std::unique_ptr<net::ShareInfoReports> reports;
    std::unique_ptr<app::HostAppGamma> gammaHost;
    std::unique_ptr<app::App> application;
    std::unique_ptr<app::HostRunWorld> runWorld;
    std::unique_ptr<app::EngineRunWindows> runWindows;
    std::unique_ptr<HostPlaceSensorWorld> placeSensor;
    std::unique_ptr<zentyr::test::ClockDriver> driver;
};

TEST_F(PlaceSensorRig, NextCalibratesTheDisplayAndShowsPage2)
{
    const display::TransferTables before = calibration.rig.tables();
    reachPlaceSensor();
    nextWithCalibration(false);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(value("FirstCal"), "0");
    EXPECT_NE(calibration.rig.tables().red, before.red) << "the calibration loaded its LUT";
    const auto saved = app::WizardState::shared().isProfileSaved.find(gamma().GetMonitorHandle());
    ASSERT_NE(saved, app::WizardState::shared().isProfileSaved.end());
    EXPECT_FALSE(saved.value());
    EXPECT_EQ(server.requests().size(), 0u) << "no report outside a one-click save";
}

TEST_F(PlaceSensorRig, ACalibrationCancelledInItsWindowGoesBackToPlaceTheSensorWritingNothing)
{
    reachPlaceSensor();
    nextWithCalibration(true);
    // Back, then the track's Next: Place the Sensor again, not the page before it.
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(value("FirstCal"), "1");
    EXPECT_EQ(value("LastCalibrated"), "<none>");
    EXPECT_TRUE(QDir(profileFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(app::WizardState::shared().isProfileSaved.contains(gamma().GetMonitorHandle()));
}

// The check track after a real calibration: page 1 runs App.Validate(1, false), and page 29
// shows what that run left in the display object and, for the freshly calibrated display,
// passes, renewing "LastCalibrated".
TEST_F(PlaceSensorRig, TheCheckTrackShowsTheFreshValidationOnPage29AndPasses)
{
    app.realGlobals = calibration.globals.get();
    reachPlaceSensor();
    nextWithCalibration(false);
    ASSERT_EQ(shown(), 2);

    records().SetValue(gamma(), "LastCalibrated", "2026-12-01 09:30:00");
    app::WizardState::shared().setTrack(app::kTrackCheck);
    sheet().setCurrentNumber(47);
    ASSERT_TRUE(wizardPage(47).WP_Go(1));
    QTest::qWait(300);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    nextWithValidation();
    ASSERT_EQ(shown(), TGT_CheckCalSummary::kNumber);
    const auto& page = *static_cast<TGT_CheckCalSummary*>(sheet().page(TGT_CheckCalSummary::kNumber));

    double fitted = 0, fit = 0;
    gamma().GammaCalibrated(fitted, fit);
    EXPECT_NEAR(fitted, 2.2, 0.2) << "a fresh calibration meets its gamma";
    EXPECT_EQ(page.m_currGamma()->text(), "2.2");
    EXPECT_EQ(page.m_targGamma()->text(), "2.2");
    colour::XYZColor white = gamma().GetCorrectedWhite();
    EXPECT_GT(white.Y, 10) << "the run measured its white";
    colour::XYZNormalize(white);
    EXPECT_EQ(page.m_currWhitepoint()->text(),
              QString::fromStdString(base::formatNumber(white.X, "0.000") + "  " +
                                     base::formatNumber(white.Y, "0.000") + "\n\n"));
    if (!page.m_currBrightness()->isHidden() && page.m_currBrightness()->text() != "na") {
        EXPECT_EQ(page.m_currBrightness()->text(),
                  QString::fromStdString(base::formatNumber(gamma().GetCorrectedWhiteLuminance(), "#0.0")));
    }
    const QDateTime renewed = QDateTime::fromString(value("LastCalibrated"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(renewed.isValid() && renewed >= before) << value("LastCalibrated").toStdString();
}

// The matching track calibrates without the brightness control and gives it back to the
// display object the calibration left current.
TEST_F(PlaceSensorRig, TheMatchingTrackGivesTheBrightnessControlBackAfterARealCalibration)
{
    gamma().setField(Field::mHasBrightness, 1);
    reachPlaceSensor(41, 1);
    nextWithCalibration(false);
    EXPECT_EQ(value("FirstCal"), "0");
    EXPECT_EQ(gamma().field(Field::mHasBrightness), 1);
}

// A one-click run that asked for no name saves the profile through the library under the
// record's cleaned name, makes it the display's, and sends the report when sharing is on.
TEST_F(PlaceSensorRig, AOneClickRunSavesTheProfileThroughTheLibraryAndSendsTheReport)
{
    app.oneClick = true;
    records().SetValue(gamma(), "ProfileName", "Studio/Main:1");
    reachPlaceSensor();
    app.g.gNewPrefs->SetValue("shareInformation", true);
    nextWithCalibration(false);

    const QString path = profileFolder() + "/StudioMain1.icc";
    ASSERT_TRUE(QFileInfo::exists(path));
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
    char description[256] = {};
    EXPECT_GT(cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", description, sizeof description), 1u);
    EXPECT_TRUE(QString::fromUtf8(description).contains("StudioMain1")) << description;
    auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
    ASSERT_NE(vcgt, nullptr);
    const display::TransferTables lut = calibration.rig.tables();
    const QVector<float>* channels[] = {&lut.red, &lut.green, &lut.blue};
    for (int c = 0; c < 3; ++c)
        for (double input : {0.0, 0.5, 1.0})
            EXPECT_NEAR(cmsEvalToneCurveFloat(vcgt[c], static_cast<cmsFloat32Number>(input)),
                        display::TransferTables::lookUp(*channels[c], input), 0.003)
                << c << " at " << input;
    cmsCloseProfile(profile);
    const QByteArray qv02 = zentyr::test::lcmsRawTag(path, "QV02");
    const QByteArray uncorrected = engine::qv02Text(gamma()).toUtf8();
    EXPECT_TRUE(uncorrected.startsWith("<?xml"));
    EXPECT_FALSE(uncorrected.contains("<R>0.0000;-1.0000;0.0000</R>")) << "the primaries the calibration measured";
    EXPECT_TRUE(qv02.contains(uncorrected)) << qv02.toStdString();

    colordevice::ColorDevice device(calibration.rig.displays());
    const auto assigned = device.store().assignedProfile(gamma().GetDeviceUUIDString());
    ASSERT_TRUE(assigned.ok());
    EXPECT_TRUE(assigned.value().endsWith("StudioMain1.icc")) << assigned.value().toStdString();
    const QString date = value("LastCalibrated");
    EXPECT_TRUE(QDateTime::fromString(date, "yyyy-MM-dd HH:mm:ss").isValid()) << date.toStdString();
    EXPECT_EQ(value("LastCheckCAL"), date);
    EXPECT_EQ(value("LastFullCAL"), date) << "a one-click start is a full calibration";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.requestsTo(QString::fromLatin1(net::kShareInfoPath)) == 1; }, 10000))
        << server.requestsTo(QString::fromLatin1(net::kShareInfoPath));
}

// A one-click save the library cannot put in place (a folder stands under the file's name) is
// told in one box, the page's: its text and the library's cause, the file shown as its path.
TEST_F(PlaceSensorRig, AOneClickSaveThatFailsSaysWhyInOneBox)
{
    app.oneClick = true;
    records().SetValue(gamma(), "ProfileName", "Studio Main");
    const QString file = profileFolder() + "/Studio Main.icc";
    ASSERT_TRUE(QDir().mkpath(file + "/kept"));
    reachPlaceSensor();
    app.g.gNewPrefs->SetValue("shareInformation", false);
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    nextWithCalibration(false);

    EXPECT_TRUE(calibration.rig.dialogs().records().empty()) << "one failure, one box";
    ASSERT_EQ(dialogs.records().size(), 1u);
    const ui::DialogRequest& box = dialogs.records()[0].request;
    EXPECT_EQ(zentyr::test::unplacedProfileBoxFault(box, file, "CAL_PlaceSensor OnKillActive"), "");
    EXPECT_EQ(value("LastCalibrated"), "<none>");
}

// Without the user's consent the one-click save writes no report and sends nothing.
TEST_F(PlaceSensorRig, AOneClickRunWithoutConsentWritesNoReport)
{
    app.oneClick = true;
    records().SetValue(gamma(), "ProfileName", "Studio");
    reachPlaceSensor();
    app.g.gNewPrefs->SetValue("shareInformation", false);
    nextWithCalibration(false);
    ASSERT_TRUE(QFileInfo::exists(profileFolder() + "/Studio.icc"));
    QTest::qWait(300);
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_FALSE(QFileInfo::exists(reportSettings.preferencesFolder + "/ShareInfo/Report.xml"));
}

class TwoDisplayRig : public PlaceSensorRig {
protected:
    void SetUp() override
    {
        rigOptions.displays = 2;
        PlaceSensorRig::SetUp();
    }
    QDomElement readBack(const QString& file)
    {
        QFile written(file);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_TRUE(report.setContent(written.readAll()));
        return report.documentElement();
    }
    QDomDocument report;
};

// After a one-click calibration of the first of two displays: the report of its save names
// that display; the report of no display given holds both in the tracker's order. Every text
// element holds one text node.
TEST_F(TwoDisplayRig, TheReportsAfterACalibrationReadAsTheirTablesSay)
{
    texts::installCatalogue(&texts::textForKey);  // as the program does at start: the language code
    struct Uninstall {
        ~Uninstall() { texts::installCatalogue(nullptr); }
    } uninstall;
    HostReportDisplays displays([this] { return application.get(); });
    net::calibration::ShareInfoLocal sections(displays);
    reports->setLocal(&sections);
    app.oneClick = true;
    records().SetValue(gamma(), "ProfileName", "Studio");
    reachPlaceSensor();
    app.g.gNewPrefs->SetValue("shareInformation", true);
    nextWithCalibration(false);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.requestsTo(QString::fromLatin1(net::kShareInfoPath)) == 1; }, 10000));

    const QString file = reportSettings.preferencesFolder + "/ShareInfo/Report.xml";
    QDomElement root = readBack(file);
    EXPECT_EQ(root.elementsByTagName("Information").size(), 1) << "the save reports its display";
    const QDomElement os = root.firstChildElement("OperatingSystem");
    EXPECT_TRUE(os.firstChildElement("ProfilePath").text().startsWith("~/.local/share/icc/"))
        << os.firstChildElement("ProfilePath").text().toStdString();

    // The report of every display, serialised and read back.
    ASSERT_TRUE(report.setContent(reports->CreateRecord(nullptr, nullptr).toByteArray()));
    root = report.documentElement();
    EXPECT_EQ(zentyr::test::childNames(root),
              QStringList({"ReportType", "Version", "DateUnix", "DateText", "Application", "OperatingSystem",
                           "Information", "Information", "Hardware"}));
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ShareInfo");
    EXPECT_EQ(root.firstChildElement("Version").text(), "1.0");
    EXPECT_EQ(root.firstChildElement("DateUnix").text(),
              QString::number(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)).toSecsSinceEpoch()));
    EXPECT_EQ(root.firstChildElement("DateText").text(), "2024-03-05 09:07:03");
    const QDomElement application = root.firstChildElement("Application");
    EXPECT_EQ(zentyr::test::childNames(application), QStringList({"Name", "Version", "Language"}));
    EXPECT_EQ(application.firstChildElement("Name").text(), "ZentyrCal");
    EXPECT_EQ(application.firstChildElement("Language").text(), "ENU");
    const QDomElement system = root.firstChildElement("OperatingSystem");
    EXPECT_EQ(zentyr::test::childNames(system),
              QStringList({"Platform", "Version", "IsAdministrator", "MAC", "ProfilePath", "MacModel"}));
    EXPECT_EQ(system.firstChildElement("Platform").text(), "Mac");
    EXPECT_EQ(system.firstChildElement("Version").text(), " 12.0.0");
    EXPECT_EQ(system.firstChildElement("MAC").text(), "");
    EXPECT_EQ(system.firstChildElement("ProfilePath").text(), "") << "no display given";

    std::vector<plugins::GammaObject> objects =
        plugins::GammaObject::trackerObjects(calibration.host, calibration.globals->gGammaTracker.get());
    ASSERT_EQ(objects.size(), 2u);
    QDomElement information = root.firstChildElement("Information");
    for (plugins::GammaObject& object : objects) {
        SCOPED_TRACE(object.GetDeviceUUIDString().toStdString());
        const QDomElement monitor = information.firstChildElement("Monitor");
        EXPECT_EQ(zentyr::test::childNames(monitor),
                  QStringList({"SystemName", "UserName", "Manufacturer", "Model", "Type", "ResolutionHorizontal",
                               "ResolutionVertical", "ColorDepth", "Gamut", "Backlight", "Key", "VID", "PID",
                               "MonitorList", "Measurements"}));
        EXPECT_EQ(monitor.firstChildElement("SystemName").text(), records().GetValue(object, "DisplayName", ""))
            << "in the tracker's order";
        EXPECT_EQ(zentyr::test::childNames(information), QStringList({"Monitor", "Calibration"}));
        const QDomElement calibrated = information.firstChildElement("Calibration");
        EXPECT_EQ(zentyr::test::childNames(calibrated),
                  QStringList(
                      {"TargetValues", "TargetName", "CalibrationMode", "ProfileName", "Measurements", "ZentyrTune"}));
        EXPECT_EQ(calibrated.firstChildElement("ZentyrTune").firstChildElement("Active").text(), "no");
        information = information.nextSiblingElement("Information");
    }
    // The calibrated display's readings and ramps.
    const QDomElement first = root.firstChildElement("Information");
    const QDomElement uncorrected = first.firstChildElement("Monitor").firstChildElement("Measurements");
    EXPECT_EQ(zentyr::test::childNames(uncorrected).mid(0, 3), QStringList({"Black", "White", "Gray"}));
    EXPECT_EQ(uncorrected.firstChildElement("White").text().count(';'), 2);
    const QDomElement corrected = first.firstChildElement("Calibration").firstChildElement("Measurements");
    EXPECT_EQ(zentyr::test::childNames(corrected).mid(0, 7),
              QStringList({"CalibratedGamma", "UncalibratedGamma", "Black", "White", "Red", "Green", "Blue"}));
    EXPECT_EQ(
        first.firstChildElement("Calibration").firstChildElement("TargetValues").firstChildElement("Gamma").text(),
        QLocale().toString(2.2, 'f', 1));
    EXPECT_EQ(root.firstChildElement("Hardware").firstChildElement("NumberOfMonitors").text(), "2");

    // As built, before a parser drops the empty ones: one text node in every element without
    // children, empty ones too.
    const QDomDocument built = reports->CreateRecord(nullptr, nullptr);
    const QDomNodeList all = built.documentElement().elementsByTagName("*");
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement element = all.at(i).toElement();
        if (element.firstChildElement().isNull() && !element.tagName().endsWith("Ramp")) {
            EXPECT_TRUE(element.childNodes().size() == 1 && element.firstChild().isText())
                << element.tagName().toStdString();
        }
    }
}

}  // namespace
}  // namespace zentyr::pages::test
