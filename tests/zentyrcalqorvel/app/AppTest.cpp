/*
 * Exercises the application object's start, quit, menu binding and folder naming, and the timer
 * that redraws the report window. A recording environment stands in for the real one, so a quit
 * only notes its exit code and the test goes on to look at the state left behind. The recorder is
 * built before the App and must outlive it, because the environment's callbacks write into it. The
 * mutex tests take the program's real named mutex, so the name has to be free when they start.
 */
#include "zentyrcalqorvel/app/App.h"
#include "common/ui/ScriptedDialogService.h"
#include "platform/process/NamedMutex.h"
#include "zentyrcalqorvel/app/RefreshTimer.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zentyr::qorvel {
namespace {

using process::NamedMutex;
const QString kMutex = QString::fromLatin1(kQorvelMutexName);

// An environment that records the quit and counts what the start-up made.
struct Recorder {
    ui::ScriptedDialogService dialogs;
    std::vector<int> quits;
    int uploadsCleaned = 0;
    AnalysisEnvironment environment()
    {
        // The callbacks capture `this`, so the Recorder must stay at its address for as long as a
        // copy of the environment can be called.
        AnalysisEnvironment env;
        env.dialogs = &dialogs;
        env.quit = [this](int code) { quits.push_back(code); };
        env.cleanUpReportUploads = [this] { ++uploadsCleaned; };
        return env;
    }
};

bool anyFileUnder(const QString& folder)
{
    // Looks through all subfolders but stops at the first file. Empty folders do not count, and a
    // folder that does not exist gives false.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext();
}

TEST(QorvelApp, SecondStartShowsTheMessageOnceAndQuitsWithoutTouchingFiles)
{
    NamedMutex first(kMutex);  // another holder: the first instance
    ASSERT_TRUE(first.tryLock().ok());
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    Recorder recorder;
    Globals globals({});
    App app(globals, recorder.environment());
    EXPECT_FALSE(app.Event_Open());
    ASSERT_EQ(recorder.dialogs.shown().size(), 1u);
    EXPECT_EQ(recorder.dialogs.shown()[0].message, "The application is already running in another window");
    EXPECT_EQ(recorder.quits, std::vector<int>{0});
    EXPECT_TRUE(app.fQuitting);
    // The flag must stay false, as it tells whether this instance holds the mutex. The first
    // instance's lock is checked at the end.
    EXPECT_FALSE(app.fMutexEntered);
    EXPECT_FALSE(globals.gNewPrefs);
    EXPECT_FALSE(globals.gmeasure);
    EXPECT_FALSE(anyFileUnder(config + QStringLiteral("/Orvanta")));
    EXPECT_TRUE(first.isLocked());  // the first instance keeps it
}

TEST(QorvelApp, DoQuitTwiceLeavesTheMutexOnceAndQuitsEachTime)
{
    Recorder recorder;
    Globals globals({});
    App app(globals, recorder.environment());
    // Puts the App by hand into the state of a started instance: the lock taken and the flag set.
    // DoQuit then has something to release without a run through Event_Open.
    app.fMutex = std::make_unique<NamedMutex>(kMutex);
    ASSERT_TRUE(app.fMutex->tryLock().ok());
    app.fMutexEntered = true;
    EXPECT_TRUE(NamedMutex::isHeldElsewhere(kMutex).value());
    app.DoQuit();
    EXPECT_FALSE(app.fMutex);
    EXPECT_TRUE(app.fQuitting);
    EXPECT_FALSE(NamedMutex::isHeldElsewhere(kMutex).value());
    NamedMutex next(kMutex);  // another program takes it; a second DoQuit must not disturb it
    ASSERT_TRUE(next.tryLock().ok());
    EXPECT_TRUE(app._FileQuit_Action());
    EXPECT_TRUE(next.isLocked());
    // fQuitting does not cut the second quit short: the exit code is passed on and the uploads are
    // cleaned both times. Only the release of the mutex happens once.
    EXPECT_EQ(recorder.quits, (std::vector<int>{0, 0}));
    EXPECT_EQ(recorder.uploadsCleaned, 2);
}

// A test paused for a resume that never comes.
class PausedTest : public Task {
public:
    std::atomic<bool> stopped{false};

protected:
    // `stopped` becomes true only if the pause ends by a stop. Any other end leaves it false and
    // fails the test below.
    void run() override { stopped = pause({Resume::Placement()}) == PauseEnd::Stopped; }
};

TEST(QorvelApp, DoQuitReleasesAndJoinsTheUnfinishedTestsAndStillQuits)
{
    Recorder recorder;
    Globals globals({});
    App app(globals, recorder.environment());
    // The two tests reach DoQuit by different routes: one was handed over through abandonWorker,
    // the other is still held in the globals. Both must be released.
    auto cancelled = std::make_shared<PausedTest>();
    auto running = std::make_shared<PausedTest>();
    cancelled->Run();
    running->Run();
    app.abandonWorker(cancelled);
    globals.gammut = running;
    app.DoQuit();
    for (const auto& test : {cancelled, running}) {
        // Checked right after DoQuit with no waiting, so asking the tests to stop is not enough:
        // they must have ended before it returns.
        EXPECT_FALSE(test->isRunning());
        EXPECT_TRUE(test->stopped.load());
    }
    EXPECT_TRUE(app.stopThread.load());
    EXPECT_EQ(recorder.quits, std::vector<int>{0});
}

TEST(QorvelApp, MenuHandlersAreBoundByItemName)
{
    Recorder recorder;
    Globals globals({});
    App app(globals, recorder.environment());
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("File"));
    for (const char* name : {"FilePageSetup", "FileQuit", "MenuItemAbout"})
        file->addAction(QLatin1String(name))->setObjectName(QLatin1String(name));
    int pageSetups = 0, abouts = 0;
    // Page setup and About go to the callbacks given here, while FileQuit leads to the App's own
    // quit and so shows up as an exit code in the recorder.
    app.bindMenuHandlers(
        &bar, [&] { ++pageSetups; }, [&] { ++abouts; });
    bar.findChild<QAction*>(QStringLiteral("FilePageSetup"))->trigger();
    bar.findChild<QAction*>(QStringLiteral("MenuItemAbout"))->trigger();
    bar.findChild<QAction*>(QStringLiteral("FileQuit"))->trigger();
    EXPECT_EQ(pageSetups, 1);
    EXPECT_EQ(abouts, 1);
    EXPECT_EQ(recorder.quits, std::vector<int>{0});
}

TEST(QorvelApp, FoldersFollowTheProgramsPlaceInSupport)
{
    Recorder recorder;
    AnalysisEnvironment env = recorder.environment();
    env.programFolder = QStringLiteral("/opt/Zentyr/Support");
    Globals globals({});
    App app(globals, env);
    app.nameFolders();
    EXPECT_EQ(app.fMyFolder, "/opt/Zentyr/Support");
    EXPECT_EQ(app.fAppFolder, "/opt/Zentyr");
    EXPECT_EQ(app.fSupportFolder, "/opt/Zentyr/Support");
    EXPECT_EQ(app.fHelpFolder, "/opt/Zentyr/Support/Help Files");
    EXPECT_EQ(app.fMySupport, "/opt/Zentyr/Support");
    EXPECT_EQ(app.fMyHelp, "/opt/Zentyr/Support/Help Files");
}

// Counts the paints of a stand-in report window.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    bool event(QEvent* event) override
    {
        // Counted before the event is passed on, and still handled by QWidget as usual.
        if (event->type() == QEvent::Paint)
            ++paints;
        return QWidget::event(event);
    }
};

TEST(QorvelRefreshTimer, RedrawsTheReportWindowOnceAfterAQuarterSecond)
{
    PaintCounter window;
    window.resize(100, 100);
    window.show();
    // Lets the window's first paint happen now, so that it is part of `before` and not mistaken
    // for the timer's redraw.
    QCoreApplication::processEvents();
    const int before = window.paints;
    QElapsedTimer clock;
    clock.start();
    // -1 means the timer has not fired yet; the callback replaces it with the elapsed time.
    qint64 firedAt = -1;
    RefreshTimer timer([&]() -> QWidget* {
        firedAt = clock.elapsed();
        return &window;
    });
    QTest::qWait(150);
    EXPECT_EQ(firedAt, -1);
    // Waits in steps of 10 ms, for at most about 5 seconds, so a slow machine has time and a timer
    // that never fires still ends the test.
    for (int waited = 0; firedAt == -1 && waited < 5000; waited += 10)
        QTest::qWait(10);
    EXPECT_GE(firedAt, RefreshTimer::kPeriodMs);
    EXPECT_EQ(window.paints, before + 1);
    // Longer than a further quarter second, so a timer that repeated would paint again and fail
    // the last check.
    QTest::qWait(400);
    EXPECT_EQ(window.paints, before + 1);
}

}  // namespace
}  // namespace zentyr::qorvel
