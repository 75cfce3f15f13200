// The utility's start-up and quit on injected services.
#include "common/base/AppFolders.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/process/NamedMutex.h"
#include "platform/system/SystemClock.h"
#include "tests/support/TestFiles.h"
#include "tests/zentyrtray/app/ProgramFixture.h"
#include "zentyrtray/tasks/AmbientLightTimer.h"
#include "zentyrtray/tasks/CertificationTimer.h"
#include "zentyrtray/tasks/CommandTimer.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"
#include "zentyrtray/tasks/RecalReminderTimer.h"

#include <QDomDocument>

#include <sys/stat.h>

namespace zentyr::test {
namespace {

// Starts the utility on fake plugins, dialogs, keys and launchers and checks the traces that a
// start-up or a quit leaves: state and timers, log text, files, dialogs, launched programs and
// quit codes. A plain test prepares displays and records, calls open() and reads the results.
// Tests that need a hook before the start-up call make() and Event_Open themselves, and those that
// need other services build app and program by hand. program refers to *app, so a test that
// rebuilds the pair resets program first.
class StartupTest : public ProgramFixture {};

TEST_F(StartupTest, OpenRunsEveryStepAndLeavesTheTimersAsTheTableSays)
{
    const auto left = displays.add("Left", QRect(0, 0, 1920, 1080));
    displays.add("Right", QRect(1920, 0, 1920, 1080));
    writeRecords(plugins, facts, {{left, 1, "Left"}});
    // Zeroed after writeRecords, which goes through the same fake plugins, so the count of 1
    // checked below belongs to the start-up alone.
    plugins.trackersMade = 0;
    open();
    const tray::UtilityState& state = app->state();
    EXPECT_TRUE(state.fMutexEntered);
    EXPECT_TRUE(process::NamedMutex::isHeldElsewhere("ZentyrAUtility").value()) << "the single-instance mutex";
    EXPECT_FALSE(state.fIsOpening);
    EXPECT_EQ(quitOnLastWindowClosed, false);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(dialogs.problems().isEmpty())
        << dialogs.problems().join('\n').toStdString()
        << (dialogs.shown().empty() ? "" : dialogs.shown()[0].message.toStdString());

    const QString log = logText();
    EXPECT_TRUE(log.contains("------- Starting session, ")) << log.toStdString();
    EXPECT_TRUE(log.contains(" - Application Launch"));
    EXPECT_TRUE(log.contains("<<<< Finished application Open"));
    // indexOf gives -1 for a missing text, which would satisfy this comparison on its own; the
    // contains checks above report that case.
    EXPECT_LT(log.indexOf("Application Launch"), log.indexOf("<<<< Finished application Open"));

    // The preferences file with its defaults, read back with a real XML parser.
    QFile prefs(QDir(tray::FlagsAndLog::preferencesFolder()).filePath("Preferences.xml"));
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&prefs));
    EXPECT_TRUE(document.toString().contains("NotificationsOnStartup"));

    ASSERT_TRUE(state.fMonitorMonitors && state.fTimerRecalReminder && state.fTimerAmbientLight &&
                state.fTimerLUTLoad && state.fTimerCommand && state.fTimerCertification);
    // The fixture's clock is driven by hand and has not moved since open(), so remaining() is the
    // whole delay each timer was armed with and can be compared exactly.
    EXPECT_EQ(state.fMonitorMonitors->remaining(), 20000);
    EXPECT_EQ(state.fTimerRecalReminder->remaining(), 40000);
    EXPECT_FALSE(state.fTimerCertification->isArmed()) << "never armed with ZentyrCal";
    EXPECT_EQ(state.fTimerAmbientLight->remaining(), 60000);
    ASSERT_NE(program->fWhatsNewTimer(), nullptr);
    EXPECT_EQ(program->fWhatsNewTimer()->remaining(), 15000);
    EXPECT_FALSE(state.fTimerLUTLoad->isArmed());
    EXPECT_FALSE(state.fTimerCommand->isArmed());

    EXPECT_EQ(plugins.trackersMade, 1);
    EXPECT_EQ(app->globals().gMainApp, QDir(folder).filePath("zentyrcal"));
    EXPECT_EQ(itemsMade, 1);
    EXPECT_EQ(state.fMenuIconCode, 0);
    ASSERT_FALSE(item.toolTips.isEmpty());
    EXPECT_EQ(item.toolTips.back(), "ZentyrTray");
    // Right has no record, so only Left counts as selected and is loaded, although both displays
    // are connected.
    EXPECT_EQ(plugins.loaded, QVector<display::DisplayId>{left}) << "the first load reloads the selected display";

    ASSERT_EQ(argumentLauncher.launches.size(), 1u);
    EXPECT_EQ(argumentLauncher.launches[0].program, QDir(folder).filePath("zentyrengage"));
    EXPECT_EQ(argumentLauncher.launches[0].arguments, QStringList{"productLine=ZentyrC"});
}

// What writers killed before their rename left beside the preferences, among the user's
// profiles and among the profile drafts (a rename killed halfway) is gone; a copy or a draft
// written a moment ago may be a live writer's and stays, and a user's own file of a like name is
// never taken for one.
TEST_F(StartupTest, KilledWritersCopiesAreGone)
{
    const QString profiles = colordevice::profileFolders().user;
    const QDir drafts(base::dataFolder("ProfileDrafts"));
    ASSERT_TRUE(QDir().mkpath(profiles) && QDir().mkpath(tray::FlagsAndLog::preferencesFolder()) &&
                QDir().mkpath(drafts.path()));
    // mkpath leaves the mode to the umask; this makes the folder its owner's alone whatever umask
    // the run has.
    ASSERT_EQ(::chmod(QFile::encodeName(drafts.path()).constData(), 0700), 0);
    const QStringList stale{QDir(tray::FlagsAndLog::preferencesFolder()).filePath("Preferences.xml.zentyr-writing-Ab12Cd"),
                            QDir(profiles).filePath("Duplicate.icc.zentyr-writing-Zz9Yy8"),
                            drafts.filePath("3f9a0c17d2e4b865.partial"),
                            drafts.filePath("3f9a0c17d2e4b865.partial.zentyr-writing-Kk7Ll6")};
    const QStringList fresh{QDir(profiles).filePath("Exported.icc.zentyr-writing-Fresh1"),
                            drafts.filePath("77aa01.partial")};
    // A whole profile the user kept beside their own, as old as the copies; a file of theirs.
    const QStringList users{QDir(profiles).filePath("MyPanel.icc.backup"), drafts.filePath("notes.partial")};
    // The user's files are made as old as the leftovers, so only their names can save them:
    // "notes" is not a run of hex digits like the draft names, and "MyPanel.icc.backup" has no
    // writing suffix.
    for (const QString& file : stale + users)
        ASSERT_TRUE(plantStaleCopy(file)) << file.toStdString();
    for (const QString& file : fresh) {
        QFile live(file);
        ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    }
    open();
    for (const QString& file : stale)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    for (const QString& file : fresh + users)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

// A drafts folder that is a link is no folder of ours to clear: what it leads to stays.
TEST_F(StartupTest, ADraftsFolderThatIsALinkIsLeftAlone)
{
    const QString elsewhere = QDir(root.path()).filePath("elsewhere");
    // cleanPath drops a trailing slash. With one, absolutePath() would name the drafts folder
    // itself, mkpath would create it as a real folder and the link could not be made.
    const QString drafts = QDir::cleanPath(base::dataFolder("ProfileDrafts"));
    ASSERT_TRUE(QDir().mkpath(elsewhere) && QDir().mkpath(QFileInfo(drafts).absolutePath()));
    ASSERT_TRUE(QFile::link(elsewhere, drafts));
    // The same name is deleted from a real drafts folder in the test above, so here only the link
    // can be what spares it.
    const QString draftLike = QDir(elsewhere).filePath("3f9a0c17d2e4b865.partial");
    ASSERT_TRUE(plantStaleCopy(draftLike));
    open();
    EXPECT_TRUE(QFileInfo::exists(draftLike));
}

TEST_F(StartupTest, TheFirstDisplayCheckLogsOneAppearedLinePerDisplayAndNoHeader)
{
    const auto left = displays.add("Left", QRect(0, 0, 1920, 1080));
    const auto right = displays.add("Right", QRect(1920, 0, 2560, 1440));
    writeRecords(plugins, facts, {{left, 1, "Left"}, {right, 1, "Right"}});
    open();
    // The first two numbers are the top and then the left edge: Right sits at x 1920, y 0 and
    // prints as 0, 1920, followed by its width and height. DI counts from 0.
    const QStringList expected{"Monitor Appeared-- Left-1 ( 0, 0, 1920, 1080) 24 DI:0",
                               "Monitor Appeared-- Right-2 ( 0, 1920, 2560, 1440) 24 DI:1"};
    QStringList monitorLines;
    for (const QString& line : statusEntries(*app))
        if (line.startsWith("Monitor "))
            monitorLines << line;
    // Comparing the whole list also fixes the order and fails on any further status entry that
    // starts with "Monitor ".
    EXPECT_EQ(monitorLines, expected);
    // The same lines reach the log file, and the change header is left to later checks.
    const QString log = logText();
    for (const QString& line : expected)
        EXPECT_EQ(log.count(line), 1) << line.toStdString() << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains("Monitor Configuration Changed")) << log.toStdString();
}

// Stands in front of both libraries' RBA_SetObject: what the host had made when they got it.
class ProbedPlugins : public FakeTrayPlugins {
public:
    using FakeTrayPlugins::FakeTrayPlugins;
    std::vector<int> trackersAtHandOver;
    void setCallbackObject(ZPObject* callback) override
    {
        // A null callback is an unbinding and not a hand-over; counting it would add a second
        // element to the list that is compared with {0}.
        if (callback)
            trackersAtHandOver.push_back(trackersMade);
    }
};

TEST_F(StartupTest, BothLibrariesGetTheCallbackObjectBeforeAnyObjectOfTheirs)
{
    displays.add("Left", QRect(0, 0, 800, 600));
    ProbedPlugins probed(displays);
    plugin::PluginHost host;
    make();
    program.reset();
    auto s = services(&probed);
    s.displays = &displays;
    s.displayFacts = &facts;
    s.launcher = &argumentLauncher;
    s.applicationFolder = folder;
    // The assignment destroys the app that make() built, which is why the program referring to it
    // was reset above.
    app = std::make_unique<tray::UtilityApp>(std::move(s));
    tray::ProgramParts parts;
    parts.host = &host;
    parts.windows = &windows;
    parts.makeStatusItem = [this] { return std::make_unique<RecordingMenuItem>(item); };
    program = std::make_unique<tray::UtilityProgram>(*app, std::move(parts));
    program->Event_Open();
    EXPECT_EQ(probed.trackersAtHandOver, std::vector<int>{0});
    EXPECT_EQ(probed.trackersMade, 1);
    ASSERT_TRUE(app->fRBA);
    // probed and host are locals that end with this body, before the fixture's own members do, so
    // whatever points to them has to go now.
    program.reset();
    app.reset();
}

TEST_F(StartupTest, ASecondCopySaysSoAndQuitsWithoutTouchingAnything)
{
    Holder holder("ZentyrAUtility");
    // Waits until the mutex is really taken; opening earlier could let this copy win it.
    ASSERT_EQ(holder.answer(), "held");
    open();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message,
              "There is already a copy of ZentyrTray running on your system.  Please do "
              "not launch a second copy.");
    EXPECT_EQ(quits, std::vector<int>{0});
    EXPECT_TRUE(logText().isEmpty());
    EXPECT_EQ(app->state().fMonitorMonitors, nullptr);
    EXPECT_EQ(app->state().fTimerCommand, nullptr);
    EXPECT_TRUE(argumentLauncher.launches.empty());
    // The destructor writes the session's ending line after a normal run, so the log is read once
    // more when it has finished.
    program.reset();
    EXPECT_TRUE(logText().isEmpty()) << "no ending line either";
}

TEST_F(StartupTest, StartUpVariants)
{
    struct Case {
        const char* name;
        QStringList flags;
        bool control;
        bool noDisplays;
    };
    const Case cases[] = {
        {"control held", {"log"}, true, false},
        {"debug", {"log", "debug"}, false, false},
        {"no log flag", {}, false, false},
        {"no display", {"log"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program.reset();
        app.reset();
        // Both files go so that nothing written for one case reaches the next: the log of "debug"
        // would otherwise still be there when "no log flag" expects an empty one.
        QFile::remove(QDir(tray::FlagsAndLog::preferencesFolder()).filePath("ZentyrTray.log"));
        QFile::remove(QDir(tray::FlagsAndLog::preferencesFolder()).filePath("ZentyrTray.config"));
        displays.list.clear();
        if (!c.noDisplays)
            displays.add("Left", QRect(0, 0, 800, 600));
        keys.control = c.control;
        system.spoken.clear();
        plugins.trackersMade = 0;
        open(c.flags);
        EXPECT_TRUE(app->state().fMutexEntered);
        EXPECT_EQ(plugins.trackersMade, c.noDisplays ? 0 : 1);
        EXPECT_EQ(argumentLauncher.launches.empty(), false) << "the rest runs";
        // The launcher outlives each app, so a launch left in the list would let the next case
        // pass without one of its own.
        argumentLauncher.launches.clear();
        if (QString(c.name) == "debug")
            EXPECT_TRUE(system.spoken.contains("Zentyr"));
        else
            EXPECT_FALSE(system.spoken.contains("Zentyr"));
        program.reset();
        // Read after the program is gone, so its ending line counts too: with no flags the log
        // must be empty to the last, and with "log" it must not be.
        EXPECT_EQ(logText().isEmpty(), c.flags.isEmpty());
    }
}

TEST_F(StartupTest, AnExceptionInAStepIsReportedAsModuleOneCodeZeroAndQuits)
{
    displays.add("Left", QRect(0, 0, 800, 600));
    // make() builds the program without starting it, which leaves room to install the throwing
    // hook and write the record. Without a selected display nothing would be loaded and the hook
    // would not run.
    make();
    plugins.onLoad = [](display::DisplayId) -> int32_t { throw std::runtime_error("broken"); };
    writeRecords(plugins, facts, {{displays.list[0].id, 1, {}}});
    program->Event_Open();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_TRUE(dialogs.shown().back().message.contains("[001:000]")) << dialogs.shown().back().message.toStdString();
    EXPECT_EQ(quits, std::vector<int>{0});
    EXPECT_TRUE(argumentLauncher.launches.empty()) << "the steps after the failing one do not run";
}

TEST_F(StartupTest, NoNotifierBesideTheTrayLaunchesNothing)
{
    QFile::remove(QDir(folder).filePath("zentyrengage"));
    open();
    EXPECT_TRUE(argumentLauncher.launches.empty());
}

TEST_F(StartupTest, QuitLeavesTheMutexAndTheCloseAndDestructorWriteTheirLines)
{
    open();
    // Queued before the command, because the quit's dialog takes its answer from this queue while
    // the command is still running.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    app->DoHandleZentyrAMenu(2372, "Quit");
    EXPECT_EQ(quits, std::vector<int>{0});
    // The mutex is already free after the command alone, before Event_Close and the destructor
    // have run.
    EXPECT_FALSE(process::NamedMutex::isHeldElsewhere("ZentyrAUtility").value()) << "a new copy can start at once";
    EXPECT_FALSE(tray::UtilityProgram::Event_CancelClose());
    program->Event_Close();
    EXPECT_EQ(app->globals().gPrefs, nullptr);
    EXPECT_TRUE(logText().contains(" - Application Exit"));
    program.reset();
    const QString log = logText();
    const qsizetype ending = log.indexOf("------- Ending session normally, ");
    ASSERT_GE(ending, 0);
    const qsizetype lineStart = log.lastIndexOf('\n', ending);
    // lineStart is the newline that ends the line before, and the character in front of it must be
    // a newline too. In "x\n\n-------" the dashes start at 3, lineStart is 2 and mid(1, 2) gives
    // both newlines.
    EXPECT_EQ(log.mid(lineStart - 1, 2), "\n\n") << "one blank line before";
    EXPECT_TRUE(log.endsWith(" -------\n\n")) << log.right(60).toStdString();
    // Any command after the quit does nothing.
    const size_t shown = dialogs.shown().size();
    make();
    // Set by hand on a freshly made app, so the flag alone has to stop the command from showing
    // its dialog.
    app->state().fQuitting = true;
    app->DoHandleZentyrAMenu(2360, "Explain Status...");
    EXPECT_EQ(dialogs.shown().size(), shown);
}

TEST_F(StartupTest, AllowEventsForWaitsOnTheClockWithoutRunningEvents)
{
    make();
    auto wall = std::make_shared<system::SystemClock>();
    program.reset();
    app.reset();
    auto s = services(&plugins);
    s.clock = wall;
    app = std::make_unique<tray::UtilityApp>(std::move(s));
    tray::ProgramParts parts;
    parts.windows = &windows;
    parts.makeStatusItem = [this] { return std::make_unique<RecordingMenuItem>(item); };
    program = std::make_unique<tray::UtilityProgram>(*app, std::move(parts));
    bool fired = false;
    // Due after 10 ms, well inside the wait below, so a wait that ran the event loop would have
    // fired it.
    wall->schedule(std::chrono::milliseconds(10), [&fired] { fired = true; });
    const auto before = wall->now();
    program->AllowEventsFor(5);
    // A tick is a sixtieth of a second: 5 / 60 s is 83333 microseconds, rounded down so that an
    // exact wait passes.
    EXPECT_GE(wall->now() - before, std::chrono::microseconds(83333));
    EXPECT_FALSE(fired) << "no event ran during the wait";
    const QDeadlineTimer deadline(2000);
    while (!fired && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(fired) << "it runs afterwards";
    // On a clock driven by hand the wait ends after the same real time instead of never.
    program.reset();
    app.reset();
    make();
    // The fixture's clock stands still during the wait, so the time is taken from steady_clock.
    const auto realStart = std::chrono::steady_clock::now();
    program->AllowEventsFor(5);
    EXPECT_GE(std::chrono::steady_clock::now() - realStart, std::chrono::milliseconds(83));
    program.reset();
    app.reset();
    auto wallServices = services(&plugins);
    wallServices.clock = wall;
    app = std::make_unique<tray::UtilityApp>(std::move(wallServices));
    tray::ProgramParts wallParts;
    wallParts.windows = &windows;
    wallParts.makeStatusItem = [this] { return std::make_unique<RecordingMenuItem>(item); };
    program = std::make_unique<tray::UtilityProgram>(*app, std::move(wallParts));
    // Zero and negative counts must return at once; the 5 ms limit is shorter than a single tick
    // of about 16.7 ms, so even one tick of waiting fails.
    for (int ticks : {0, -1}) {
        const auto start = wall->now();
        program->AllowEventsFor(ticks);
        EXPECT_LT(wall->now() - start, std::chrono::milliseconds(5));
    }
}

}  // namespace
}  // namespace zentyr::test
