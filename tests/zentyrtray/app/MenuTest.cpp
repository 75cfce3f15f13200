// The status menu on the in-process model: its entries, tags and enable rules by state, the
// rebuild at every click and the hand-over of a chosen entry to the command timer.
#include "tests/zentyrtray/app/ProgramFixture.h"
#include "zentyrtray/tasks/CommandTimer.h"

#include <QAction>
#include <QPointer>

namespace zentyr::test {
namespace {

// Checks the status menu as a list of entries with title, tag and enabled state, after the start
// and after clicks. A click goes through the handler the program gave to the recording item and
// rebuilds the whole menu, so entries have to be looked up again afterwards. Choosing an entry
// does not run its command at once but hands it to the command timer, which the manual clock then
// drives.
class MenuTest : public ProgramFixture {
protected:
    // Both displays are marked as used, but only Left has a calibration date. Right's "-1" keeps
    // its row in the menu but disabled.
    void twoDisplays()
    {
        left = displays.add("Left", QRect(0, 0, 1920, 1080));
        right = displays.add("Right", QRect(1920, 0, 1920, 1080));
        writeRecordsWithDates({{{left, 1, "Left"}, "2026-01-02 10:00:00"}, {{right, 1, "Right"}, "-1"}});
    }
    display::DisplayId left = 0, right = 0;
};

// The rows common to the idle menus, in order. The tests append the one-click section, if there is
// one, and then Quit.
const QStringList kFixedIdle{"Explain Status...|2360|on",
                             "Launch ZentyrCal|2361|on",
                             "-",
                             "Preferences...|2366|on",
                             "About ZentyrTray...|2368|on",
                             "Take Room Light Measurement...|2369|on",
                             "-",
                             "What's New...|2371|on",
                             "-",
                             "Profile Management...|2370|on"};

TEST_F(MenuTest, NothingBusyOffersTheCalibratedDisplayOnly)
{
    twoDisplays();
    open();
    const QStringList expected =
        kFixedIdle + QStringList{"-", "Calibrate Left...|2500|on", "Calibrate Right...|2501|off", "-", "Quit|2372|on"};
    EXPECT_EQ(menuRows(), expected);
    // The value is one past the last one-click tag: 2500 and 2501 are taken here, so it is 2502.
    // Without any one-click row it stays at 2500.
    EXPECT_EQ(app->state().fLastOneClickCommand, 2502);
    EXPECT_EQ(program->menu().fNSMenu()->actions().size(), program->menu().fNSMenuItems().size());
}

TEST_F(MenuTest, NoDisplayOfferedLeavesTheSectionOut)
{
    displays.add("Left", QRect(0, 0, 800, 600));
    open();
    const QStringList expected = kFixedIdle + QStringList{"-", "Quit|2372|on"};
    EXPECT_EQ(menuRows(), expected);
    EXPECT_EQ(app->state().fLastOneClickCommand, 2500);
}

TEST_F(MenuTest, WhileAnotherProgramRunsOnlyStatusAndQuitAreOn)
{
    twoDisplays();
    open();
    for (const char* name : {"ZentyrA", "ZentyrAQorvel"}) {
        SCOPED_TRACE(name);
        Holder holder(name);
        // The click has to come after the other process has confirmed its hold, or the menu could
        // be built while nothing seems to be running.
        ASSERT_EQ(holder.answer(), "held");
        item.click();
        QStringList on;
        for (QAction* action : program->menu().fNSMenuItems())
            if (!action->isSeparator() && action->isEnabled())
                on << action->data().toString();
        EXPECT_EQ(on, (QStringList{"2360", "2372"}));
    }
}

TEST_F(MenuTest, WithTheProfileWindowOpenOnlyQuitIsOnAndTheClickComesToTheFront)
{
    twoDisplays();
    open();
    // The flag is set by hand, as the recording window returns from showModal at once and would
    // never leave it set for a click.
    app->state().fDoingProfileManagement = true;
    app->state().fIsActive = false;
    item.click();
    EXPECT_TRUE(app->state().fIsActive);
    QStringList on;
    for (QAction* action : program->menu().fNSMenuItems())
        if (!action->isSeparator() && action->isEnabled())
            on << action->data().toString();
    EXPECT_EQ(on, QStringList{"2372"});
}

TEST_F(MenuTest, NoCalibrationProgramDisablesLaunchUntilOneIsInstalled)
{
    // The fixture's constructor put the program there, so it is removed before the start builds
    // the first menu.
    QFile::remove(QDir(folder).filePath("zentyrcal"));
    open();
    ASSERT_NE(entry(2361), nullptr);
    EXPECT_EQ(entry(2361)->text(), "Launch Zentyr");
    EXPECT_FALSE(entry(2361)->isEnabled());
    writeExecutable(QDir(folder).filePath("zentyrcal"));
    // The rebuild on a click finds the new executable without a restart. The entry is fetched
    // again because the earlier action belonged to the old menu.
    item.click();
    EXPECT_EQ(entry(2361)->text(), "Launch ZentyrCal");
    EXPECT_TRUE(entry(2361)->isEnabled());
}

TEST_F(MenuTest, AClickRebuildsWithoutASecondItemOrIconAndOpensTheMenu)
{
    twoDisplays();
    open();
    // QPointer turns null when its object is deleted, so it shows whether the old action was
    // really destroyed and not just taken out of the menu.
    const QPointer<QAction> old = entry(2360);
    const size_t icons = item.icons.size();
    item.click();
    EXPECT_TRUE(old.isNull()) << "none of the old menu is left";
    EXPECT_EQ(program->menu().fNSMenu()->actions().size(), program->menu().fNSMenuItems().size());
    EXPECT_EQ(itemsMade, 1);
    EXPECT_EQ(item.icons.size(), icons);
    EXPECT_EQ(item.popUps, 1);
    // A panel that opens the exported menu itself gets the same steps, without a second popup.
    item.aboutToOpen();
    EXPECT_EQ(item.popUps, 1);
    EXPECT_NE(entry(2500), nullptr);
}

TEST_F(MenuTest, TheClickHandlesADisplayChangeBeforeTheOneClickRows)
{
    twoDisplays();
    open();
    displays.remove(right);
    const int made = plugins.trackersMade;
    // One more tracker shows that the change was handled during this click. Had the rows been
    // built first, Right would still be listed under 2501.
    item.click();
    EXPECT_EQ(plugins.trackersMade, made + 1);
    EXPECT_EQ(app->state().fOneClickNames, QStringList{"Left"});
    EXPECT_EQ(entry(2501), nullptr);
    EXPECT_NE(entry(2500), nullptr);
}

TEST_F(MenuTest, AChosenEntryStartsTheCommandTimerWithItsTagTitleAndIndex)
{
    twoDisplays();
    open();
    entry(2500)->trigger();
    tray::CommandTimer* timer = app->state().fTimerCommand;
    EXPECT_EQ(timer->fCommand, 2500);
    EXPECT_EQ(timer->fTitle, "Calibrate Left...");
    // The index is the tag's distance from the first one-click tag: 2500 - 2500 = 0.
    EXPECT_EQ(timer->fDisplayIndex, 0);
    EXPECT_EQ(timer->remaining(), 500);
}

TEST_F(MenuTest, WithoutAVisibleItemTheUtilityRunsOnThroughTheModel)
{
    // The recording item stands for a desktop without any tray host: nothing quits.
    twoDisplays();
    open();
    EXPECT_TRUE(quits.empty());
    // The count of display queries so far; it can only grow during the 20 seconds if something
    // checks the displays on a timer.
    const int64_t checksBefore = displays.asked;
    advanceMs(20000);
    EXPECT_GT(displays.asked, checksBefore) << "the poller fired";
    entry(2361)->trigger();
    advanceMs(500);
    ASSERT_FALSE(argumentLauncher.launches.empty());
    // The start launches the notifier through the same launcher, so the calibration program is
    // looked for at the end of the list.
    EXPECT_EQ(argumentLauncher.launches.back().program, QDir(folder).filePath("zentyrcal"));
}

}  // namespace
}  // namespace zentyr::test
