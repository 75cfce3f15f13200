// The program's own wiring: the start-up makes the main window, hands its help pane to the
// interactive help, and the report window made through it returns to the first page.
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"
#include "zentyrcalqorvel/app/App.h"
#include "zentyrcalqorvel/app/QorvelShell.h"
#include "zentyrcalqorvel/engine/tests/CalibrationAccuracyThread.h"

#include <QTimer>

namespace zentyr::qorvel::testing {
namespace {

TEST(QorvelWindows, TheStartUpMakesTheMainWindowAndTheReportWindowReturnsToIt)
{
    QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    ASSERT_TRUE(rig.setDisplays(2));
    plugin::PluginHost host;
    for (const char* module : {"liblutorix.so", "libphotrix.so"})
        ASSERT_TRUE(host.loadModule(test::binPath(QLatin1String(module)).toStdString()).ok());
    QorvelShell shell(host, rig.displays(), QStringLiteral("/opt/Zentyr/Support"), &rig.dialogs());
    QorvelWindows windows(shell);
    ASSERT_TRUE(shell.start());

    ASSERT_TRUE(windows.mainInstance().exists());
    wndMain& main = windows.main();
    EXPECT_EQ(shell.mainWindow(), &main);
    EXPECT_EQ(shell.dialogContext().existingMainWindow(), &main);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(shell.interactiveHelp().Viewer(), main.HelpViewer());
    EXPECT_EQ(main.cmbDisplay()->count(), 2);
    EXPECT_EQ(shell.globals().gGamma.get(), shell.globals().trackerObjects().front().object());
    const TestWindowServices services = windows.testWindowServices();
    EXPECT_EQ(services.globals, &shell.globals());
    EXPECT_EQ(services.context, &shell.dialogContext());
    EXPECT_EQ(services.main, static_cast<MainWindowAccess*>(&main));
    EXPECT_EQ(services.stopThread, &shell.app().stopThread);
    EXPECT_FALSE(windows.testWindowsExist()) << "made at their first use";
    // The colour accuracy window's factory makes a test over the program's own services.
    ASSERT_TRUE(services.newCalibrationAccuracyThread);
    EXPECT_FALSE(windows.testWindowsExist()) << "the factory makes nothing before it is asked";
    const std::shared_ptr<Task> made = services.newCalibrationAccuracyThread();
    const auto* accuracy = dynamic_cast<const CalibrationAccuracyThread*>(made.get());
    ASSERT_NE(accuracy, nullptr);
    const TestServices& wired = accuracy->services();
    EXPECT_EQ(wired.windows, static_cast<TestWindows*>(&windows.testWindows()));
    EXPECT_EQ(wired.host, static_cast<RunHost*>(&main));
    EXPECT_EQ(wired.stopThread, &shell.app().stopThread);
    EXPECT_EQ(wired.measurements, shell.globals().gmeasure);
    EXPECT_EQ(wired.report, &shell.globals().gReportXML);
    EXPECT_EQ(wired.referenceFile, &shell.globals().mCalibrationAccuracyFile);
    EXPECT_EQ(wired.dialogs, &shell.dialogs());
    EXPECT_EQ(wired.system, &shell.systemServices());
    EXPECT_TRUE(wired.switchCorrectionOff && wired.restoreCorrection);

    EXPECT_FALSE(windows.report().exists());
    main.showPage(8);
    wndReport& report = windows.report()();
    // It draws its sections through the program's charts.
    ASSERT_TRUE(
        report.LoadFromXML(qEnvironmentVariable("ZENTYR_TEST_DATA") + QStringLiteral("/qorvel/v2-contrast-osd.xml")));
    EXPECT_EQ(report.ContrastText()->pictureCount(), 1);
    EXPECT_EQ(report.MonitorRatingText()->pictureCount(), 1);
    report.show();
    report.close();
    EXPECT_EQ(main.shownPage(), 0) << "the report window's close reaches DoStartingPage";

    // Quit, then the close's second DoQuit: the mutex is left once and the quit stands; the
    // close closes the open test windows.
    windows.testWindows().showTarget();
    windows.testWindows().showCalibrationProgress();
    ASSERT_NE(windows.testWindows().openTarget(), nullptr);
    main.Quit()->click();
    EXPECT_TRUE(shell.app().fQuitting);
    EXPECT_FALSE(shell.app().fMutex);
    EXPECT_NE(windows.testWindows().openTarget(), nullptr) << "Quit alone closes no window";
    main.close();
    EXPECT_TRUE(shell.app().fQuitting);
    EXPECT_EQ(windows.testWindows().openTarget(), nullptr);
    EXPECT_EQ(windows.testWindows().openCalibrationProgress(), nullptr);
    EXPECT_EQ(windows.testWindows().openPatch(), nullptr) << "one never made is not made by the close";
    report.show();
    report.close();
    EXPECT_EQ(main.shownPage(), 0);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    shell.app().Event_Close();
}

}  // namespace
}  // namespace zentyr::qorvel::testing
