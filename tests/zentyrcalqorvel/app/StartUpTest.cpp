// The whole start-up over both libraries and the simulated displays.
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/store/records/DisplayFacts.h"
#include "common/texts/Catalogue.h"
#include "common/texts/TextLookup.h"
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/WindowPlacement.h"
#include "platform/plugin/PluginHost.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "tests/support/RecordingSystemServices.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"
#include "zentyrcalqorvel/app/App.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/engine/MathUtils.h"
#include "zentyrcalqorvel/engine/Measurements.h"

#include <QAction>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMenuBar>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace zentyr::qorvel {
namespace {

// Fixture for the start-up: SetUp loads both plug-in libraries, the test body arranges displays
// and files, and start() then wires an App to the fixture's members and runs Event_Open. The App's
// callbacks write back into those members, which the tests read afterwards. Displays and files
// must be in place before start(), because the start-up reads them. Tests that build a QorvelShell
// leave app null and close the shell's App themselves.
class QorvelStartUp : public testing::Test {
protected:
    void SetUp() override
    {
        // Names this program, so a store that took its folder from the application name would show
        // up under ZentyrCalQorvel.
        QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
        QDir().mkpath(config());
        // A failed ASSERT in SetUp skips the test body but still runs TearDown, which is one way
        // app can be null there.
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        for (const char* module : {"liblutorix.so", "libphotrix.so"})
            ASSERT_TRUE(host.loadModule(test::binPath(QLatin1String(module)).toStdString()).ok());
    }
    // The generic location does not contain the application name, so the name set in SetUp does
    // not move this folder.
    static QString config() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
    static QString shared() { return config() + QStringLiteral("/Orvanta/ZentyrCal"); }

    // Runs Event_Open and notes whether the menu bar came before the window was shown.
    void start()
    {
        // start() has to return void, because the ASSERT_TRUE at its end expands to a plain
        // return.
        AnalysisEnvironment env;
        env.dialogs = &rig.dialogs();
        env.programFolder = QStringLiteral("/opt/Zentyr/Support");
        env.makeMath = [] { return std::make_shared<MathUtils>(); };
        env.makeMeasure = [] { return std::make_shared<Measurements>(); };
        // The flag is taken at the moment the App asks for its menu bar. It starts as false, so a
        // factory that is not called at all fails the check as well.
        env.makeMenuBar = [this] {
            menuBarBeforeWindow = !window.isVisible();
            return &menuBar;
        };
        // Window and menu bar are lent as addresses of fixture members; the fixture keeps
        // ownership and nothing else may delete them.
        env.mainWindow = [this] { return &window; };
        env.placeOnDisplay = [this](QWidget* w, uint32_t display, int mode) {
            placement.PositionWindowOnThisDevice(w, display, mode);
        };
        // Exit codes are collected instead of ending the test process, so a test can check that no
        // quit was asked for.
        env.quit = [this](int code) { quits.push_back(code); };
        env.system = &system;
        env.displays = &rig.displays();
        env.colorDevice = &rig.colorDevice();
        // Built here and not with the other members, so that a test can first set its displays,
        // profiles and preference files.
        app = std::make_unique<App>(globals, env);
        ASSERT_TRUE(app->Event_Open());
    }
    void TearDown() override
    {
        // Null when a test ran a QorvelShell instead, or ended before start().
        if (app) {
            app->DoQuit();
            app->Event_Close();
        }
    }

    // The order of the members matters. The rig comes first because facts, layout, placement and
    // globals are initialised from it, and app comes last so that it is destroyed while everything
    // it was given still exists.
    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    store::SystemDisplayFacts facts{rig.displays()};
    ui::DisplayServicesLayout layout{rig.displays()};
    ui::WindowPlacement placement{layout, ui::WindowPlacement::Table::Analysis};
    // Constructed before SetUp has loaded either library: at this point it is handed the host's
    // address, not a host with modules.
    Globals globals{{&host, &rig.dialogs(), &facts, &rig.displays()}};
    QMenuBar menuBar;
    QWidget window;
    bool menuBarBeforeWindow = false;
    std::vector<int> quits;
    test::RecordingSystemServices system;
    std::unique_ptr<App> app;
};

TEST_F(QorvelStartUp, TwoDisplaysTheWindowIsCentredOnTheDisplayUnderAnalysis)
{
    ASSERT_TRUE(rig.setDisplays(2));
    const auto bus = rig.attachColorimeters();
    // Pins the layout, two displays side by side, so that a window centred on the wrong display
    // gets a different position.
    ASSERT_EQ(rig.display(1).bounds.topLeft(), QPoint(1920, 0));
    // A fixed size gives the centring below known numbers.
    window.setFixedSize(1280, 677);
    start();
    EXPECT_TRUE(menuBarBeforeWindow);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(globals.gGamma);
    ASSERT_TRUE(globals.gMath);
    ASSERT_TRUE(globals.gmeasure);
    const uint32_t id = globals.currentDisplayId();
    QRect bounds;
    // Looks up the bounds by the id the program chose instead of assuming an index. An id that
    // matches no active display leaves bounds empty, which the next assertion catches before the
    // arithmetic.
    for (const display::DisplayInfo& info : rig.displays().activeDisplays())
        if (info.id == id)
            bounds = info.bounds;
    ASSERT_FALSE(bounds.isEmpty());
    // On a 1920 by 1080 display at (1920, 0) this gives x = 1920 + 640 / 2 = 2240 and y = 403 / 2
    // = 201, the half pixel being dropped.
    EXPECT_EQ(window.geometry().topLeft(),
              QPoint(bounds.left() + (bounds.width() - 1280) / 2, bounds.top() + (bounds.height() - 677) / 2));
    EXPECT_TRUE(app->fMutexEntered);
    // Asked from the very process that holds the mutex, and the App's hold still counts as held.
    EXPECT_TRUE(process::NamedMutex::isHeldElsewhere(QString::fromLatin1(kQorvelMutexName)).value());
    EXPECT_TRUE(rig.dialogs().shown().empty());
    EXPECT_EQ(app->fHelpFolder, "/opt/Zentyr/Support/Help Files");
    // The sensor is opened by the tests only: the start-up asks the device nothing.
    int devices = 0;
    for (const auto& device : bus->attached()) {
        // The bus may carry other kinds of device; the cast picks out the ones whose requests are
        // checked.
        if (const auto zentyrC = std::dynamic_pointer_cast<sim::colorimeter::ZentyrCDevice>(device)) {
            ++devices;
            EXPECT_EQ(zentyrC->countsRequests(), 0);
            EXPECT_TRUE(zentyrC->state().lastCountsData.empty());
        }
    }
    // Without this count the loop would pass even if it had found no such device.
    EXPECT_EQ(devices, 1);
}

TEST_F(QorvelStartUp, SharedFilesLandUnderTheCalibrationProgramsNameAndKeepOtherValues)
{
    ASSERT_TRUE(rig.setDisplays(1));
    {
        // What the calibration program wrote earlier.
        store::XmlPreferences calibration(QString::fromLatin1(store::kCompanyFolder), QStringLiteral("ZentyrCal"),
                                          QString::fromLatin1(store::kPreferencesFileName));
        // The inner block destroys this store before start() opens the same file.
        calibration.SetValue(QStringLiteral("sensorType"), int64_t(7));
    }
    start();
    EXPECT_FALSE(QFileInfo::exists(config() + QStringLiteral("/Orvanta/ZentyrCalQorvel")));
    // One information file for the one display set above.
    EXPECT_EQ(QDir(shared() + QStringLiteral("/DisplayInformation")).entryList({"*.xml"}, QDir::Files).size(), 1);
    // The file is first read as plain XML, to see what is on disk without going through the store.
    QFile file(shared() + QStringLiteral("/Preferences.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QString text = document.toString();
    EXPECT_TRUE(text.contains(QStringLiteral("sensorType")));
    // A new store object, so the value comes from the file and not from one that start() still has
    // in memory. The integer 7 must survive the program's own writing.
    store::XmlPreferences after(QString::fromLatin1(store::kCompanyFolder), QStringLiteral("ZentyrCal"),
                                QString::fromLatin1(store::kPreferencesFileName));
    EXPECT_EQ(after.GetValueInteger(QStringLiteral("sensorType")), 7);
    // A default the other program had not written is there now.
    EXPECT_GT(document.documentElement().childNodes().size(), 1);
}

// What a writer killed before its rename left beside the shared preferences is gone.
TEST_F(QorvelStartUp, AKilledWritersCopyBesideThePreferencesIsGone)
{
    ASSERT_TRUE(rig.setDisplays(1));
    // start() has not run yet, so the test has to create the shared folder before it can plant a
    // file there.
    ASSERT_TRUE(QDir().mkpath(shared()));
    const QString stale = shared() + QStringLiteral("/Preferences.xml.zentyr-writing-Ab12Cd");
    ASSERT_TRUE(test::plantStaleCopy(stale));
    start();
    EXPECT_FALSE(QFileInfo::exists(stale));
}

TEST_F(QorvelStartUp, TheProgramsOwnWiringStartsItsHelpMenuAndWindow)
{
    ASSERT_TRUE(rig.setDisplays(1));
    // The shell does its own wiring and start() is not called, so the fixture's window, menu bar
    // and quit list play no part here.
    QorvelShell shell(host, rig.displays(), QStringLiteral("/opt/Zentyr/Support"), &rig.dialogs());
    ASSERT_TRUE(shell.start());
    ASSERT_NE(shell.helpEngine(), nullptr);
    EXPECT_EQ(shell.helpEngine()->lastGeometry(), QRect(80, 80, 900, 600)) << "the help window's own first place";
    ASSERT_NE(shell.menuBar(), nullptr);
    EXPECT_NE(shell.menuBar()->findChild<QAction*>(QStringLiteral("FileQuit")), nullptr);
    ASSERT_NE(shell.mainWindow(), nullptr);
    EXPECT_TRUE(shell.mainWindow()->isVisible());
    EXPECT_EQ(shell.mainWindow()->objectName(), "wndMain");
    // trigger() runs directly connected slots before it returns, so the flag can be checked on the
    // next line without an event loop.
    shell.menuBar()->findChild<QAction*>(QStringLiteral("FileQuit"))->trigger();
    EXPECT_TRUE(shell.app().fQuitting) << "the Quit item reaches _FileQuit_Action";
    // The quit request stands until an application loop ends; end one, or every later wait in
    // this process would return at once.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    // TearDown closes only the fixture's app, so the shell's App has to be closed here.
    shell.app().Event_Close();
}

// The damaged-preferences notice is the user's, on screen as the calibration program shows
// it, where it went to the log alone; the start goes on to the main window.
TEST_F(QorvelStartUp, TheDamagedPreferencesNoticeIsShownOnScreenAndTheStartGoesOn)
{
    ASSERT_TRUE(rig.setDisplays(1));
    QDir().mkpath(shared());
    QFile damaged(shared() + "/Preferences.xml");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Cut off inside a tag: RecalDays is complete, but the document as a whole is not well-formed.
    damaged.write("<Preferences App=\"ZentyrCal\"><RecalDays>12</RecalDays><Cut");
    // Closing flushes the bytes to disk before the shell reads them.
    damaged.close();
    // Queued before shell.start(), because the notice is raised and answered while start() is
    // running.
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    QorvelShell shell(host, rig.displays(), QStringLiteral("/opt/Zentyr/Support"), &rig.dialogs());
    ASSERT_TRUE(shell.start());
    const auto& shown = rig.dialogs().shown();
    // Looks for one box that has both the place of the failure and the file name, so further boxes
    // or a different order do not matter.
    const bool told = std::any_of(shown.begin(), shown.end(), [](const ui::DialogRequest& box) {
        return box.message.startsWith("Preferences.ReadPrefs") && box.message.contains("name=Preferences.xml");
    });
    EXPECT_TRUE(told);
    ASSERT_NE(shell.mainWindow(), nullptr);
    EXPECT_TRUE(shell.mainWindow()->isVisible());
    shell.menuBar()->findChild<QAction*>(QStringLiteral("FileQuit"))->trigger();
    // Ends the pending quit request as in the previous test; a zero timer fires as soon as exec()
    // begins to process events.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    shell.app().Event_Close();
}

TEST_F(QorvelStartUp, TheMembersSharedWithTheCalibrationProgramAnswerForThisProgram)
{
    ASSERT_TRUE(rig.setDisplays(2));
    const QString folder = colordevice::profileFolders().user;
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile wide(folder + QStringLiteral("/Wide.icc"));
    ASSERT_TRUE(wide.open(QIODevice::WriteOnly));
    // Real profile bytes with primaries that differ from sRGB, so the answer below shows that this
    // display's own profile was read.
    wide.write(QColorSpace(QColorSpace::AdobeRgb).iccProfile());
    wide.close();
    ASSERT_TRUE(rig.colorDevice().setProfile(rig.display(1).id, wide.fileName()));
    start();

    QWidget onSecond;
    // Inset by 100 pixels on each side so that the window lies wholly on the second display: a
    // left edge at 1920 becomes 2020.
    onSecond.setGeometry(rig.display(1).bounds.adjusted(100, 100, -100, -100));
    const auto space = app->DoGetNSColorSpaceForWindow(&onSecond);
    ASSERT_TRUE(space);
    EXPECT_EQ(space.value().space.primaries(), QColorSpace::Primaries::AdobeRgb);
    // With no window there is no display to ask about, and the result is empty.
    EXPECT_FALSE(app->DoGetNSColorSpaceForWindow(nullptr));

    // The level is read from the shared preferences at every question.
    const struct {
        const char* mode;
        // Only 1 and 2 raise a flag, and never both at once. The unknown mode 7 behaves like 0.
        bool large, medium;
    } levels[] = {{"0", false, false}, {"1", false, true}, {"2", true, false}, {"7", false, false}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.mode);
        // Changed under the running App with no restart between rows, so a level remembered from
        // start() would fail from the second row on.
        globals.gNewPrefs->SetValue(QStringLiteral("programMode"), QString::fromLatin1(level.mode), true);
        EXPECT_EQ(app->IsLargeInterface(), level.large);
        EXPECT_EQ(app->IsMediumInterface(), level.medium);
    }

    app->DoBeep();
    // The whole list is compared, so this also shows that start() made no recorded system call.
    EXPECT_EQ(system.calls, QStringList({"beep"}));

    texts::installCatalogue(&texts::textForKey);  // as the program does at start
    QString title = QStringLiteral("Qorvel");
    App::AddArchitecureToTitle(title);
    // The suffix follows the architecture of the build: "arm64" gives the ARM text, "x86_64" the
    // Intel one.
    EXPECT_EQ(title,
              QSysInfo::buildCpuArchitecture().startsWith(QLatin1String("arm"))
                  ? QStringLiteral("Qorvel Debug: ARM 64-bit native")
                  : QStringLiteral("Qorvel Debug: Intel 64-bit native"));

    bool ran = false;
    // A zero timer needs a running event loop to fire, and between here and the check only
    // AllowEventsFor can provide one.
    QTimer::singleShot(0, [&] { ran = true; });
    App::AllowEventsFor(3);
    EXPECT_TRUE(ran) << "events run while it waits";
}

TEST_F(QorvelStartUp, NoDisplayLeavesTheDisplayUnderAnalysisEmptyAndGoesOn)
{
    ASSERT_TRUE(rig.setDisplays(0));
    start();
    EXPECT_FALSE(globals.gGamma);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(rig.dialogs().shown().empty());
    // Neither a box nor a quit request: a missing display does not count as a failed start.
    EXPECT_TRUE(quits.empty());
}

TEST_F(QorvelStartUp, ConstructorAgainKeepsTheTrackerAndTakesTheCurrentDisplayAgain)
{
    ASSERT_TRUE(rig.setDisplays(1));
    start();
    // The bare address is kept only to compare identity; globals still owns its reference.
    ZPObject* tracker = globals.gGammaTracker.get();
    // Emptied on purpose, otherwise the last check would pass on the object left from start().
    globals.gGamma = plugin::ObjectRef();
    // Constructor() is an ordinary method here, so it can run again on a live object.
    ASSERT_TRUE(globals.Constructor().ok());
    EXPECT_EQ(globals.gGammaTracker.get(), tracker);
    EXPECT_TRUE(globals.gGamma);
}

}  // namespace
}  // namespace zentyr::qorvel
