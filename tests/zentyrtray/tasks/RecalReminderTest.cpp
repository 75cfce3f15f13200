// The recalibration reminder over doubles: the days to go by the record's date, the status
// text, the alerts at most once a day per display with their table entries, and the arming.
#include "tests/zentyrtray/tasks/DisplayChecksFixture.h"
#include "zentyrtray/tasks/RecalReminderTimer.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

const QString kWarning =
    "The time since the last monitor calibration has exceeded the reminder period. Please calibrate the monitor soon.";

// A reminder period of 30 days with the check switched on is the starting point; tests that need
// something else change it themselves. The timer member is built before the constructor body sets
// these preferences, so the tests rely on their being read later.
class RecalReminderTest : public DisplayChecksFixture {
protected:
    RecalReminderTest()
    {
        setPreference("RecalDays", "30");
        setPreference("CheckRecalibration", "1");
    }
    // Fractions of a day are kept to the millisecond. The product needs 64 bits: 29.5 days are
    // 2548800000 ms, more than a 32-bit signed integer holds.
    QString daysAgo(double days) const { return sqlText(now.addMSecs(-int64_t(days * 86400 * 1000))); }

    tray::RecalReminderTimer timer{*app};
};

TEST_F(RecalReminderTest, TheRecordDateDecidesTheBlockLineAndWhetherTheDisplayIsDue)
{
    struct Row {
        const char* name;
        QString lastCalibrated;
        QString line;
        bool due;
    };
    const QString never = "* Has never been calibrated";
    // Only whole days left count: 30 - 29 leaves 1 and no alert, while 30 - 29.5 leaves half a
    // day, which counts as none and is due. A date that can't be read is treated as never
    // calibrated, and that gives a line but no alert.
    const Row rows[] = {
        {"exactly 29 days ago", daysAgo(29), "* 1 days until recalibration", false},
        {"29.5 days ago", daysAgo(29.5), "* " + kWarning, true},
        {"40 days ago", daysAgo(40), "* " + kWarning, true},
        {"empty", "", never, false},
        {"minus one", "-1", never, false},
        {"not a date", "yesterday", never, false},
    };
    const auto ids = namedDisplays({{"Left", 1}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setRecord(ids[0], "LastCalibrated", row.lastCalibrated);
        // The clock doesn't move between rows, so an alert remembered from one row would hold back
        // the next one's.
        timer.fLastAlertTime.assign(tray::RecalReminderTimer::kAlertEntries, std::nullopt);
        if (row.due)
            answerAlerts(1);
        const size_t alertsBefore = dialogs.shown().size();
        timer.RecalReminderTimerEvent(true);
        EXPECT_EQ(app->state().fStatusCalibration, "** Left ** \n" + row.line + "\n\n");
        EXPECT_EQ(dialogs.shown().size() - alertsBefore, row.due ? 1u : 0u);
        EXPECT_EQ(app->state().fMenuIconRecal, row.due ? 2 : 0);
        // While a display is due the next pass comes after a minute, otherwise after an hour.
        EXPECT_EQ(timer.remaining(), row.due ? 60000 : 3600000);
    }
}

TEST_F(RecalReminderTest, DueDisplaysAreAlertedInTrackerOrderAtMostOnceADay)
{
    const auto ids = namedDisplays({{"Left", 1}, {"Right", 1}});
    setRecord(ids[0], "LastCalibrated", daysAgo(40));
    setRecord(ids[1], "LastCalibrated", daysAgo(35));
    answerAlerts(2);
    timer.RecalReminderTimerEvent(true);
    EXPECT_EQ(alertTexts(), QStringList({kWarning + " (Left)", kWarning + " (Right)"}));

    for (int pass = 0; pass < 3; ++pass) {
        later(60);
        timer.RecalReminderTimerEvent(true);
    }
    EXPECT_EQ(dialogs.shown().size(), 2u) << "none at the passes a minute apart";

    // The three passes above used 180 seconds, so this brings the time since the alerts to exactly
    // 86400. The one second added below makes it more than a day.
    later(86400 - 180);
    timer.RecalReminderTimerEvent(true);
    EXPECT_EQ(dialogs.shown().size(), 2u) << "exactly one day is not more than a day";
    later(1);
    answerAlerts(2);
    timer.RecalReminderTimerEvent(true);
    EXPECT_EQ(dialogs.shown().size(), 4u);
}

TEST_F(RecalReminderTest, ARecalibratedDisplayIsAlertedAtOnceWhenDueAgain)
{
    const auto ids = namedDisplays({{"Left", 1}});
    setRecord(ids[0], "LastCalibrated", daysAgo(40));
    answerAlerts(1);
    timer.RecalReminderTimerEvent(true);
    setRecord(ids[0], "LastCalibrated", daysAgo(0));
    later(60);
    timer.RecalReminderTimerEvent(true);
    // The pass that finds the display calibrated again clears its entry. Otherwise the next alert,
    // only 120 seconds after the first, would be held back by the daily limit.
    EXPECT_FALSE(timer.fLastAlertTime[1].has_value());
    setRecord(ids[0], "LastCalibrated", daysAgo(31));
    later(60);
    answerAlerts(1);
    timer.RecalReminderTimerEvent(true);
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(RecalReminderTest, EveryDisplayOfTheTrackerTakesTwoEntriesAndANinthGrowsTheTable)
{
    const auto ids = namedDisplays({{"A", 0}, {"B", 0}, {"C", 1}});
    setRecord(ids[2], "LastCalibrated", daysAgo(40));
    answerAlerts(1);
    timer.RecalReminderTimerEvent(true);
    // A display at position n, counted from 0, uses entry 2n + 1, so the third has 2 * 2 + 1 = 5.
    // The first two aren't selected but still take up their entries.
    EXPECT_TRUE(timer.fLastAlertTime[5].has_value()) << "the third display uses entry 5";

    DisplayChecksFixture::displays.list.clear();
    timer.fLastAlertTime.assign(tray::RecalReminderTimer::kAlertEntries, std::nullopt);
    std::vector<std::pair<QString, int64_t>> nine;
    for (int i = 1; i <= 9; ++i)
        nine.emplace_back(QString("D%1").arg(i), 1);
    const auto many = namedDisplays(nine);
    for (const auto id : many)
        setRecord(id, "LastCalibrated", daysAgo(40));
    answerAlerts(9);
    timer.RecalReminderTimerEvent(true);
    // One alert from the first part and nine from this one. The ninth display uses entry 2 * 8 + 1
    // = 17, so the table must have grown to at least 18 entries.
    EXPECT_EQ(dialogs.shown().size(), 10u);
    EXPECT_TRUE(timer.fLastAlertTime[17].has_value());
}

TEST_F(RecalReminderTest, TheStatusTextHoldsOneBlockPerSelectedDisplay)
{
    const auto ids = namedDisplays({{"Left", 1}, {"Right", 1}});
    setRecord(ids[0], "LastCalibrated", daysAgo(40));
    // 30 - 12.5 leaves 17.5 days, shown as 17.
    setRecord(ids[1], "LastCalibrated", daysAgo(12.5));
    answerAlerts(1);
    timer.RecalReminderTimerEvent(false);
    EXPECT_EQ(app->state().fStatusCalibration,
              "** Left ** \n* " + kWarning + "\n\n** Right ** \n* 17 days until recalibration\n\n");
    EXPECT_EQ(dialogs.shown().size(), 1u) << "the status window's pass may remind too";
    EXPECT_FALSE(timer.isArmed()) << "and leaves the timer as it was";
}

TEST_F(RecalReminderTest, NoReminderPeriodLooksAtNoDisplay)
{
    const auto ids = namedDisplays({{"Left", 1}});
    setRecord(ids[0], "LastCalibrated", daysAgo(40));
    setPreference("RecalDays", "0");
    // An old text shows that the pass empties the status even when it looks at no display.
    app->state().fStatusCalibration = "old";
    timer.RecalReminderTimerEvent(true);
    EXPECT_TRUE(app->state().fStatusCalibration.isEmpty());
    EXPECT_EQ(app->state().fMenuIconRecal, 0);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(timer.remaining(), 3600000);
}

TEST_F(RecalReminderTest, StartStopsWhateverIsAskedWhileTheCheckIsOff)
{
    timer.Start(40000);
    EXPECT_EQ(timer.remaining(), 40000);
    // -1 asks for the default interval, which is an hour.
    timer.Start(-1);
    EXPECT_EQ(timer.remaining(), 3600000);
    setPreference("CheckRecalibration", "0");
    for (const int64_t asked : {int64_t(60000), int64_t(40000), int64_t(-1)}) {
        // Armed again in each round, so that the check sees the next call stop a running timer and
        // not one that was already idle.
        timer.Start(40000);
        timer.Start(asked);
        EXPECT_FALSE(timer.isArmed()) << asked;
    }
}

TEST_F(RecalReminderTest, TheTimerRunsThePassThroughTheGate)
{
    const auto ids = namedDisplays({{"Left", 1}});
    setRecord(ids[0], "LastCalibrated", daysAgo(40));
    timer.Start(40000);
    // The test holds the permit itself, so the pass finds the gate closed. It must then show
    // nothing and try again after the same 40 seconds, not after the usual hour.
    permit().tryAcquire();
    advanceSeconds(40);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(timer.remaining(), 40000) << "the permit was taken";
    permit().release();
    answerAlerts(1);
    advanceSeconds(40);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    // The pass has now run and found the display due, so the one-minute interval replaces the 40
    // seconds.
    EXPECT_EQ(timer.remaining(), 60000);
}

}  // namespace
