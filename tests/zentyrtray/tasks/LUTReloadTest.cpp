// The LUT reload over doubles: which displays are loaded, the status-log lines with their
// reasons, the start-up dialog choice, the timer's preference and gate, a failing load, and
// the wake observer that arms it.
#include "tests/zentyrtray/tasks/TasksFixture.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"
#include "zentyrtray/tasks/SystemObservers.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Runs LoadLUTs and LUTLoadTimer over fake plugins and compares two results: plugins.loaded, which
// keeps the displays in load order, and the status log. MyLoadAllLUTs works from the tracker in
// gGammaTracker, so a test writes the records first, then makes the tracker, then loads or
// advances time. The flags fWakingFromSleep and fChangedScreenParameters in the application state
// link the observers to the timer: they are set when a reload is armed, they choose the reason
// text, and the reload clears them. WakeTest adds a sleep source driven by hand and the observer
// that listens to it.
const QString& kLoaded = kLoadedLine;
const QString& kNotLoaded = kNotLoadedLine;

// Counts the start-up dialog operation, which shows nothing.
class CountingLoads : public tray::LoadLUTs {
public:
    using LoadLUTs::LoadLUTs;
    int dialogs = 0;
    void DisplayStartupDialog(plugins::IGamma&, const QString&, int64_t) override { ++dialogs; }
};

class LUTReloadTest : public TasksFixture {
protected:
    // Displays named Studio and Office, both selected, and the tracker over them.
    void twoSelectedDisplays()
    {
        studio = displays.add("Panel A", {0, 0, 2560, 1440});
        office = displays.add("Panel B", {2560, 0, 1920, 1080});
        writeRecords({{studio, 1, "Studio"}, {office, 1, "Office"}});
        app->globals().gGammaTracker = plugins.newTracker();
    }
    // The log of a full reload: an empty entry, a reason line and a result line for each display
    // in the order they were added, and a closing empty entry.
    QStringList reloadLines(const QString& reason)
    {
        return {"", reason + " Studio from profile", kLoaded, reason + " Office from profile", kLoaded, ""};
    }

    CountingLoads loads{*app};
    display::DisplayId studio = 0, office = 0;
};

TEST_F(LUTReloadTest, AStartupReloadLoadsEachSelectedDisplayAndLogsIt)
{
    studio = displays.add("Panel A", {0, 0, 2560, 1440});
    writeRecords({{studio, 1, "Studio"}});
    app->globals().gGammaTracker = plugins.newTracker();
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(plugins.loaded, QVector<display::DisplayId>{studio});
    EXPECT_EQ(statusLines(), QStringList({"", "ZentyrTray startup: Studio from profile", kLoaded, ""}));
    for (const QString& entry : app->state().fStatusLog.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(entry.contains(" - ")) << "each entry has the date and time prefix";
    // The framing entries are not bare line breaks: they carry the date and time prefix with no
    // text after it.
    EXPECT_TRUE(app->state().fStatusLog.split('\n', Qt::SkipEmptyParts).first().endsWith(" - "));
}

TEST_F(LUTReloadTest, OnlyDisplaysWithARecordThatAreSelectedAreLoaded)
{
    displays.add("Panel A", {0, 0, 1920, 1080});
    const display::DisplayId unselected = displays.add("Panel B", {1920, 0, 1920, 1080});
    const display::DisplayId third = displays.add("Panel C", {3840, 0, 1920, 1080});
    // Panel A gets no record and Panel B one with use 0, so Panel C alone meets both conditions.
    writeRecords({{unselected, 0, "Unselected"}, {third, 1, "Third"}});
    app->globals().gGammaTracker = plugins.newTracker();
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(plugins.loaded, QVector<display::DisplayId>{third});
    EXPECT_EQ(statusLines(), QStringList({"", "ZentyrTray startup: Third from profile", kLoaded, ""}));
}

// The two empty entries frame the lines of the displays loaded: with none to load there is
// nothing to frame (the log and Explain Status showed two empty lines after the start).
TEST_F(LUTReloadTest, NoDisplayToLoadLogsNoEmptyEntries)
{
    const struct {
        const char* name;
        int selected;  // -1: no record at all
    } rows[] = {{"no record", -1}, {"the record's display not selected", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The display of the first row stays in the list, so the second row runs with two: one
        // without a record and one whose record is not selected.
        const display::DisplayId id = displays.add("Panel A", {0, 0, 1920, 1080});
        if (row.selected >= 0)
            writeRecords({{id, row.selected, "Studio"}});
        app->globals().gGammaTracker = plugins.newTracker();
        app->state().fStatusLog.clear();
        loads.MyLoadAllLUTs(true);
        EXPECT_TRUE(plugins.loaded.isEmpty());
        EXPECT_EQ(app->state().fStatusLog, QString());
    }
}

TEST_F(LUTReloadTest, NoTrackerLoadsAndLogsNothing)
{
    // gGammaTracker is not set in this test; the load must then end before it writes even the
    // first framing entry.
    loads.MyLoadAllLUTs(true);
    EXPECT_TRUE(plugins.loaded.isEmpty());
    EXPECT_TRUE(app->state().fStatusLog.isEmpty());
}

TEST_F(LUTReloadTest, TheReasonComesFromTheFlagsAndTheTimerClearsThem)
{
    twoSelectedDisplays();
    // The wake flag wins when both are set. With neither set the text is the start-up one,
    // although here too it is the timer that starts the load.
    const struct {
        const char* name;
        bool waking, changed;
        QString reason;
    } rows[] = {
        {"both set", true, true, "Waking from sleep:"},
        {"display change", false, true, "Changed display configuration:"},
        {"neither", false, false, "ZentyrTray startup:"},
    };
    tray::LUTLoadTimer timer(*app, loads);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        app->state().fStatusLog.clear();
        app->state().fWakingFromSleep = row.waking;
        app->state().fChangedScreenParameters = row.changed;
        timer.Start(15000);
        advanceMs(15000);
        EXPECT_EQ(statusLines(), reloadLines(row.reason));
        EXPECT_FALSE(app->state().fWakingFromSleep);
        EXPECT_FALSE(app->state().fChangedScreenParameters);
        EXPECT_FALSE(timer.isArmed()) << "no periodic reload";
    }
}

TEST_F(LUTReloadTest, TheStartupDialogChoice)
{
    twoSelectedDisplays();
    const struct {
        const char* choice;
        int32_t result;
        int dialogs;
    } rows[] = {{"Always", 0, 2}, {"Never", 0, 0}, {"Often", 0, 0}, {"OnlyOnError", 0, 0}, {"OnlyOnError", 7, 2}};
    // Two displays are loaded in each row, so Always gives 2 dialogs, one for each load.
    // OnlyOnError gives none when the loads answer 0 and 2 when both answer 7. "Often" behaves
    // like Never.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.choice) + " " + std::to_string(row.result));
        setPreference("StartupDialogs", row.choice);
        plugins.onLoad = [&](display::DisplayId) { return row.result; };
        loads.dialogs = 0;
        loads.MyLoadAllLUTs(true);
        EXPECT_EQ(loads.dialogs, row.dialogs);
    }
}

TEST_F(LUTReloadTest, WithLoadLookUpTablesAtZeroOnlyTheFirstStartOfTheProcessArms)
{
    twoSelectedDisplays();
    setPreference("LoadLookUpTables", "0");
    tray::LUTLoadTimer timer(*app, loads);
    timer.Start(15000);
    advanceMs(15000);
    EXPECT_EQ(plugins.loaded.size(), 2);
    // The first Start armed in spite of the 0; this later one on the same timer is refused, and it
    // stays refused until the preference is changed.
    timer.Start(10000);
    EXPECT_FALSE(timer.isArmed());
    setPreference("LoadLookUpTables", "5");
    timer.Start(10000);
    EXPECT_EQ(timer.remaining(), 10000) << "any value of 1 or more lets it run; the number sets no period";
}

TEST_F(LUTReloadTest, WhileTheCalibrationProgramRunsTheReloadWaitsAndLoadsAfterItQuits)
{
    twoSelectedDisplays();
    tray::LUTLoadTimer timer(*app, loads);
    {
        Holder calibration("ZentyrA");
        ASSERT_EQ(calibration.answer(), "held");
        timer.Start(15000);
        // The first firing comes after 15000 ms and the next two after 60000 ms each, 135 seconds
        // in all. Each one finds the program running, loads nothing and arms the timer again with
        // 60000.
        for (int firing = 0; firing < 3; ++firing) {
            advanceMs(firing == 0 ? 15000 : 60000);
            EXPECT_TRUE(plugins.loaded.isEmpty());
            EXPECT_EQ(timer.remaining(), 60000);
        }
    }
    // The holder ended with its block, and the deferral armed by the last firing still has its
    // 60000 ms to run. That firing loads both displays and does not arm again.
    advanceMs(60000);
    EXPECT_EQ(plugins.loaded.size(), 2);
    EXPECT_FALSE(timer.isArmed());
}

TEST_F(LUTReloadTest, AFailedLoadIsLoggedAsSuchAndTheNextDisplayIsStillLoaded)
{
    twoSelectedDisplays();
    // DisplayError shows a dialog during the load, so its answer has to be queued beforehand.
    dialogs.enqueue(ui::ScriptedAnswer::closeWithoutButton());
    // As the library does: the failure reaches the callback object's error entry, the answer is 0.
    plugins.onLoad = [&](display::DisplayId id) {
        if (id == studio)
            app->DisplayError("could not set the profile (-1)", -99, "Lutorix", "1", false, 6);
        return 0;
    };
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(plugins.loaded, QVector<display::DisplayId>({studio, office}));
    EXPECT_EQ(dialogs.shown().size(), 1u) << "one error report";
    // Studio is logged as not loaded although its load answered 0, so the error reported during
    // the call has to count. Office is loaded next and must not inherit that error.
    EXPECT_EQ(statusLines(),
              QStringList({"", "ZentyrTray startup: Studio from profile", kNotLoaded,
                           "ZentyrTray startup: Office from profile", kLoaded, ""}));
    app->state().fStatusLog.clear();
    // Studio failed in the run before and loads now, which also shows that an error does not carry
    // over from one run to the next.
    plugins.onLoad = [&](display::DisplayId id) { return id == office ? 3 : 0; };
    loads.MyLoadAllLUTs(true);
    EXPECT_EQ(statusLines(),
              QStringList({"", "ZentyrTray startup: Studio from profile", kLoaded,
                           "ZentyrTray startup: Office from profile", kNotLoaded, ""}))
        << "a result other than 0 is a failure too";
}

class WakeTest : public LUTReloadTest {
protected:
    // Declared before the observer because the observer is constructed with it: members are built
    // in the order of declaration and destroyed in reverse.
    system::ManualSleepWakeSource source;
    tray::NSWorkSpaceNotifications observer{*app, source};
};

TEST_F(WakeTest, AWakeReloadsTenSecondsLaterAndNamesTheWake)
{
    twoSelectedDisplays();
    tray::LUTLoadTimer timer(*app, loads);
    source.sleep();
    EXPECT_FALSE(timer.isArmed()) << "going to sleep does nothing";
    source.wake();
    EXPECT_TRUE(app->state().fWakingFromSleep);
    EXPECT_EQ(timer.remaining(), 10000);
    advanceMs(9999);
    EXPECT_TRUE(plugins.loaded.isEmpty());
    advanceMs(1);
    EXPECT_EQ(statusLines(), reloadLines("Waking from sleep:"));
    EXPECT_FALSE(app->state().fWakingFromSleep);
}

TEST_F(WakeTest, AWakeLeavesAnArmedReloadAndItsFlagsAlone)
{
    twoSelectedDisplays();
    tray::LUTLoadTimer timer(*app, loads);
    app->state().fChangedScreenParameters = true;
    Holder calibration("ZentyrA");
    ASSERT_EQ(calibration.answer(), "held");
    timer.Start(15000);
    advanceMs(15000);
    ASSERT_EQ(timer.remaining(), 60000) << "a deferral is pending";
    advanceMs(20000);
    // The firing at 15000 ms was deferred by 60000, and 20000 of these have passed. The wake must
    // leave the remaining 40000 as they are and not restart the timer with 10000. Its flag stays
    // unset too, so the pending reload keeps the display change as its reason.
    source.wake();
    EXPECT_EQ(timer.remaining(), 40000);
    EXPECT_FALSE(app->state().fWakingFromSleep);
    EXPECT_TRUE(app->state().fChangedScreenParameters);
    EXPECT_TRUE(plugins.loaded.isEmpty());
}

TEST_F(WakeTest, AWakeWithoutAReloadTimerDoesNothing)
{
    // With no LUTLoadTimer there is nothing to arm. A flag set here would stay behind and give a
    // later reload the wrong reason.
    source.wake();
    EXPECT_FALSE(app->state().fWakingFromSleep);
}

TEST_F(WakeTest, ADisplayChangeSoonAfterAWakeReloadsFifteenSecondsAfterTheChangeAndNamesTheWake)
{
    twoSelectedDisplays();
    tray::MonitorMonitors monitor(*app);
    // Takes Studio and Office in as the known configuration while there is no reload timer yet to
    // restart, so that the second event reacts to Panel C alone.
    monitor.MonitorMonitorsEvent();
    tray::LUTLoadTimer timer(*app, loads);
    source.wake();
    advanceMs(4000);
    displays.add("Panel C", {4480, 0, 1920, 1080});
    monitor.MonitorMonitorsEvent();
    EXPECT_TRUE(app->state().fChangedScreenParameters);
    // The wake had armed 10000 ms, of which 6000 were left; the display change replaces them with
    // a full 15000. Both flags are now set, and the wake decides the reason.
    EXPECT_EQ(timer.remaining(), 15000);
    app->state().fStatusLog.clear();
    advanceMs(14999);
    EXPECT_TRUE(plugins.loaded.isEmpty());
    advanceMs(1);
    // Panel C has no record, so the reload still covers just Studio and Office.
    EXPECT_EQ(statusLines(), reloadLines("Waking from sleep:"));
    EXPECT_FALSE(app->state().fWakingFromSleep);
    EXPECT_FALSE(app->state().fChangedScreenParameters);
}

}  // namespace
