// The calibration window on the simulated rig: the real libraries, the simulated ZentyrC and
// the built-in panel on one clock; the test turns the panel's brightness at the prompt and
// presses Update, Continue and Finish as a user would.
#include "common/base/NumberFormat.h"
#include "common/colour/ColorSpaces.h"
#include "common/net/ShareInfoReports.h"
#include "common/ui/CBarDisplay.h"
#include "platform/colordevice/ColorDevice.h"
#include "sim/panel/PanelWorld.h"
#include "common/plugins/TrackerStart.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/PanelGrayRamp.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TlsTestServer.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/EngineBinding.h"
#include "zentyrcal/wizard/WizardState.h"
#include "zentyrcal/engine/CalibrateDialog.h"
#include "zentyrcal/engine/CalibrateTasks.h"
#include "zentyrcal/engine/ProfileDialogs.h"
#include "zentyrcal/engine/UncorrectedText.h"
#include "zentyrcal/tools/Information.h"
#include "zentyrcal/tools/LibraryInformationDisplays.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QTest>

#include <lcms2.h>

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// The display object as the user's settings would leave it: a measured luminance target, or
// room-light switching (neither can be set through the library's members).
class SettingsGamma : public plugins::GammaObject {
public:
    // The three settings are fixed for the object's life; a test that wants others builds a new
    // object through useSettings().
    SettingsGamma(const plugins::GammaObject& object, int64_t luminanceMode, int64_t ambientLight, int64_t grayBalanced)
        : GammaObject(object), m_luminanceMode(luminanceMode), m_ambientLight(ambientLight),
          m_grayBalanced(grayBalanced)
    {
    }
    int64_t mLuminanceMode() const override { return m_luminanceMode; }
    int64_t mAmbientLight() const override { return m_ambientLight; }
    int64_t mGrayBalanced() const override { return m_grayBalanced; }
    // A failure injected into the correction made for that target luminance.
    double failCorrectionAt = -2;
    // Run results are compared with this code, so it has to differ from the 1 that a finished run
    // returns.
    static constexpr int32_t kInjectedFailure = -1202;
    int32_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance) override
    {
        // Exact equality is enough because the targets are whole numbers, such as 120 for the
        // medium level. The default of -2 matches none of the targets set here (55 to 160), so
        // without an explicit value each correction goes to the library.
        if (GetTargetWhiteLuminance() == failCorrectionAt)
            return kInjectedFailure;
        return GammaObject::ApplyCorrection(reportErrors, includeLuminance);
    }

private:
    int64_t m_luminanceMode, m_ambientLight, m_grayBalanced;
};

// Equal neighbours count as sorted, so flat stretches of a ramp pass and just a step downwards
// fails.
bool monotonic(const QVector<float>& channel) { return std::is_sorted(channel.begin(), channel.end()); }

// A test calls useSettings() first, which builds the gamma, record and tracker that run()
// dereferences. It then adjusts levels, reports or targets, calls run(), and inspects the window,
// the files and the panel, which keep the state the run left.
class CalibrateDialogRigTest : public RigRunTest {
protected:
    void SetUp() override
    {
        RigRunTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone, so it has to be
        // asked for here before the rig is used.
        if (HasFatalFailure())
            return;
        shell = std::make_unique<RigShell>(calibration);
        auto panel = calibration.rig.world().panel(calibration.rig.display().id);
        ASSERT_TRUE(panel.ok());
        // Borrowed from the rig's world, as are the controls taken from it; the fixture must not
        // delete either.
        panelModel = panel.value();
        controls = &panelModel->controls();
        // The instructions box was ticked away at an earlier run.
        calibration.globals->gNewPrefs->SetValue("dontShowAgain_AdjustBrightness", true);
    }
    // The deferred boxes still pending reach this rig's dialogs, not the next test's.
    void TearDown() override { QTest::qWait(300); }
    // Replaces the gamma, record and tracker together and resets the target to 6500 K, gamma 2.2
    // and kTarget. A test that wants another luminance or a failure must set it after this call,
    // or it is overwritten or lost with the old object.
    void useSettings(int64_t luminanceMode, int64_t ambientLight, int64_t grayBalanced = 0)
    {
        gamma = std::make_unique<SettingsGamma>(calibration.globals->gammaObject(), luminanceMode, ambientLight,
                                                grayBalanced);
        using SetKelvin = void (*)(ZPObject*, int32_t);
        // The library method is looked up by its full signature text and called through a plain
        // pointer, so the text and the SetKelvin type must agree: the Integer parameter is the
        // int32_t. A signature that is not found stops at the ASSERT instead of a call through
        // null.
        const auto setKelvin = reinterpret_cast<SetKelvin>(
            calibration.host.findMethod(gamma->object(), "SetTargetWhitePoint( color As Integer )"));
        ASSERT_NE(setKelvin, nullptr);
        setKelvin(gamma->object(), 6500);
        gamma->SetTargetGamma(2.2);
        gamma->SetUserWhiteLuminance(kTarget);
        gamma->setField(store::RecordGamma::Field::mHasBrightness, 1);
        // Record and tracker are made anew with the gamma because both are given the object that
        // was just replaced.
        record = std::make_unique<app::StoreDisplayRecord>(*calibration.globals->displayInfo(), *gamma, nullptr);
        tracker = std::make_unique<RigTracker>(calibration, *gamma);
    }
    // Called from run(), so the levels and reports in force at that moment count. A test must set
    // them before run().
    CalibrateWindowServices services()
    {
        LuminanceServices luminance = shell->runServices.luminanceServices();
        // The first callback clears the full-calibration flag, and the tests watch that flag to
        // see whether a save succeeded. The second brings the display's record up to date and
        // drops the result on purpose.
        RoomLightServices roomLight{levels, [this] { calibration.globals->gFullCalibration = false; },
                                    [this] { (void)calibration.globals->displayInfo()->UpdateRecord(*gamma); },
                                    reports};
        return {{}, luminance, roomLight};
    }
    // One run to Finish; beforeTick sees the task before each tick.
    int64_t run(std::function<void(CoreSample&)> beforeTick = {})
    {
        EngineContext c = rigContext(
            calibration, {gamma.get(), sensor.get(), &app, &mainWindow, record.get(), &history, tracker.get()});
        c.takingLibraryReports = shell->runServices.context().takingLibraryReports;  // as the program binds it
        // Kept in the fixture and not as a local, so a test can still read mSampler and its last
        // task after the run. The next run() replaces it.
        window = std::make_unique<CalibrateDialog>(ui.world.context, c, services());
        window->setGeometry(calibration.rig.display().bounds);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(window->FinishCreateSelf(0), 0);
        ClockDriver driver(calibration.rig.clock(), *window, 12000);
        // The lambda refers to the locals and to beforeTick, which stay alive because DoModal()
        // below returns before they go out of scope.
        driver.onTick = [&](int) {
            // The finished state is looked for first, since the run ends just when this button is
            // pressed. The Finish press goes through the cancel button.
            if (window->mMsg == 1) {
                window->ID_Cancel()->click();  // Finish
                return;
            }
            if (!window->mSampler || !window->isVisible())
                return;  // ended: nobody presses anything any more
            CoreSample& task = *window->mSampler;
            // The window counts as waiting at a prompt when it is not repeating and a next task
            // above 1 is set. Those ticks go to answerPrompt(), so beforeTick does not see them.
            if (!window->repeating() && task.mNextTask > 1)
                answerPrompt(task);
            else if (beforeTick)
                beforeTick(task);
        };
        // Gives 1 for a run closed with Finish, or the error code that ended it, such as
        // kInjectedFailure.
        return window->DoModal();
    }
    // The program's reports, sent to a local HTTPS server, with the user's consent or without.
    void shareWithServer(bool sharing)
    {
        server = std::make_unique<TlsTestServer>();
        server->route(QString::fromLatin1(net::kShareInfoPath), respond(200, "", "text/plain"));
        reportSettings.preferencesFolder = QDir::homePath() + "/reports";
        reportSettings.reportHost = server->url();
        // The local server's certificate comes from the test authority, which no system store
        // knows, so it has to be added for the HTTPS connection to be accepted.
        reportSettings.extraCaCertificates = TlsTestServer::testCa();
        // Consent is read from the preferences each time it is asked for, so the value set at the
        // end of this function counts although the reports object already exists.
        reportSettings.consent = [this] {
            return calibration.globals->gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation"));
        };
        shareInfo = std::make_unique<net::ShareInfoReports>(network, reportSettings);
        reports = shareInfo.get();
        calibration.globals->gNewPrefs->SetValue("shareInformation", sharing);
    }
    // The user at a prompt: down from full brightness with Update until the reading is within
    // 4 % of the target, then Continue; any other prompt at full brightness.
    void answerPrompt(CoreSample& task)
    {
        // Recorded so that a test can check which prompts appeared. The list grows over several
        // runs and is not cleared between them.
        prompts.push_back(task.mTask);
        if (task.mTask == eCS::BrightnessAdjust) {
            const double target = gamma->GetTargetWhiteLuminance();
            // The search comes from above and stops at the first level inside the band. For a
            // target of 120 the band is 4.8 either way, so it stops at the first reading of 124.8
            // or less. Each Update must leave its new reading in the bar before the comparison.
            for (int level = 100; level >= 0; --level) {
                controls->setBrightness(level);
                window->ID_Update()->click();
                if (std::fabs(window->m_BarDisplay()->mCurVal - target) <= 0.04 * target)
                    break;
            }
            // Qt ignores a click on a disabled button, so without this check a refused Continue
            // would show up just as a run that does not move on.
            EXPECT_TRUE(window->ID_Continue()->isEnabled());
            window->ID_Continue()->click();
        } else {
            // The action is called directly, so the state of the button plays no part at these
            // prompts.
            controls->setBrightness(100);
            window->ID_Continue_Action();
        }
    }
    // Compares chromaticity alone, on the axis chosen by the member pointer; luminance does not
    // enter. An x of 0.315 against a target x of 0.313 gives 0.002, the largest deviation the
    // calibrated white may have.
    double deviation(const colour::XYZColor& white, double colour::xyYColor::*axis) const
    {
        const colour::xyYColor c = colour::XYZ2xyY(white), t = colour::XYZ2xyY(gamma->GetTargetWhitePoint());
        return std::fabs(c.*axis - t.*axis);
    }
    // Asks the panel model directly for a white pixel sent through the given tables, so the result
    // does not depend on the simulated sensor. It follows the brightness set at the moment of the
    // call, which makes the place of a call in a test matter.
    colour::XYZColor whiteThrough(const display::TransferTables& lut) const
    {
        const auto emitted = panelModel->emittedForPixel(qRgb(255, 255, 255), lut);
        return {emitted.X, emitted.Y, emitted.Z};
    }

    // Tools › Information over the program's display objects, as the menu opens it.
    struct InformationWindow {
        // The sources refer to the globals and read them at each call, so an object replaced there
        // later, such as the tracker in the restart test, is the one the window gets.
        explicit InformationWindow(CalibrateDialogRigTest& test)
            : displays(tools::LibraryCurveSources{&test.calibration.host,
                                                  [&globals = *test.calibration.globals] { return globals.gGamma; },
                                                  [&globals = *test.calibration.globals] {
                                                      return globals.gGammaTracker;
                                                  },
                                                  [&globals = *test.calibration.globals] {
                                                      return globals.displayInfo();
                                                  },
                                                  {}}),
              window([&] {
                  tools::InformationServices services;
                  services.context = &test.ui.world.context;
                  services.displays = &displays;
                  services.language = [] { return QStringLiteral("ENU"); };
                  return services;
              }())
        {
        }
        // The labels hold one value a line. In the measured rows checked below, the first is the
        // uncalibrated figure and the third the calibrated one.
        static QStringList rows(const QLabel* label) { return label->text().split('\n'); }
        // Must stay declared before the window: members are built in this order, and the window's
        // services point at it.
        tools::LibraryInformationDisplays displays;
        tools::Information window;
    };

    // With the 4 % tolerance used at the prompt and in the checks, this accepts 115.2 to 124.8
    // cd/m².
    static constexpr double kTarget = 120;
    // The rig's panel peaks near 180 cd/m² before its white is corrected, so the high level
    // aims a little lower than the recommended 180 (low, medium, high).
    std::array<int64_t, 3> reachable{90, 120, 160};
    // A span views its array and copies nothing, so whatever is assigned must outlive the run. The
    // member array reachable does; a temporary would not.
    std::span<const int64_t> levels = app::WizardState::shared().gWlRecc;
    // Stays null unless shareWithServer() was called, and the run then gets no reports object.
    net::ShareInfo* reports = nullptr;
    std::unique_ptr<TlsTestServer> server;
    QNetworkAccessManager network;
    net::ReportSettings reportSettings;
    // Declared after the network manager and the settings it is built from, so it is destroyed
    // before them.
    std::unique_ptr<net::ShareInfoReports> shareInfo;
    std::unique_ptr<RigShell> shell;
    std::unique_ptr<RigTracker> tracker;
    sim::VirtualPanel* panelModel = nullptr;
    sim::PanelControls* controls = nullptr;
    std::vector<StepCode> prompts;
    EngineDialogWorld ui;
    // Declared after ui, whose context it was given, so the window goes first when the fixture is
    // destroyed.
    std::unique_ptr<CalibrateDialog> window;
};

TEST_F(CalibrateDialogRigTest, AMeasuredLuminanceRunReachesTheTargetWhiteAndLuminance)
{
    useSettings(1, 0);
    // Read before the run, because the run loads new tables into the display.
    const display::TransferTables before = calibration.rig.tables();
    const colour::XYZColor native = whiteThrough(before);
    // The two errors together must exceed 0.008 at the start, while the checks after the run allow
    // 0.002 each, 0.004 together. A run that changed nothing could therefore not pass.
    EXPECT_GT(deviation(native, &colour::xyYColor::x) + deviation(native, &colour::xyYColor::y), 0.008)
        << "an unchanged LUT would fail";
    EXPECT_EQ(run(), 1);
    // Without room-light switching the dialog has to choose the single-level task sequence; the
    // room-light test expects another class here.
    ASSERT_NE(dynamic_cast<CalibrateGL*>(window->mSampler.get()), nullptr);
    EXPECT_EQ(tracker->kinds, std::vector<int64_t>{1});
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), eCS::BrightnessAdjust), prompts.end());

    const display::TransferTables after = calibration.rig.tables();
    EXPECT_NE(after.red, display::TransferTables::identity(after.size()).red);
    for (const QVector<float>* channel : {&after.red, &after.green, &after.blue})
        EXPECT_TRUE(monotonic(*channel));
    // The white is taken through the final tables at the brightness the prompt left, so it checks
    // the correction and the user's adjustment together.
    const colour::XYZColor white = whiteThrough(after);
    EXPECT_LE(deviation(white, &colour::xyYColor::x), 0.002);
    EXPECT_LE(deviation(white, &colour::xyYColor::y), 0.002);
    EXPECT_NEAR(white.Y, kTarget, 0.04 * kTarget);
    EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty())
        << calibration.rig.dialogs().problems().join("\n").toStdString();
}

TEST_F(CalibrateDialogRigTest, TheRoomLightSetWritesThreeProfilesTheLowOneTheDisplays)
{
    useSettings(1, 2);
    levels = reachable;
    record->SetValue("DisplayNameUser", "Rig Panel");
    calibration.globals->gFullCalibration = true;
    std::map<StepCode, display::TransferTables> loaded;
    // The tables are copied at each tick of a save task, so the last state before the task is left
    // is kept under its code. The range test relies on the medium code lying between the high and
    // the low one.
    const int64_t result = run([&](CoreSample& task) {
        if (task.mTask >= eCS::SaveProfileHigh && task.mTask <= eCS::SaveProfileLow)
            loaded[task.mTask] = calibration.rig.tables();
    });
    EXPECT_EQ(result, 1);
    ASSERT_NE(dynamic_cast<CalibrateGBL_ARLS*>(window->mSampler.get()), nullptr);
    EXPECT_EQ(tracker->kinds, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(history.records.size(), 3u);
    EXPECT_FALSE(calibration.globals->gFullCalibration);
    EXPECT_EQ(gamma->GetTargetWhiteLuminance(), 90) << "the low level's, until something sets it again";

    const QString folder = QDir::homePath() + "/.local/share/icc/";
    const std::pair<StepCode, const char*> levels[] = {
        {eCS::SaveProfileHigh, "Rig Panel_high.icc"},
        {eCS::SaveProfileMedium, "Rig Panel_med.icc"},
        {eCS::SaveProfileLow, "Rig Panel_low.icc"},
    };
    for (const auto& [code, file] : levels) {
        SCOPED_TRACE(file);
        const QString path = folder + file;
        ASSERT_TRUE(QFileInfo::exists(path));
        ASSERT_EQ(loaded.count(code), 1u);
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(profile, nullptr);
        // The curves belong to the open profile, so they must be compared before it is closed
        // below.
        auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
        ASSERT_NE(vcgt, nullptr);
        const display::TransferTables& lut = loaded[code];
        const QVector<float>* channels[] = {&lut.red, &lut.green, &lut.blue};
        // Each channel of the saved file is compared at five inputs with the tables that were on
        // the display during that level's save. A profile holding another level's correction would
        // fail here.
        for (int c = 0; c < 3; ++c)
            for (double input : {0.0, 0.25, 0.5, 0.75, 1.0})
                EXPECT_NEAR(cmsEvalToneCurveFloat(vcgt[c], static_cast<cmsFloat32Number>(input)),
                            display::TransferTables::lookUp(*channels[c], input), 0.003)
                    << c << " at " << input;
        cmsCloseProfile(profile);
    }
    EXPECT_NE(loaded[eCS::SaveProfileHigh].red, loaded[eCS::SaveProfileLow].red) << "each level its own";

    // The low level is saved last, and its profile is the one that must remain assigned to the
    // display.
    colordevice::ColorDevice device(calibration.rig.displays());
    const auto assigned = device.store().assignedProfile(gamma->GetDeviceUUIDString());
    ASSERT_TRUE(assigned.ok());
    EXPECT_TRUE(assigned.value().endsWith("Rig Panel_low.icc")) << assigned.value().toStdString();

    const QString date = record->GetValue("LastCalibrated", {});
    EXPECT_TRUE(QDateTime::fromString(date, "yyyy-MM-dd HH:mm:ss").isValid()) << date.toStdString();
    // Both entries must carry the very same text, down to the second.
    EXPECT_EQ(record->GetValue("LastCheckCAL", {}), date);
    EXPECT_FALSE(record->GetValue("LastFullCAL", {}).isEmpty());
    EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty())
        << calibration.rig.dialogs().problems().join("\n").toStdString();
}

// A failed correction at the medium level (the library has reported it) ends the run with its
// code and saves nothing from it.
TEST_F(CalibrateDialogRigTest, AFailedCorrectionAtTheMediumLevelEndsTheRun)
{
    useSettings(1, 2);
    levels = reachable;
    // The cast holds because useSettings() has just created a SettingsGamma. The value must equal
    // the middle entry of reachable, so a change there needs the same change here.
    static_cast<SettingsGamma&>(*gamma).failCorrectionAt = 120;
    record->SetValue("DisplayNameUser", "Rig Panel");
    EXPECT_EQ(run(), SettingsGamma::kInjectedFailure);
    // The window outlives the run, so its task still shows the step at which the run stopped.
    EXPECT_EQ(window->mSampler->mTask, eCS::DownloadCorrectionGB);
    const QString folder = QDir::homePath() + "/.local/share/icc/";
    // The levels run from high to low: the high one was saved before the failure, and the medium
    // and low ones were not reached.
    EXPECT_TRUE(QFileInfo::exists(folder + "Rig Panel_high.icc"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Rig Panel_med.icc"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Rig Panel_low.icc"));
    EXPECT_EQ(history.records.size(), 1u) << "the high level's alone";
}

// With sharing on, the report reaches the report server after each of the three saves, also
// after a failed one; the failed "_high" save keeps the full-calibration flag for "_med".
TEST_F(CalibrateDialogRigTest, TheReportIsSentAfterEachSaveAlsoAFailedOne)
{
    shareWithServer(true);

    useSettings(1, 2);
    levels = reachable;
    record->SetValue("DisplayNameUser", "Rig Panel");
    calibration.globals->gFullCalibration = true;
    // A file where the profile folder should be: the first save cannot create the folder.
    const QString folder = QDir::homePath() + "/.local/share/icc";
    // Creates just the parent folders, so that the last part of the path is free for the blocking
    // file.
    QDir().mkpath(QFileInfo(folder).path());
    {
        // The inner scope closes the file before the run starts, so it is on disk when the first
        // save looks for the folder.
        QFile blocking(folder);
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
        blocking.write("not a folder");
    }
    // One answer is queued for the one box that the failed high save brings up.
    calibration.rig.dialogs().enqueue(ui::ScriptedAnswer::pressIndex(0));
    QString fullCalAtMedium;
    EXPECT_EQ(run([&](CoreSample& task) {
                  // The test for a file makes this block run once: it removes the file itself, so
                  // later ticks of the medium save skip it. With the obstacle gone, the medium
                  // save can create the folder.
                  if (task.mTask == eCS::SaveProfileMedium && QFileInfo(folder).isFile()) {
                      EXPECT_TRUE(calibration.globals->gFullCalibration) << "kept by the failed save";
                      EXPECT_TRUE(record->GetValue("LastCalibrated", {}).isEmpty());
                      QFile::remove(folder);
                  }
              }),
              1);
    EXPECT_FALSE(QFileInfo::exists(folder + "/Rig Panel_high.icc"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/Rig Panel_med.icc"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/Rig Panel_low.icc"));
    ASSERT_EQ(calibration.rig.dialogs().records().size(), 1u);
    EXPECT_EQ(calibration.rig.dialogs().records()[0].request.message,
              "Sorry, there was a problem creating the profile.");
    EXPECT_FALSE(record->GetValue("LastFullCAL", {}).isEmpty()) << "written at the medium save";
    EXPECT_FALSE(calibration.globals->gFullCalibration);
    // The requests arrive over the event loop in real time, while the run follows the simulated
    // clock. The wait ends as soon as the third is in, or after 10 seconds.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server->requestsTo(QString::fromLatin1(net::kShareInfoPath)) == 3; }, 10000))
        << server->requestsTo(QString::fromLatin1(net::kShareInfoPath));
    EXPECT_TRUE(calibration.rig.dialogs().problems().isEmpty())
        << calibration.rig.dialogs().problems().join("\n").toStdString();
}

// A level's save the library cannot put in place (a folder stands under its file's name) is
// told in one box, the set's: its text and the library's cause, the file shown as its path.
TEST_F(CalibrateDialogRigTest, ARoomLightSaveThatFailsSaysWhyInOneBox)
{
    useSettings(1, 2);
    levels = reachable;
    record->SetValue("DisplayNameUser", "Rig Panel");
    const QString file = QDir::homePath() + "/.local/share/icc/Rig Panel_high.icc";
    // The folder under the file's name gets a subfolder so that it is not empty; neither a rename
    // over it nor the removal of an empty folder can then clear the way.
    ASSERT_TRUE(QDir().mkpath(file + "/kept"));
    calibration.rig.dialogs().enqueue(ui::ScriptedAnswer::pressIndex(0));
    EXPECT_EQ(run(), 1) << "the run goes on";

    ASSERT_EQ(calibration.rig.dialogs().records().size(), 1u) << "one failure, one box";
    const ui::DialogRequest& box = calibration.rig.dialogs().records()[0].request;
    // The helper returns an empty text when the box is as expected and otherwise what is wrong
    // with it, so a failure prints its reason.
    EXPECT_EQ(zentyr::test::unplacedProfileBoxFault(box, file, "CalibrateGBL_ARLS SaveProfile"), "");
    EXPECT_TRUE(QFileInfo::exists(QDir::homePath() + "/.local/share/icc/Rig Panel_low.icc"));
}

TEST_F(CalibrateDialogRigTest, WithoutSharingNoReportIsWritten)
{
    // The server runs here as well, so a report sent in spite of the missing consent would be
    // counted.
    shareWithServer(false);
    useSettings(1, 2);
    levels = reachable;
    EXPECT_EQ(run(), 1);
    // Gives a late request time to arrive; a count taken straight after the run could miss it.
    QTest::qWait(200);
    EXPECT_EQ(server->requests().size(), 0u);
    EXPECT_FALSE(QFileInfo::exists(reportSettings.preferencesFolder + "/ShareInfo/Report.xml"));
}

// The information window over the library after a calibration and a validation run: every
// measured row shows the display object's own figure in its mask.
TEST_F(CalibrateDialogRigTest, AfterCalibrationAndValidationTheInformationWindowShowsEveryMeasuredRow)
{
    useSettings(1, 0);
    // The validation below works on what this run left in the gamma and tracker, so the test stops
    // if the run did not finish.
    ASSERT_EQ(run(), 1);
    ValidateDialog validation(
        ui.world.context,
        rigContext(calibration, {gamma.get(), sensor.get(), &app, &mainWindow, record.get(), &history, tracker.get()}),
        {});
    validation.setGeometry(calibration.rig.display().bounds);
    ASSERT_EQ(validation.FinishCreateSelf(1), 0);
    {
        ClockDriver driver(calibration.rig.clock(), validation, 2000);
        driver.onTick = [&](int) {
            // The visibility check stops further presses once the window has closed, since ticks
            // may still come before DoModal() returns.
            if (validation.mMsg == 1 && validation.isVisible())
                validation.ID_Cancel_Action();  // Finish
        };
        ASSERT_EQ(validation.DoModal(), 1);
    }
    app::Globals& globals = *calibration.globals;
    InformationWindow information(*this);
    const tools::Information& window = information.window;

    // The expected figures are read through a second wrapper of the program's display object, the
    // same one the information window is given.
    plugins::GammaObject g(globals.gammaObject());
    ASSERT_EQ(g.HasBeenCalibrated(), 1);
    ASSERT_EQ(g.HasBeenCalibratedToTargetTemp(), 1);
    ASSERT_EQ(g.HasBeenValidated(), 1);
    // The expected text is made with the same kind of mask as the window's, so the comparisons
    // below can be exact and need no tolerance.
    auto masked = [](double value, const char* mask) {
        return QString::fromStdString(base::formatNumber(value, mask));
    };
    auto rows = &InformationWindow::rows;
    // The normalising call changes its argument in place. Taking the colour by value keeps that to
    // a copy, and X and Y of the result are then the chromaticity.
    auto xy = [](XYZ c) {
        colour::XYZNormalize(c);
        return c;
    };
    // Both calls return their two figures through the arguments. The window shows the second in
    // brackets after the first.
    double ug = 0, uf = 0, cg = 0, cf = 0;
    g.GammaUncalibrated(ug, uf);
    g.GammaCalibrated(cg, cf);
    EXPECT_GT(ug, 1.0);
    EXPECT_NEAR(cg, 2.2, 0.2) << "the corrected ramp follows the target";
    const struct {
        const char* name;
        const QLabel* label;
        QString uncalibrated, calibrated;
    } expected[] = {
        {"white", window.m_TxtLuminance(), masked(g.GetUncWhiteLumTrue(), "##0.0"),
         masked(g.GetCorrectedWhiteLuminance(), "##0.0")},
        {"black", window.m_TxtBlackLevel(), masked(g.GetUncorrectedBlackLuminance(), "#0.00"),
         masked(g.GetCorrectedBlackLuminance(), "#0.00")},
        {"white x", window.m_TxtWhitePointXCtl(), masked(xy(g.GetUncorrectedWhite()).X, "0.000"),
         masked(xy(g.GetCorrectedWhite()).X, "0.000")},
        {"white y", window.m_TxtWhitePointYCtl(), masked(xy(g.GetUncorrectedWhite()).Y, "0.000"),
         masked(xy(g.GetCorrectedWhite()).Y, "0.000")},
        {"gamma", window.m_TxtGammaCtl(), masked(ug, "#0.00") + " (" + masked(uf, "#0.00") + ")",
         masked(cg, "#0.00") + " (" + masked(cf, "#0.00") + ")"},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.name);
        const QStringList shown = rows(row.label);
        // The size is asserted before the rows are indexed. The middle row is not compared.
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[0], row.uncalibrated);
        EXPECT_EQ(shown[2], row.calibrated);
        EXPECT_NE(shown[0], "na");
        EXPECT_NE(shown[2], "na");
    }
    // Unlike the rows above, the three lines here are red, green and blue, each after correction.
    EXPECT_EQ(rows(window.m_TxtPhosphorsXCtl()),
              (QStringList{masked(xy(g.GetCorrectedRed()).X, "0.000"), masked(xy(g.GetCorrectedGreen()).X, "0.000"),
                           masked(xy(g.GetCorrectedBlue()).X, "0.000")}))
        << "validated: the primaries after correction";
    EXPECT_NE(rows(window.m_TxtColorTempDeltaCtl())[0], "na") << "a 6500 K target gives a white error";
}

// A measured-luminance run from full brightness to a white far below it: Tools › Information's
// uncalibrated row is one state of the display, its black and its white read at one backlight,
// before the program starts again and after. A gray-balanced run keeps the black it read first,
// at full brightness (its ramps' entry 0), so its white is the one read beside it; a gray-only
// run reads its black again at the run's brightness, and its white there too.
TEST_F(CalibrateDialogRigTest, TheInformationWindowsUncalibratedRowGivesBlackAndWhiteAtOneBacklight)
{
    const struct {
        const char* name;
        int64_t grayBalanced;
        bool full;
        bool atFullBrightness;
    } runs[] = {
        {"gray only", 0, true, false},
        {"gray balanced, the channel ramps measured", 1, true, true},
        {"gray balanced, the stored channel ramps", 1, false, true},
    };
    const display::TransferTables linear = display::TransferTables::identity(256);
    for (const auto& c : runs) {
        SCOPED_TRACE(c.name);
        // The previous run left the panel turned down at its prompt, so each row has to start from
        // full brightness again.
        controls->setBrightness(100);
        calibration.rig.clock().advance(std::chrono::minutes(1));  // settled at full brightness
        // Taken before the run, while the panel is still at full brightness. The identity tables
        // leave out the correction on the display, as an uncalibrated figure requires.
        const double fullBlack = panelBlack(*panelModel), fullWhite = whiteThrough(linear).Y;
        useSettings(1, 0, c.grayBalanced);
        // Set after useSettings(), which has just put the target at 120. The low value makes the
        // user turn the panel far down.
        gamma->SetUserWhiteLuminance(55);
        calibration.globals->gFullCalibration = c.full;
        ASSERT_EQ(run(), 1);
        // Read while the panel still stands at the brightness chosen at the prompt, again through
        // identity tables.
        const double runBlack = panelBlack(*panelModel), runWhite = whiteThrough(linear).Y;
        // Guards the test itself: if the two blacks lay close together, a row with the wrong one
        // would still be within the tolerance below.
        ASSERT_LT(runBlack, 0.5 * fullBlack);
        const double black = c.atFullBrightness ? fullBlack : runBlack;
        const double white = c.atFullBrightness ? fullWhite : runWhite;

        // Opens a new window at each call, so the text shows the present state of the globals.
        // Black comes first, then white, for instance "0.20 / 60.0".
        const auto uncalibrated = [&] {
            InformationWindow information(*this);
            return InformationWindow::rows(information.window.m_TxtBlackLevel()).value(0) + " / " +
                InformationWindow::rows(information.window.m_TxtLuminance()).value(0);
        };
        const QString shown = uncalibrated();
        SCOPED_TRACE("uncalibrated " + shown.toStdString());
        // The fixed 0.01 leaves room for the two decimals shown when the black is very small. A
        // black of 0.20 may differ by 0.05.
        EXPECT_NEAR(shown.section(" / ", 0, 0).toDouble(), black, 0.2 * black + 0.01);
        EXPECT_NEAR(shown.section(" / ", 1, 1).toDouble(), white, 0.1 * white);

        // The program started again over the profile saved: the same row.
        ASSERT_EQ(gamma->SaveProfileToDisk(QStringLiteral("One Backlight"), qv02Text(*gamma), 0, true), 0);
        app::Globals& globals = *calibration.globals;
        // Dropping the reference first makes ensureTracker() supply a new tracker, so the readings
        // held by the old one cannot feed the row. The profile must be saved before this.
        globals.gGammaTracker = plugin::ObjectRef();
        ASSERT_TRUE(plugins::ensureTracker(calibration.host, globals.gGammaTracker, 1).ok());
        ASSERT_TRUE(globals.RefreshGammaObject().ok());
        // The two texts must match exactly, although the figures themselves were checked with a
        // tolerance above.
        EXPECT_EQ(uncalibrated(), shown) << "after a restart";
    }
}

}  // namespace
