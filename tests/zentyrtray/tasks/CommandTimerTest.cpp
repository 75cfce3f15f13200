// Status-menu commands run 500 ms after they are chosen, under the permit; while another
// program runs only the status and quit commands go on; a held-back command is dropped.
#include "zentyrtray/tasks/CommandTimer.h"
#include "tests/zentyrtray/tasks/TasksFixture.h"

using namespace zentyr;
using namespace zentyr::test;
using Received = std::vector<std::pair<int64_t, QString>>;

namespace {

// Arms one command timer over the fixture's application object, moves time with advanceMs, and
// reads the outcome from receivedCommands(), the permit and the recorded sounds and speech. Once
// the 500 ms are over a command has either reached the application object or is gone, and the
// timer is disarmed in both cases. A Holder named ZentyrA stands for the running calibration
// program.
class CommandTimerTest : public TasksFixture {
protected:
    tray::CommandTimer timer{*app};
};

TEST_F(CommandTimerTest, TheLastOfTwoQuickChoicesRuns500MsAfterIt)
{
    EXPECT_EQ(app->state().fTimerCommand, &timer);
    EXPECT_FALSE(timer.isArmed());
    timer.Start(500, 2366, "Preferences...");
    advanceMs(300);
    timer.Start(500, 2368, "About ZentyrTray...");
    // 300 + 499 = 799 ms have passed since the first choice, well beyond its 500 ms, so the second
    // Start must have replaced it.
    advanceMs(499);
    EXPECT_TRUE(app->receivedCommands().empty());
    advanceMs(1);
    EXPECT_EQ(app->receivedCommands(), (Received{{2368, "About ZentyrTray..."}}));
    EXPECT_FALSE(permit().isTaken()) << "given back after the command";
    advanceMs(5000);
    EXPECT_EQ(app->receivedCommands().size(), 1u);
}

TEST_F(CommandTimerTest, WhileTheCalibrationProgramRunsOnlyStatusAndQuitRun)
{
    Holder calibration("ZentyrA");
    ASSERT_EQ(calibration.answer(), "held");
    for (const int64_t command : {2360, 2366, 2372}) {
        timer.Start(500, command, "entry");
        advanceMs(500);
        EXPECT_FALSE(timer.isArmed()) << "no restart";
    }
    // Two more minutes would bring out a 2366 that had been deferred instead of dropped.
    advanceMs(120000);
    EXPECT_EQ(app->receivedCommands(), (Received{{2360, "entry"}, {2372, "entry"}}));
}

TEST_F(CommandTimerTest, ACommandFiringWhileThePermitIsHeldIsDroppedAndTheProfileWindowIsNotAsked)
{
    app->globals().DEBUG_ = true;
    ASSERT_TRUE(permit().tryAcquire());
    timer.Start(500, 2360, "Explain Status...");
    advanceMs(500);
    EXPECT_TRUE(app->receivedCommands().empty());
    EXPECT_FALSE(timer.isArmed());
    EXPECT_EQ(system.spoken, QStringList{"Command"}) << "spoken also for a dropped command, no wait text";
    permit().release();

    // The permit is free again, so this flag alone could stop the command, and it must not.
    app->state().fDoingProfileManagement = true;
    timer.Start(500, 2360, "Explain Status...");
    advanceMs(500);
    EXPECT_EQ(app->receivedCommands(), (Received{{2360, "Explain Status..."}}));
}

TEST_F(CommandTimerTest, SoundClicksEveryCommand)
{
    app->globals().gPlaySounds = true;
    Holder calibration("ZentyrA");
    timer.Start(500, 2366, "Preferences...");
    advanceMs(500);
    timer.Start(500, 2360, "Explain Status...");
    advanceMs(500);
    // Both commands click, although 2366 is dropped while the holder runs.
    EXPECT_EQ(system.played.size(), 2);
    EXPECT_TRUE(system.spoken.isEmpty());
}

}  // namespace
