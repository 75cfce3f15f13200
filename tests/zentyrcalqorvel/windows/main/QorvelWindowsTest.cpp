// The program's own wiring: the start-up makes the main window, hands its help pane to the
// interactive help, and the report window made through it returns to the first page; the
// menu bar stands on the main window above its content and its items reach their handlers.
#include "zentyrcalqorvel/windows/main/QorvelWindows.h"
#include "tests/support/ModalDriver.h"
#include "tests/zentyrcalqorvel/windows/main/MainWindowFixture.h"
#include "zentyrcalqorvel/analyses/CalibrationAccuracyThread.h"
#include "zentyrcalqorvel/app/About.h"
#include "zentyrcalqorvel/app/App.h"
#include "zentyrcalqorvel/app/QorvelShell.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace zentyr::qorvel::testing {
namespace {

// One program is followed from start to close, so the steps build on each other: the wiring is
// checked first, then the report window, and the quit last because it cannot be undone here.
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
    // Compared by address: the global and the first tracked object must be one and the same, not
    // two equal ones.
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
    // Only this call makes a test. The cast then gives access to the services it was built with,
    // which are compared by address with the program's own.
    const std::shared_ptr<Task> made = services.newCalibrationAccuracyThread();
    const auto* accuracy = dynamic_cast<const CalibrationAccuracyThread*>(made.get());
    ASSERT_NE(accuracy, nullptr);
    const TestServices& wired = accuracy->services();
    // The casts matter: a class with several bases can have a different address for each, so each
    // pointer is compared as the interface type the service holds.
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
    // Any page other than 0 would do; leaving the first page makes the later check for 0 prove
    // that the close changed it.
    main.showPage(8);
    // The first call gives the holder, the second makes the window on first use, which is why
    // exists() was false just before.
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
    // Two windows are opened and the patch window is not, so the close is checked both for closing
    // what is open and for making nothing new.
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
    // The report's way back to the main window must still work after the quit, when the main
    // window is already closed.
    report.show();
    report.close();
    EXPECT_EQ(main.shownPage(), 0);
    // Runs the event loop until the queued quit ends it, so that Event_Close() comes after the
    // loop as it does in TearDown().
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    shell.app().Event_Close();
}

// The program started as its main() starts it, over two displays and the scripted dialogs.
class StartedProgram : public ::testing::Test {
public:
    void SetUp() override
    {
        QCoreApplication::setApplicationName(QStringLiteral("ZentyrCalQorvel"));
        ASSERT_TRUE(rig.setDisplays(2));
        for (const char* module : {"liblutorix.so", "libphotrix.so"})
            ASSERT_TRUE(host.loadModule(test::binPath(QLatin1String(module)).toStdString()).ok());
        // programFolder() is virtual and asked for here, not in a constructor, so a derived
        // fixture's folder is the one used.
        shell = std::make_unique<QorvelShell>(host, rig.displays(), programFolder(), &rig.dialogs());
        // Made before start(), since the start-up needs it to make the main window.
        windows = std::make_unique<QorvelWindows>(*shell);
        ASSERT_TRUE(shell->start());
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that failed early, when there may be no shell yet.
        if (!shell)
            return;
        // A test that has quit by itself, as the ProgramQuits cases do, is not made to quit twice.
        if (!shell->app().fQuitting) {
            shell->app().DoQuit();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);  // ends the quit's request
            QCoreApplication::exec();
        }
        shell->app().Event_Close();
        // The windows were built over the shell, so they go first. The dialog problems are read
        // last to include what the shutdown itself may have raised.
        windows.reset();
        shell.reset();
        EXPECT_EQ(rig.dialogs().problems(), QStringList());
    }

    virtual QString programFolder() { return QStringLiteral("/opt/Zentyr/Support"); }
    QMenuBar& bar() { return *shell->menuBar(); }
    QMenu& fileMenu() { return *bar().findChild<QMenu*>(QStringLiteral("FileMenu")); }
    // Finds an item by its object name, so a changed caption does not matter; null when the menu
    // has no such item.
    QAction* fileItem(const char* name)
    {
        for (QAction* item : fileMenu().actions())
            if (item->objectName() == QLatin1String(name))
                return item;
        return nullptr;
    }
    // As the user does: a click on File in the window's bar, then on the item.
    void openFileMenu()
    {
        ASSERT_TRUE(bar().isVisible() && bar().window() == &windows->main()) << "only a shown bar takes a click";
        // actionGeometry() is in the bar's own coordinates, which are the ones mouseClick()
        // expects.
        QTest::mouseClick(&bar(), Qt::LeftButton, {}, bar().actionGeometry(fileMenu().menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([this] { return fileMenu().isVisible(); })) << "File opens on the window";
    }
    // Needs the File menu to be open already. A handler that shows a modal dialog keeps this call
    // from returning until the dialog is closed.
    void clickFileItem(const char* name)
    {
        QAction* item = fileItem(name);
        ASSERT_NE(item, nullptr) << name;
        QTest::mouseClick(&fileMenu(), Qt::LeftButton, {}, fileMenu().actionGeometry(item).center());
    }
    void chooseFromFile(const char* name)
    {
        openFileMenu();
        clickFileItem(name);
    }

    // The order of these members counts: they are destroyed from the last to the first, so windows
    // go before the shell, and the shell before the host and the rig it uses.
    test::SimulatedRig rig{test::SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    std::unique_ptr<QorvelShell> shell;
    std::unique_ptr<QorvelWindows> windows;
};

// Installed as the package lays it out: the help pages in "Help Files" beside the program.
class StartedWithHelp : public StartedProgram {
public:
    // Called once, by SetUp, before the shell is made, so the page is on disk when the program
    // starts.
    QString programFolder() override
    {
        const QString support = m_folder.filePath(QStringLiteral("Support"));
        writeFile(support + QStringLiteral("/Help Files/ENU/INF_AdvancedAnalysis.htm"),
                  "<html><body>About the analysis</body></html>");
        return support;
    }

private:
    // Destroyed before the base's members, which does no harm because TearDown() has already
    // dropped the shell and the windows.
    QTemporaryDir m_folder;
};

TEST_F(StartedWithHelp, TheHelpWindowsCaptionsAreTheProgramsTextsNotTheirKeys)
{
    press(*windows->main().btn_ClickToLearn(), {5, 5});
    ASSERT_NE(shell->helpEngine(), nullptr);
    ui::HelpViewer* viewer = shell->helpEngine()->viewer();
    ASSERT_NE(viewer, nullptr) << "the link opens the help window";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // The text written by programFolder() proves that the link leads to this very page in the
    // installed folder.
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("About the analysis"));
    QStringList captions;
    for (const QPushButton* button : viewer->findChildren<QPushButton*>())
        captions << button->text();
    // findChildren() lists every push button in the window, so an additional button or another
    // order fails as well as a wrong caption.
    EXPECT_EQ(captions, QStringList({"Home", "Back", "Forward", "Print"}));
    const auto* search = viewer->findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->placeholderText(), "Search");
    viewer->findText(QStringLiteral("no page holds these words"));
    // The note repeats the words searched for, so the check covers the filling in of the text as
    // well as its wording.
    EXPECT_EQ(viewer->searchNote(), "No help page holds \"no page holds these words\".");
    viewer->close();
}

TEST_F(StartedProgram, TheMenuBarStandsOnTheMainWindowAboveItsUnmovedContent)
{
    wndMain& main = windows->main();
    ASSERT_NE(shell->menuBar(), nullptr);
    // A native bar would take no room in the window, and the geometry checks below would not
    // apply.
    ASSERT_FALSE(bar().isNativeMenuBar()) << "no global menu bar here";
    EXPECT_EQ(main.menuWidget(), &bar()) << "taken before the window was shown";
    EXPECT_TRUE(bar().isVisible());
    const int barHeight = bar().height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(bar().geometry(), QRect(0, 0, 1280, barHeight));
    // The content keeps its 1280 by 677 and only moves down. With a bar 23 high it starts at y =
    // 23 and the window is 700 high.
    EXPECT_EQ(QRect(main.content()->mapTo(&main, QPoint()), main.content()->size()), QRect(0, barHeight, 1280, 677));
    EXPECT_EQ(main.size(), QSize(1280, 677 + barHeight)) << "the window grows by the bar";
    QStringList menus, items;
    for (QAction* menu : bar().actions())
        menus << menu->text();
    for (QAction* item : fileMenu().actions()) {
        items << item->text();
        EXPECT_TRUE(item->isVisible() && item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_EQ(menus, QStringList({"File"}));
    EXPECT_EQ(items, QStringList({"About", "Page Setup...", "&Quit"}));

    // Every control keeps its table place in the content; the whole window is centred on the
    // display under analysis.
    int placed = 0;
    // Places are compared in the content's coordinates, so the bar's height does not enter.
    // Entries that are not widgets have no geometry and are passed over.
    for (const ui::builder::ControlTable::Entry& entry : main.controls().entries()) {
        const auto* control = qobject_cast<const QWidget*>(entry.object);
        if (!control)
            continue;
        EXPECT_EQ(QRect(control->mapTo(main.content(), QPoint()), control->size()), entry.place)
            << entry.name.toStdString();
        ++placed;
    }
    // Keeps the loop from passing on an empty or shortened table; the number changes with each
    // widget added to or taken from it.
    EXPECT_EQ(placed, 103);
    QRect display;
    for (const display::DisplayInfo& info : rig.displays().activeDisplays())
        if (info.id == shell->globals().currentDisplayId())
            display = info.bounds;
    // Still empty if no active display has the current id; the centring below would then be
    // checked against nothing.
    ASSERT_FALSE(display.isEmpty());
    // For a display of 1920 by 1080 at the origin and a window 700 high this gives (320, 190). The
    // height includes the bar, so it is the whole window that is centred.
    EXPECT_EQ(
        main.pos(),
        QPoint(display.left() + (display.width() - 1280) / 2, display.top() + (display.height() - main.height()) / 2));
}

TEST_F(StartedProgram, PageSetupAndAboutByTheMenuReachTheirHandlers)
{
    // Page Setup... keeps the accepted page; About shows the About window.
    rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault().typing("612x792"));
    // The answer had to be queued first, as the dialog takes it while this call runs. "612x792" is
    // width by height, in the order of the two checks.
    chooseFromFile("FilePageSetup");
    EXPECT_EQ(shell->app().fPrinterWidth, 612);
    EXPECT_EQ(shell->app().fPrinterHeight, 792);
    openFileMenu();
    bool aboutShown = false;
    // Set up before the item is clicked, because the click does not return while the modal window
    // is open; reject() is what lets it go on.
    test::ModalDriver closeAbout([&aboutShown](QDialog& dialog) {
        aboutShown = qobject_cast<About*>(&dialog) != nullptr;
        dialog.reject();
    });
    clickFileItem("MenuItemAbout");
    EXPECT_TRUE(aboutShown);
    EXPECT_FALSE(shell->app().fQuitting);
}

// Each way to quit ends the program's event loop with 0 and leaves the mutex.
struct QuitCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer: the lambdas given below cannot capture, and reach the program
    // through the fixture passed in.
    void (*quit)(StartedProgram& program);
};

class ProgramQuits : public StartedProgram, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(ProgramQuits, TheEventLoopEndsAndTheMutexIsLeft)
{
    QTimer guard;  // a quit that never comes fails instead of hanging
    guard.setSingleShot(true);
    // Ending the loop with 1 turns a missing quit into a failure of the comparison with 0 below.
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    // The quit has to happen inside exec(), since a request to quit made before the loop runs has
    // no effect on it. The zero timer puts it into the loop's first turns.
    QTimer::singleShot(0, &windows->main(), [this] { GetParam().quit(*this); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(shell->app().fQuitting);
    EXPECT_FALSE(shell->app().fMutex);
}

// Each case takes its own route into the same quit: a button, a mouse click through the open menu,
// and the keyboard shortcut.
INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramQuits,
    ::testing::Values(QuitCase{"TheQuitButton", [](StartedProgram& p) { p.windows->main().Quit()->click(); }},
                      QuitCase{"FileQuitByTheMenu", [](StartedProgram& p) { p.chooseFromFile("FileQuit"); }},
                      QuitCase{"CtrlQ",
                               [](StartedProgram& p) {
                                   // A window shortcut fires only in the active window, so the
                                   // keys are sent once the activation has been confirmed.
                                   wndMain& main = p.windows->main();
                                   main.activateWindow();
                                   ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
                                   QTest::keySequence(&main, QKeySequence(Qt::CTRL | Qt::Key_Q));
                               }}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentyr::qorvel::testing
