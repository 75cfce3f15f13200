// The display poller and its change log on displays added, removed, resized and moved while it
// runs: the lines, the tracker swap, the LUT restart, the gate, the permit at the swap and the
// update-only check.
#include "tests/zentyrtray/tasks/TasksFixture.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Changes the fake display list, lets the poller run a check, and compares the status lines, the
// tracker in gGammaTracker and the timers with what the change should cause. A check compares the
// displays with mLastKnownConfig. On a change MonitorMonitorsEvent restarts the reload timer if
// there is one, and then needs the permit to swap the tracker and log the lines; it arms the
// poller again in any case. MonitorMonitorsUpdate leaves both timers alone and hands back the
// display count. The first check logs without a header, so tests of a change run one beforehand.
class MonitorTest : public TasksFixture {
protected:
    // Two displays with records 0 and 1 and depths 24 and 32, checked once as at start-up.
    void startWithTwo()
    {
        office = displays.add("Office", {0, 0, 1920, 1080});
        studio = displays.add("Studio", {1920, 0, 2560, 1440});
        plugins.depths[studio] = 32;
        writeRecords({{office, 1, {}}, {studio, 1, {}}});
        check();
    }
    // One check with the full reaction; the status lines it wrote.
    QStringList check()
    {
        // Cleared first so that the lines returned belong to this check alone.
        app->state().fStatusLog.clear();
        EXPECT_FALSE(monitor.MonitorMonitorsEvent());
        EXPECT_EQ(monitor.remaining(), 60000) << "every check re-arms with 60000";
        return statusLines();
    }
    ZPObject* tracker() const { return app->globals().gGammaTracker.get(); }

    tray::MonitorMonitors monitor{*app};
    tray::LoadLUTs loads{*app};
    display::DisplayId office = 0, studio = 0;
};

TEST_F(MonitorTest, TheFirstCheckLogsEveryDisplayWithoutAHeaderAndBuildsTheTracker)
{
    office = displays.add("Office", {0, 0, 1920, 1080});
    studio = displays.add("Studio", {1920, 0, 2560, 1440});
    plugins.depths[studio] = 32;
    writeRecords({{office, 1, {}}, {studio, 1, {}}});
    const int before = plugins.trackersMade;
    // The brackets hold top, left, width and height, so {1920, 0, 2560, 1440} is logged as ( 0,
    // 1920, 2560, 1440). The number after the name is the display's place in the list counted from
    // 1. The depth follows, and last the index of its record, -1 if it has none.
    EXPECT_EQ(check(),
              QStringList({"Monitor Appeared-- Office-1 ( 0, 0, 1920, 1080) 24 DI:0",
                           "Monitor Appeared-- Studio-2 ( 0, 1920, 2560, 1440) 32 DI:1"}));
    EXPECT_EQ(plugins.trackersMade, before + 1);
    EXPECT_NE(tracker(), nullptr);
    EXPECT_FALSE(app->state().fChangedScreenParameters) << "no reload timer yet";

    // The start-up arms the first regular check 20 s later; it finds nothing.
    monitor.Start(20000);
    app->state().fStatusLog.clear();
    advanceMs(20000);
    EXPECT_TRUE(app->state().fStatusLog.isEmpty());
    EXPECT_EQ(plugins.trackersMade, before + 1);
    EXPECT_EQ(monitor.remaining(), 60000);
}

TEST_F(MonitorTest, AChangeReplacesTheTrackerAndRestartsTheReloadWith15Seconds)
{
    // Records 0 to 3, the last for the display attached later.
    office = displays.add("Office", {0, 0, 1920, 1080});
    // The two spares take record indices 1 and 2, so that the display attached later has index 3.
    // All three are removed before the first check, which sees Office alone.
    const auto spareA = displays.add("Spare", {0, 0, 10, 10});
    const auto spareB = displays.add("Spare", {0, 0, 20, 10});
    const auto added = displays.add("Studio 27", {1920, 0, 2560, 1440});
    writeRecords({{office, 1, {}}, {spareA, 1, {}}, {spareB, 1, {}}, {added, 1, {}}});
    for (const auto id : {spareA, spareB, added})
        displays.remove(id);
    check();
    tray::LUTLoadTimer timer(*app, loads);
    ZPObject* first = tracker();

    // Attached again under its earlier id, which is what lets record 3 match it.
    displays.add("Studio 27", {1920, 0, 2560, 1440}, added);
    plugins.depths[added] = 32;
    EXPECT_EQ(check(),
              QStringList(
                  {"Monitor Configuration Changed", "Monitor Appeared-- Studio 27-2 ( 0, 1920, 2560, 1440) 32 DI:3"}));
    EXPECT_NE(tracker(), first);
    EXPECT_TRUE(app->state().fChangedScreenParameters);
    EXPECT_EQ(timer.remaining(), 15000);

    displays.remove(added);
    EXPECT_EQ(check(),
              QStringList({"Monitor Configuration Changed",
                           "Monitor Disappeared-- Studio 27-2 ( 0, 1920, 2560, 1440) 32 DI:3"}))
        << "the old tracker still knows the display that went";
}

TEST_F(MonitorTest, TheLinesOfEachKindOfChange)
{
    const struct {
        const char* name;
        std::function<void()> change;
        QStringList lines;
    } rows[] = {
        {"one of two changes resolution",
         [this] {
             displays.at(studio).bounds = {1920, 0, 1280, 720};
         },
         {"Monitor Configuration Changed", "Monitor Changed Size-- Studio-2 ( 0, 1920, 1280, 720) 32 DI:1"}},
        {"a display moved without a change of size",
         [this] {
             // Only the position differs and the size stays 2560 by 1440. The check takes this as
             // no change: no line and no new tracker.
             displays.at(studio).bounds = {-2560, 200, 2560, 1440};
         },
         {}},
        {"one display replaced by another at the same position",
         [this] {
             // The count stays at 2, so comparing counts alone would miss this change. The new
             // display is logged before the one that went.
             displays.remove(studio);
             displays.add("Proof", {1920, 0, 1600, 1200});
         },
         {"Monitor Configuration Changed", "Monitor Appeared-- Proof-2 ( 0, 1920, 1600, 1200) 24 DI:-1",
          "Monitor Disappeared-- Studio-2 ( 0, 1920, 2560, 1440) 32 DI:1"}},
        {"a display attached while another is resized",
         [this] {
             // The attachment alone is logged; the resize of Office found by the same check gets
             // no line.
             displays.at(office).bounds = {0, 0, 1280, 1024};
             displays.add("Proof", {4480, 0, 1600, 1200});
         },
         {"Monitor Configuration Changed", "Monitor Appeared-- Proof-3 ( 0, 4480, 1600, 1200) 24 DI:-1"}},
        {"a rectangle no display object matches",
         [this] {
             // With no display object to ask, the depth falls back to -1, while name and position
             // are still logged.
             const auto id = displays.add("Proof", {-1920, 0, 1920, 1080});
             plugins.unknownToTrackers << id;
         },
         {"Monitor Configuration Changed", "Monitor Appeared-- Proof-3 ( 0, -1920, 1920, 1080) -1 DI:-1"}},
        {"a display whose name holds %3 to %8 appears, its name as it is",
         [this] { displays.add("Proof %3 %4 %5 %6 %7 %8", {4480, 0, 1600, 1200}); },
         {"Monitor Configuration Changed",
          "Monitor Appeared-- Proof %3 %4 %5 %6 %7 %8-3 ( 0, 4480, 1600, 1200) 24 DI:-1"}},
        {"the only displays detached",
         [this] { displays.list.clear(); },
         {"Monitor Configuration Changed", "Monitor Disappeared-- Office-1 ( 0, 0, 1920, 1080) 24 DI:0",
          "Monitor Disappeared-- Studio-2 ( 0, 1920, 2560, 1440) 32 DI:1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        displays.list.clear();
        plugins.unknownToTrackers.clear();
        // An empty known configuration makes the check in startWithTwo a first check again, so no
        // row sees the displays of the row before.
        monitor.mLastKnownConfig = {};
        startWithTwo();
        const int trackers = plugins.trackersMade;
        row.change();
        EXPECT_EQ(check(), row.lines);
        EXPECT_EQ(plugins.trackersMade, trackers + (row.lines.isEmpty() ? 0 : 1));
        EXPECT_TRUE(check().isEmpty()) << "the change is handled once";
    }
}

TEST_F(MonitorTest, NoDisplaysAndNothingStoredIsNoChange)
{
    // A first check builds a tracker when it finds displays; an empty list equals the empty stored
    // state, so nothing is built here.
    EXPECT_TRUE(check().isEmpty());
    EXPECT_EQ(plugins.trackersMade, 0);
}

TEST_F(MonitorTest, DisabledOrHeldBackTheCheckOnlyRearms)
{
    startWithTwo();
    // This resize stays pending while the check is held back by Disable, by the holder and by the
    // profile flag in turn. None of these checks may store the new size, or the last one would
    // find nothing to report.
    displays.at(studio).bounds = {1920, 0, 1280, 720};
    monitor.Disable();
    EXPECT_TRUE(check().isEmpty());
    monitor.Enable();
    {
        Holder calibration("ZentyrA");
        ASSERT_EQ(calibration.answer(), "held");
        const int asked = displays.asked;
        monitor.Start(1000);
        advanceMs(1000);
        EXPECT_EQ(displays.asked, asked) << "no display is read";
        EXPECT_EQ(monitor.remaining(), 60000);
    }
    app->state().fDoingProfileManagement = true;
    advanceMs(60000);
    EXPECT_EQ(monitor.remaining(), 60000);
    app->state().fDoingProfileManagement = false;
    app->state().fStatusLog.clear();
    advanceMs(60000);
    // The two lines are the header and the size change of Studio.
    EXPECT_EQ(statusLines().size(), 2) << "handled at the first check after";
}

TEST_F(MonitorTest, APermitHeldAtTheSwapLeavesTheChangeForTheNextCheck)
{
    startWithTwo();
    tray::LUTLoadTimer timer(*app, loads);
    ZPObject* old = tracker();
    displays.at(studio).bounds = {1920, 0, 1280, 720};
    ASSERT_TRUE(permit().tryAcquire());
    // The refused permit stops the check after the reload restart but before the log, the tracker
    // and the stored configuration are touched, so the next check finds the same change again.
    EXPECT_TRUE(check().isEmpty()) << "nothing is logged";
    EXPECT_EQ(tracker(), old);
    EXPECT_EQ(timer.remaining(), 15000) << "the reload restart stands";
    int64_t count = -1;
    // The answer is false here even though a change is pending. The untouched -1 tells this apart
    // from a check that found no change, which writes the count.
    EXPECT_FALSE(monitor.MonitorMonitorsUpdate(count));
    EXPECT_EQ(count, -1) << "left unchanged";
    permit().release();
    EXPECT_EQ(check(),
              QStringList(
                  {"Monitor Configuration Changed", "Monitor Changed Size-- Studio-2 ( 0, 1920, 1280, 720) 32 DI:1"}));
    EXPECT_NE(tracker(), old);
    EXPECT_TRUE(check().isEmpty());
}

TEST_F(MonitorTest, TheUpdateOnlyCheck)
{
    startWithTwo();
    tray::LUTLoadTimer timer(*app, loads);
    int64_t count = -1;
    app->state().fStatusLog.clear();
    EXPECT_FALSE(monitor.MonitorMonitorsUpdate(count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(app->state().fStatusLog.isEmpty());

    ZPObject* old = tracker();
    displays.add("Proof", {4480, 0, 1600, 1200});
    // Stopped first, so that an armed poller after the call could come only from
    // MonitorMonitorsUpdate.
    monitor.Stop();
    EXPECT_TRUE(monitor.MonitorMonitorsUpdate(count));
    EXPECT_EQ(count, 3);
    EXPECT_NE(tracker(), old);
    EXPECT_EQ(
        statusLines(),
        QStringList({"Monitor Configuration Changed", "Monitor Appeared-- Proof-3 ( 0, 4480, 1600, 1200) 24 DI:-1"}));
    EXPECT_FALSE(timer.isArmed()) << "the reload timer is not touched";
    EXPECT_FALSE(app->state().fChangedScreenParameters);
    EXPECT_FALSE(monitor.isArmed()) << "nor the poller's own";
}

}  // namespace
