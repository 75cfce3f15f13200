// The hand-off to the analysis program over the real libraries on the simulated displays: the
// file it leaves, the colorimeter it frees, and the watch of the program's mutex on the
// application object's clock, with a helper process standing in for the program.
#include "zentyrcal/app/QorvelTimer.h"
#include "common/base/QorvelStartup.h"
#include "common/base/WholeFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "zentyrcal/app/DisplayAnalysisHandOff.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;
using namespace std::chrono_literals;

namespace {

// Stands for the detached launcher: notes what it was asked and, when told to, starts a helper
// that takes the analysis program's mutex until the test lets it go.
class FakeAnalysisLauncher : public process::ProgramLauncher {
public:
    // Ends a helper that is still running before m_program is destroyed, so a test that stops
    // early leaves no process holding the mutex.
    ~FakeAnalysisLauncher() override { quitProgram(); }
    base::Result<qint64> launch(const QString& program, const QStringList& arguments, const QString&) override
    {
        // Noted before the failure check, so a launch that is told to fail still counts as asked
        // for.
        launched << program;
        launchedArguments << arguments;
        if (fail)
            return base::Result<qint64>::failure(5, "the program did not start");
        if (takesMutex) {
            m_program.start(binPath("zentyr_process_helper"), {"hold", app::kQorvelMutexName});
            // Blocks until the helper reports on its output, so the mutex is already taken when
            // launch returns and the first tick cannot race the helper's start. If nothing comes
            // within 60 s, the line read is empty and held stays false.
            m_program.waitForReadyRead(60000);
            held = QString::fromUtf8(m_program.readLine()).trimmed() == "held";
        }
        // The same number comes back whether or not a helper started or got the mutex, so tests
        // that depend on the mutex assert held first.
        return qint64{4242};
    }
    void quitProgram()
    {
        // Makes a second call harmless: a test may call this itself, and the destructor calls it
        // again.
        if (m_program.state() == QProcess::NotRunning)
            return;
        // Closing the write channel gives the helper end of input. The wait that follows lets it
        // exit, so the next tick finds the mutex free.
        m_program.closeWriteChannel();
        m_program.waitForFinished(60000);
    }

    QStringList launched;
    QList<QStringList> launchedArguments;
    bool fail = false;
    bool takesMutex = true;
    bool held = false;

private:
    QProcess m_program;
};

class QorvelTimerTest : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        globals = startGlobals();
        ASSERT_TRUE(globals->gGamma);
        ASSERT_TRUE(QDir(applicationDir.path()).mkdir("Support"));
        program = applicationDir.filePath("Support/zentyrcalqorvel");
        // An empty file is enough: the fake launcher only notes the path, and the hand-off needs a
        // file, not a folder, to be there.
        ASSERT_TRUE(QFile(program).open(QIODevice::WriteOnly));
        // The position supplies the first two fields of the startup file, hence "40,62" in the
        // expected lines; the size does not appear there.
        mainWindow.instance().setGeometry(40, 62, 800, 600);
        mainWindow.instance().show();
        app::AppEnvironment env{*globals, dialogs, rig.clock()};
        env.mainWindow = &mainWindow;
        env.applicationDir = applicationDir.path();
        env.activate = [this] { ++activations; };
        app = std::make_unique<app::App>(env);
        // With this flag set the hand-off may hide the main window; the test that clears it
        // expects the window to stay visible.
        app->AppDialogExists = true;
        setRecord("DisplayName", "Display 1");
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        GlobalsFixture::TearDown();
    }
    void setRecord(const char* key, const QString& value)
    {
        globals->displayInfo()->SetValue(globals->gammaObject(), key, value);
    }
    // A new hand-off, started as the shortcuts popup starts it, watched through a guard.
    QPointer<app::Qorvel_Timer> go()
    {
        // No test deletes the timer. It ends itself, and the guard turning null is how tests see
        // that the watch is over.
        QPointer<app::Qorvel_Timer> timer = new app::Qorvel_Timer(*app, &launcher);
        timer->GoDisplayAnalysis();
        // A hand-off that stops at once, as on a missing program, only posts its deletion;
        // delivering it here makes the guard null by the time go returns.
        deferredDeletes();
        return timer;
    }
    void tick(std::chrono::milliseconds by)
    {
        // The clock moves first, so that a timer finishing in one of the ticks this sets off is
        // deleted before the caller looks at its guard.
        rig.clock().advance(by);
        deferredDeletes();
    }
    static void deferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QString startupFile() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/ZentyrCal/" +
            base::kQorvelStartupFileName;
    }
    QByteArray startupBytes() const
    {
        QFile file(startupFile());
        // The substitute text sets a missing file apart from an empty one when a comparison fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
    }
    bool windowVisible() { return mainWindow.window && mainWindow.window->isVisible(); }

    // Declared before app, which is built over a reference to it, so that it is destroyed after
    // app.
    std::unique_ptr<app::Globals> globals;
    std::unique_ptr<app::App> app;
    FakeMainWindow mainWindow;
    FakeAnalysisLauncher launcher;
    QTemporaryDir applicationDir;
    QString program;
    int activations = 0;
};

TEST(QorvelNames, TheBundleAndItsExecutable)
{
    EXPECT_EQ(app::qorvelBundleName("ZentyrCal"), "ZentyrCalQorvel.app");
    // Only the word "Debug" is cut out, so the space before it stays: "ZentyrCal Debug" becomes
    // "ZentyrCal " and then gains "Qorvel.app".
    EXPECT_EQ(app::qorvelBundleName("ZentyrCal Debug"), "ZentyrCal Qorvel.app");
    EXPECT_EQ(app::qorvelBundleName("DebugZentyrCalDebug"), "ZentyrCalDebugQorvel.app") << "only the first";
    EXPECT_EQ(app::qorvelExecutableName("ZentyrCalQorvel.app"), "zentyrcalqorvel");
}

TEST_F(QorvelTimerTest, TheFileTheAnalysisProgramReads)
{
    launcher.takesMutex = false;
    const struct {
        const char* name;
        QRect frame;
        QString displayName;
        std::optional<QString> sensorMode;
        QByteArray expected;
    } rows[] = {
        {"the example", {40, 62, 800, 600}, "Display 1", std::nullopt, "40,62,Display 1,2"},
        {"left of the main display", {-1680, 120, 800, 600}, "Display 2", std::nullopt, "-1680,120,Display 2,2"},
        {"no display name", {40, 62, 800, 600}, "", std::nullopt, "40,62,,2"},
        {"the record's sensor mode", {40, 62, 800, 600}, "Display 1", "5", "40,62,Display 1,5"},  // keeps it
    };
    ASSERT_TRUE(base::replaceFileWhole(startupFile(), "a leftover line that is longer\n") == std::nullopt);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mainWindow.instance().setGeometry(row.frame);
        setRecord("DisplayName", row.displayName);
        // The rows share one record and nothing resets this value, so the row that sets it has to
        // come last; placed earlier, its 5 would replace the 2 expected of the rows after it.
        if (row.sensorMode)
            setRecord("SensorMode", *row.sensorMode);
        go();
        EXPECT_EQ(startupBytes(), row.expected);
        // Nobody holds the mutex, so the first look at 15 s ends this row's watch before the next
        // hand-off starts.
        tick(15s);
    }
    EXPECT_EQ(launcher.launched, QStringList(4, program));
    EXPECT_EQ(launcher.launchedArguments, QList<QStringList>(4)) << "nothing on the command line";
}

TEST_F(QorvelTimerTest, TheColorimeterIsFreedForTheOtherProgram)
{
    launcher.takesMutex = false;
    const QString sensorClass = className(globals->gSensor);
    // Holding this reference keeps the old object alive, so the new one cannot be given the same
    // address and the comparison below means something.
    const plugin::ObjectRef before = globals->gSensor;
    go();
    ASSERT_TRUE(globals->gSensor);
    EXPECT_NE(globals->gSensor.get(), before.get()) << "a new sensor object";
    EXPECT_EQ(className(globals->gSensor), sensorClass) << "of the same type";
    tick(15s);
}

TEST_F(QorvelTimerTest, HiddenWhileTheProgramRunsShownWithinATickOfItsExit)
{
    QPointer<app::Qorvel_Timer> timer = go();
    ASSERT_TRUE(launcher.held);
    ASSERT_TRUE(timer);
    // One millisecond short of the first look at the mutex; the next tick completes the 15 s.
    tick(14999ms);
    EXPECT_TRUE(windowVisible());
    tick(1ms);
    EXPECT_FALSE(windowVisible()) << "hidden at the first tick";
    tick(3s);
    EXPECT_FALSE(windowVisible());
    EXPECT_EQ(activations, 0);

    launcher.quitProgram();
    // The clock stood at 18 s with the window hidden; the freed mutex has to be noticed by 19 s.
    tick(1s);
    EXPECT_TRUE(windowVisible());
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(timer) << "the object went after its last tick";
    // A watch that had outlived its end would bring the program forward again and raise the count
    // to 2.
    tick(5s);
    EXPECT_EQ(activations, 1);
}

TEST_F(QorvelTimerTest, BeforeStartUpOpenedTheMainWindowItIsLeftAlone)
{
    app->AppDialogExists = false;
    go();
    ASSERT_TRUE(launcher.held);
    // Goes past the first look at 15 s with the mutex held, the moment at which the window would
    // otherwise be hidden.
    tick(16s);
    EXPECT_TRUE(windowVisible());
    launcher.quitProgram();
    tick(1s);
    EXPECT_EQ(activations, 1) << "the program still comes to the front";
}

TEST_F(QorvelTimerTest, AProgramStillStartingAtFifteenSecondsEndsTheWatch)
{
    launcher.takesMutex = false;
    QPointer<app::Qorvel_Timer> timer = go();
    // The first look finds the mutex free, which counts as the program having ended: the program
    // is activated once and the timer deletes itself.
    tick(15s);
    EXPECT_TRUE(windowVisible());
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(timer);

    // Taken late, the mutex is watched by nobody.
    launcher.takesMutex = true;
    // Calls the launcher directly, without a hand-off, so the mutex is held while no timer exists.
    // The launcher's destructor ends this helper.
    ASSERT_TRUE(launcher.launch(program, {}, {}).ok());
    ASSERT_TRUE(launcher.held);
    tick(20s);
    EXPECT_TRUE(windowVisible());
    EXPECT_EQ(activations, 1);
}

TEST_F(QorvelTimerTest, AMissingProgramGivesTheMessageAndChangesNothing)
{
    ASSERT_TRUE(QFile::remove(program));
    const plugin::ObjectRef sensor = globals->gSensor;
    // Queued before go because the message is shown, and needs its answer, inside that call.
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    QPointer<app::Qorvel_Timer> timer = go();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(dialogs.shown()[0].message,
              "Advanced Analysis could not be performed at this time (missing Qorvel components).");
    EXPECT_EQ(dialogs.shown()[0].placement, 6);
    // The program is looked for before anything else is done: the sensor object is the same, no
    // startup file exists and nothing was launched.
    EXPECT_EQ(globals->gSensor.get(), sensor.get());
    EXPECT_FALSE(QFile::exists(startupFile()));
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_FALSE(timer);
    tick(20s);
    EXPECT_TRUE(windowVisible());
    EXPECT_EQ(activations, 0);

    // A folder of that name is no program either.
    ASSERT_TRUE(QDir().mkpath(program));
    dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
    go();
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(launcher.launched.isEmpty());
}

TEST_F(QorvelTimerTest, AFailingStepShowsTheErrorAndKeepsWhatWasDone)
{
    // The last two columns show the order of the steps: the sensor type is read, the file written,
    // the sensor replaced, the program launched. A failure stops the later steps and undoes none
    // of the earlier ones, so a failed launch leaves both the file and the new sensor.
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* step;
        bool fileWritten;
        bool sensorReplaced;
    } rows[] = {
        {"no sensor object", [this] { globals->CloseSensor(); }, "sensor type", false, false},
        {"the file cannot be written", [] {}, "write qorvel_startup", false, false},
        {"the launch fails", [this] { launcher.fail = true; }, "launch", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(startupFile());
        // The first row closes the sensor, so each row opens one again before arranging its own
        // failure.
        ASSERT_TRUE(globals->OpenSensor(1).ok());
        launcher.fail = false;
        row.arrange();
        const plugin::ObjectRef sensor = globals->gSensor;  // kept, so a new one cannot take its place
        std::optional<base::ScopedWriteFailure> full;
        if (std::string_view(row.step) == "write qorvel_startup")
            full.emplace(base::WriteStage::Write);
        // The list of shown dialogs grows over the rows, so each row checks for exactly one more
        // than before.
        const size_t shownBefore = dialogs.shown().size();
        dialogs.enqueue(ui::ScriptedAnswer::pressIndex(0));
        QPointer<app::Qorvel_Timer> timer = go();
        // Lifts the forced write failure once the hand-off has run, so it does not reach the rows
        // that follow.
        full.reset();
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        const ui::DialogRequest& shown = dialogs.shown().back();
        EXPECT_EQ(shown.kind, ui::DialogKind::Error);
        EXPECT_EQ(shown.message, "Sorry but an error occurred.");
        EXPECT_TRUE(shown.details.join(" ").contains(row.step)) << shown.details.join("|").toStdString();
        EXPECT_EQ(QFile::exists(startupFile()), row.fileWritten);
        // Null in the row that closed the sensor, where there is no earlier object to compare
        // with.
        if (sensor) {
            EXPECT_EQ(globals->gSensor.get() != sensor.get(), row.sensorReplaced);
        }
        EXPECT_FALSE(timer) << "no watch";
        tick(20s);
        EXPECT_TRUE(windowVisible());
        EXPECT_EQ(activations, 0);
    }
}

// The main window's shortcut keeps no hand-off: each start is a new one that ends by itself.
TEST_F(QorvelTimerTest, TheShortcutsHandOffStartsANewOneEachTime)
{
    launcher.takesMutex = false;
    app::QorvelHandOff handOff(*app, &launcher);
    handOff.GoDisplayAnalysis();
    deferredDeletes();
    EXPECT_EQ(startupBytes(), "40,62,Display 1,2");
    tick(15s);
    // The same object is used again after its first watch ended at 15 s, and the launch count of
    // two shows that it started a second hand-off.
    handOff.GoDisplayAnalysis();
    deferredDeletes();
    tick(15s);
    EXPECT_EQ(launcher.launched, QStringList(2, program));
}

}  // namespace
