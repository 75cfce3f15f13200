// The window following drags over two offscreen screens 1920 x 1080 side by side, each over a
// simulated display with a profile of its own; the mouse button state is the test's.
#include "tests/zentyrtray/profiles/ProfilesFixture.h"

#include <QListWidget>
#include <QPushButton>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Screen 0 covers x from 0 to 1919 and screen 1 starts at 1920. The window is 1000 x 592, and the
// positions used in the tests follow from these numbers.
class ScreenTrackingTest : public ProfilesFixture {
protected:
    ScreenTrackingTest()
    {
        left = profile(panovex.user, "Left.icc", displayProfile("Left"));
        right = profile(panovex.user, "Right.icc", displayProfile("Right"));
        // The display names differ from the profile descriptions, so a check can tell which of the
        // two it got. Each call builds a new tracker; the one from the second call knows both
        // displays.
        setDisplayProfile(0, left, "Left Panel");
        setDisplayProfile(1, right, "Right Panel");
    }
    QString left, right;
};

TEST_F(ScreenTrackingTest, OpeningFindsTheFirstScreenAndCentresOnIt)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const auto window = openWindow();
    EXPECT_EQ(window->fMyScreen, 0);
    // Centred means (1920 - 1000) / 2 = 460 across and (1080 - 592) / 2 = 244 down.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(460, 244));
    EXPECT_EQ(window->fDisplayName, "Left Panel");
    EXPECT_EQ(window->fDisplayID, screenDisplays[0]);
    EXPECT_EQ(window->fDisplayProfileFolderItem, left);
    // Rows show the profile's description, and bold marks the current profile of the display under
    // the window.
    EXPECT_TRUE(isBold(*window, rowOf(*window, "Left")));
    // No colour space per window here: the names differ and the replacement changes nothing.
    EXPECT_EQ(window->colorSpaceReplacements(), 1);
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, DraggedWhollyOntoTheSecondScreen)
{
    const auto window = openWindow();
    // From 2380 to 3380 the window lies wholly between 1920 and 3840, so it is not centred again
    // and keeps its height of 300.
    moveTo(*window, 2380, 300);
    // Moving only starts the timer. The new screen is taken up when the timer fires, so checks
    // made before this would still see screen 0.
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 1);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(2380, 300));
    EXPECT_EQ(window->fDisplayName, "Right Panel");
    EXPECT_EQ(window->fDisplayProfileFolderItem, right);
    EXPECT_EQ(GetNameFromDesc(window->fDisplayProfile.get(), false), "Right");
    EXPECT_TRUE(isBold(*window, rowOf(*window, "Right")));
    EXPECT_FALSE(isBold(*window, rowOf(*window, "Left")));
    EXPECT_EQ(window->fLastScreenLeft, 1920);
    EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [Right Panel]");
    window->Event_Close();
}

// Two displays of one model share their name; the title takes the name the user knows each by,
// the one the display chooser shows; before a display has a record, the system's name with the
// display's place, which its record starts with.
TEST_F(ScreenTrackingTest, TwoDisplaysOfOneNameAreToldApartInTheTitle)
{
    const struct {
        const char* name;
        bool records;
        const char* first;
        const char* second;
    } cases[] = {
        {"no records yet", false, "Panel Built-in Retina Display-1", "Panel Right-2"},
        {"the records' names", true, "Simulated LCD-1", "Simulated LCD-2"},
    };
    // The case without records has to come first, because nothing in the loop removes the records
    // once they are written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDisplayProfile(0, left, "Simulated LCD");
        setDisplayProfile(1, right, "Simulated LCD");
        if (c.records)
            writeRecords({{screenDisplays[0], 1, "Simulated LCD-1"}, {screenDisplays[1], 1, "Simulated LCD-2"}});
        const auto window = openWindow();
        // The system's name is the same for both displays, so the differing titles below can't
        // come from it.
        EXPECT_EQ(window->fDisplayName, "Simulated LCD");
        EXPECT_EQ(window->windowTitle(), QString("Orvanta Profile Management [%1]").arg(c.first));
        moveTo(*window, 2380, 300);
        ASSERT_TRUE(finishDrag(*window));
        EXPECT_EQ(window->windowTitle(), QString("Orvanta Profile Management [%1]").arg(c.second));
        window->Event_Close();
    }
}

// The title names the display the window stands on, also when both displays have one profile
// file (one display's profile set on the other) and when the tracker holds no object for the
// display yet (one plugged in while the utility runs).
TEST_F(ScreenTrackingTest, TheTitleNamesTheDisplayUnderTheWindowInEveryCase)
{
    const struct {
        const char* name;
        bool sameFile;
        bool unknownToTracker;
        const char* second;
    } cases[] = {
        {"one profile file on both displays", true, false, "Simulated LCD-2"},
        {"a display the tracker does not know yet", false, true, "Panel Right-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is cleared before setDisplayProfile, because that call builds the tracker from
        // it.
        plugins.unknownToTrackers.clear();
        setDisplayProfile(0, left, "Simulated LCD");
        // With one file on both displays the drag changes the display but not the profile, and the
        // title must follow all the same.
        setDisplayProfile(1, c.sameFile ? left : right, "Simulated LCD");
        writeRecords({{screenDisplays[0], 1, "Simulated LCD-1"}, {screenDisplays[1], 1, "Simulated LCD-2"}});
        if (c.unknownToTracker) {
            plugins.unknownToTrackers << screenDisplays[1];
            // The tracker from setDisplayProfile was built while the display was still known, so
            // another is made after it joins the unknown ones.
            app->globals().gGammaTracker = plugins.newTracker();
        }
        const auto window = openWindow();
        EXPECT_EQ(window->windowTitle(), "Orvanta Profile Management [Simulated LCD-1]");
        moveTo(*window, 2380, 300);
        ASSERT_TRUE(finishDrag(*window));
        EXPECT_EQ(window->windowTitle(), QString("Orvanta Profile Management [%1]").arg(c.second));
        // The display's id must be right even when the tracker has no object for it.
        EXPECT_EQ(window->fDisplayID, screenDisplays[1]);
        window->Event_Close();
    }
}

TEST_F(ScreenTrackingTest, StraddlingToTheRightCentresOnTheSecondScreen)
{
    const auto window = openWindow();
    // The window spans 1500 to 2500, across the boundary at 1920. It came from screen 0, so it has
    // moved right and goes to the screen on that side.
    moveTo(*window, 1500, 244);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 1);
    // The centre of the second screen is 1920 + 460 = 2380 across.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(2380, 244));
    // The re-centring moved the window once more; the screen test that follows keeps screen 1.
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 1);
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, StraddlingToTheLeftCentresOnTheFirstScreen)
{
    const auto window = openWindow();
    moveTo(*window, 2380, 244);
    ASSERT_TRUE(finishDrag(*window));
    ASSERT_EQ(window->fMyScreen, 1);
    // This is the same position as in the test before, with 580 of the 1000 points on screen 1,
    // yet the window goes to screen 0. The direction it came from decides, not the larger share.
    moveTo(*window, 1500, 244);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 0);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(460, 244));
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, EdgesOnABoundaryAndAWindowOfAScreensSize)
{
    const auto window = openWindow();
    // A left edge exactly on the second screen's left boundary lies strictly inside neither.
    moveTo(*window, 1920, 244);
    // A last screen edge of 3000 makes the window at 1920 count as moved to the left. The search
    // then finds no screen and sets the index to -1.
    window->fLastScreenLeft = 3000;
    int64_t index = 7;
    EXPECT_FALSE(window->InScreenToLeftPartial(index));
    EXPECT_EQ(index, -1);
    // Now the window's edge equals the last one, so it has not moved left, and the index keeps the
    // 7 it was given.
    window->fLastScreenLeft = 1920;
    index = 7;
    EXPECT_FALSE(window->InScreenToLeftPartial(index));
    EXPECT_EQ(index, 7);
    // A window of exactly a screen's size shares all four edges with it. InScreenCompletely
    // accepts equal edges, unlike the partial test above.
    window->setFixedSize(1920, 1080);
    moveTo(*window, 1920, 0);
    EXPECT_TRUE(window->InScreenCompletely(1));
    EXPECT_FALSE(window->InScreenCompletely(0));
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, AHeldButtonDelaysTheScreenTestAndManyMovesMakeOneTimer)
{
    const auto window = openWindow();
    // Opening can leave a timer from its own centring. It has to finish first, so that the timer
    // seen below belongs to the moves made here.
    ASSERT_TRUE(finishDrag(*window));
    // The button goes down before the move, or the timer could fire as if the drag were over.
    buttonDown = true;
    moveTo(*window, 2000, 300);
    ui::WindowMovedTimer* timer = window->fWindowMovedTimer();
    ASSERT_NE(timer, nullptr);
    // Eight further moves, from 2100 to 2380 in steps of 40, must reuse the pending timer rather
    // than start another.
    for (int x = 2100; x <= 2380; x += 40) {
        moveTo(*window, x, 300);
        EXPECT_EQ(window->fWindowMovedTimer(), timer);
    }
    // Events run for 300 ms with the button held, which gives the timer the chance to fire too
    // early.
    const QDeadlineTimer wait(300);
    while (!wait.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(window->fMyScreen, 0);
    EXPECT_NE(window->fWindowMovedTimer(), nullptr);
    buttonDown = false;
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 1);
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, ProfileFilesOfOneNameInTwoFoldersAreNotReopened)
{
    // The twin has the same file name as the left profile but another folder and description, so
    // only the full path tells the two files apart.
    const QString twin = profile(panovex.local, "Left.icc", displayProfile("Left twin"));
    setDisplayProfile(1, twin, "Right Panel");
    const auto window = openWindow();
    const tray::OpenedProfile* held = window->fDisplayProfile.get();
    moveTo(*window, 2380, 300);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 1);
    // The same object is still held: an equal file name counts as the same profile, though the
    // remembered path below is already the twin's.
    EXPECT_EQ(window->fDisplayProfile.get(), held);
    EXPECT_EQ(window->fDisplayName, "Right Panel") << "the display is another all the same";
    EXPECT_EQ(window->fDisplayProfileFolderItem, twin);
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, AProfileThatCannotBeOpenedLeavesTheNamesAndIsNotTriedAgain)
{
    // The window opens on the good left profile first, so there are names for the failed opening
    // to leave in place.
    const auto window = openWindow();
    QFile broken(panovex.user + "/Broken.icc");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a profile");
    // Closing flushes the bytes, so the window reads the bad content and not an empty file.
    broken.close();
    setDisplayProfile(1, broken.fileName(), "Right Panel");
    const int fills = panovex.listsAsked;
    moveTo(*window, 2380, 300);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 1);
    EXPECT_EQ(window->fDisplayProfile, nullptr);
    EXPECT_EQ(window->fDisplayName, "Left Panel");
    // An unchanged count shows that the list was not filled again for a profile that didn't open.
    EXPECT_EQ(panovex.listsAsked, fills);
    // The failing path is remembered as the last one, which is how the next screen test knows not
    // to try it again.
    EXPECT_EQ(window->fLastDisplayProfileFolderItem, broken.fileName());
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, NoDisplayProfileKeepsTheNamesAndRefillsOnlyWhenAsked)
{
    const auto window = openWindow();
    // The plug-in now answers an empty path for the second display, which stands for having no
    // profile.
    panovex.current.erase(screenDisplays[1]);
    const int fills = panovex.listsAsked;
    moveTo(*window, 2380, 300);
    ASSERT_TRUE(finishDrag(*window));
    EXPECT_EQ(window->fMyScreen, 1);
    EXPECT_TRUE(window->fDisplayProfileFolderItem.isEmpty());
    EXPECT_EQ(window->fDisplayName, "Left Panel");
    EXPECT_EQ(panovex.listsAsked, fills);
    window->RefreshButton()->click();
    // Refresh asks for the list once, even though the display has no profile.
    EXPECT_EQ(panovex.listsAsked, fills + 1);
    window->Event_Close();
}

TEST_F(ScreenTrackingTest, UnknownDisplayNamesAreReplaced)
{
    const auto window = openWindow();
    struct Case {
        QString name, user;
        int64_t screen;
        QString model, expected;
    };
    // An unknown name, in any case of letters, gives way to the user's name without its "-2"
    // ending, or to the screen's name if that is unknown too. With no user name, the model decides
    // on screen 0. Screen 5 doesn't exist, so the name there stays.
    const Case cases[] = {
        {"Unknown displayName (-1)", "UNKNOWN-X", 1, "", "Right"},
        {"unknown", "Office-2", 1, "", "Office"},
        {"Known", "Office-2", 1, "", "Known"},
        {"UNKNOWN", "", 0, "iMac20,1", "iMac"},
        {"UNKNOWN", "", 0, "MacBookPro18,1", "Color LCD"},
        {"UNKNOWN", "", 5, "", "UNKNOWN"},
    };
    for (const auto& c : cases) {
        window->fDisplayName = c.name;
        window->fDisplayNameUser = c.user;
        window->fMyScreen = c.screen;
        // The window reads the model through a function that looks at this member, so a change
        // reaches a window that is already open.
        model = c.model;
        window->DoFixDisplayName();
        EXPECT_EQ(window->fDisplayName, c.expected) << c.name.toStdString() << " / " << c.user.toStdString();
    }
    // The last case left the screen at 5, which doesn't exist, so a real one is put back before
    // closing.
    window->fMyScreen = 0;
    window->Event_Close();
}

}  // namespace
