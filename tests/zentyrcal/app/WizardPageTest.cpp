// The page base over stub pages: Next, Back, jumps, Help and Action, the track rules of
// Back, display identification, the menu handlers and the help file table.
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/AppUtils.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zentyr::app::test {
namespace {

// Next tells the page about the button, then asks whether it may be left; a refusal leaves the
// stack empty (top -1). Once the page agrees, the order's table gives 12 -> 4, and 12 lies at
// index 0 for Back to pop.
TEST_F(Wizard, NextAsksThePageAndMovesOn)
{
    open();
    ASSERT_EQ(shown(), 12);
    stub(12).leaves = false;
    wizardPage(12).WP_Next();
    EXPECT_EQ(shown(), 12) << "a refusing page stays";
    EXPECT_EQ(top(), -1);
    EXPECT_EQ(stub(4).entered, 0);

    stub(12).leaves = true;
    const int statusBefore = window->lastStatusBarPage();
    EXPECT_EQ(statusBefore, 12);
    wizardPage(12).WP_Next();
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(stub(4).entered, 1);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(WizardState::shared().returnEntry(0), 12);
    EXPECT_EQ(window->lastStatusBarPage(), 4);
    // Two entries for one move: the page hears of the button before it is asked to leave, so the
    // refused click is recorded too.
    EXPECT_EQ(stub(12).buttons, (QVector<int>{kButtonNext, kButtonNext}));

    // Back re-enters the first page without asking the second.
    wizardPage(4).WP_Back();
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(stub(12).entered, 2);
    EXPECT_EQ(stub(4).asked, 0);
    EXPECT_EQ(top(), -1);
    EXPECT_EQ(app.beeps, 0);
}

// The answer -1 ends the workflow: 12 is pushed (top goes from -1 to 0) and the application is
// asked to quit, but no other page is entered.
TEST_F(Wizard, NextAnsweredMinusOneQuits)
{
    open();
    order.next[12] = -1;
    wizardPage(12).WP_Next();
    EXPECT_EQ(app.quits, 1);
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(top(), 0) << "the page left is on the stack";
    EXPECT_EQ(window->lastStatusBarPage(), -1) << "the step list hears -1";
}

// A page that sets cancel in its button hook stops the step there: it is not asked to leave, and
// Back does not beep although the stack is empty.
TEST_F(Wizard, ACancelledButtonDoesNothing)
{
    open();
    stub(12).onButton = [](bool& cancel, int) { cancel = true; };
    wizardPage(12).WP_Next();
    wizardPage(12).WP_Back();
    wizardPage(12).WP_Help();
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(stub(12).asked, 0);
    EXPECT_EQ(stub(12).entered, 1);
    EXPECT_EQ(app.beeps, 0);
    EXPECT_TRUE(app.helpFiles.isEmpty()) << "help cancelled by the page opens nothing";
}

TEST_F(Wizard, BackOnAnEmptyStackBeepsAndReEnters)
{
    open();
    wizardPage(12).WP_Back();
    EXPECT_EQ(app.beeps, 1);
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(stub(12).entered, 2);
    EXPECT_EQ(top(), -1);
}

// Pages 22 and 55 are asked once when Back leaves them and 21 is not. leaves is false for all
// three, yet Back still lands on 54, the page the jump put on the stack: a refusal does not hold
// Back up.
TEST_F(Wizard, BackAsksOnlyTheSoftProofStartAndAdvancedSettingsAndGoesOnAnyway)
{
    struct Row {
        int page;
        int asked;
    } rows[] = {{22, 1}, {55, 1}, {21, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        // Must come before open(): the window's pages are settled while it is set up, and with
        // flavor 0 there is no page 54.
        app.flavor = 2;  // pages 54 and 55 exist
        open();
        wizardPage(54).WP_Go(row.page);
        stub(row.page).leaves = false;
        wizardPage(row.page).WP_Back();
        EXPECT_EQ(stub(row.page).asked, row.asked);
        EXPECT_EQ(shown(), 54);
        delete window;
    }
}

// Back sets the track by the page it returns to. Here 53, 25, 51 and 15 make it 2, 12 turns 2 into
// 0 but leaves 1 alone, and 21 changes nothing. In the third row the jumps stack 12 and 53; Back
// pops 53 and track 0 becomes 2.
TEST_F(Wizard, TrackRulesOfBack)
{
    struct Row {
        const char* name;
        int trackBefore, target, trackAfter;
    } rows[] = {
        {"identification onto the welcome page ends it", 2, 12, 0},
        {"identification onto the monitor page stays", 2, 53, 2},
        {"normal onto the monitor page", 0, 53, 2},
        {"matching onto the display type page", 1, 25, 2},
        {"profile only onto make and model", 4, 51, 2},
        {"check onto the controls page", 5, 15, 2},
        {"normal onto another page stays", 0, 21, 0},
        {"matching onto the welcome page stays", 1, 12, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open();
        wizardPage(12).WP_Go(row.target);
        wizardPage(row.target).WP_Go(21);
        WizardState::shared().setTrack(row.trackBefore);
        int trackSeen = -1;
        // Set after the first visit to the target, so it records the entry made by Back; a
        // trackSeen of -1 would mean the page was not entered again.
        stub(row.target).onEnter = [&] { trackSeen = track(); };
        wizardPage(21).WP_Back();
        EXPECT_EQ(shown(), row.target);
        EXPECT_EQ(track(), row.trackAfter);
        EXPECT_EQ(trackSeen, row.trackAfter) << "the page entered sees the new track";
        EXPECT_EQ(Utils::IsUnisync(), row.trackAfter == 1);
        delete window;
    }
}

TEST_F(Wizard, IsUnisyncExactlyOnTrackOne)
{
    for (int t : {0, 1, 2, 4, 5}) {
        WizardState::shared().setTrack(t);
        EXPECT_EQ(Utils::IsUnisync(), t == 1) << t;
        EXPECT_EQ(world.help.isUnisync(), false) << "the plain router keeps its own answer";
    }
    open();
    // Built once, before the tracks are set, so its answers have to follow WizardState at the time
    // of the call and not when the router was made.
    auto router = help.router([this] { return sheet().CurrentPage(); });
    for (int t : {0, 1, 2}) {
        WizardState::shared().setTrack(t);
        EXPECT_EQ(router.wizardTrack(), t);
        EXPECT_EQ(router.isUnisync(), t == 1);
    }
}

TEST_F(Wizard, JumpsAndPagesWithoutAnObject)
{
    open();
    EXPECT_TRUE(wizardPage(12).WP_Go(12)) << "a jump to the page shown";
    EXPECT_EQ(stub(12).asked, 1);
    EXPECT_EQ(stub(12).entered, 2);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(WizardState::shared().returnEntry(0), 12);

    // These numbers have no page object here. A jump to one answers false with one beep, and the
    // stack keeps the single 12 pushed above.
    for (int missing : {50, 27, 10, 26, 30, 31, 40}) {
        SCOPED_TRACE(missing);
        const int beeps = app.beeps;
        EXPECT_FALSE(wizardPage(12).WP_Go(missing));
        EXPECT_EQ(shown(), 12);
        EXPECT_EQ(top(), 0) << "the stack as it was";
        EXPECT_EQ(app.beeps, beeps + 1);
    }

    // Unlike the answer -1, which leaves the old page pushed, a number without a page must not
    // grow the stack: top stays 0.
    order.next[12] = 40;
    wizardPage(12).WP_Next();
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(window->lastStatusBarPage(), 12) << "the step list shows the page again";
}

TEST_F(Wizard, HelpAndAction)
{
    open();
    wizardPage(12).WP_Help();
    EXPECT_EQ(app.helpFiles, QStringList{"INF_Welcome.htm"});
    stub(12).onButton = [](bool& cancel, int) { cancel = true; };
    wizardPage(12).WP_Action();
    stub(12).onButton = {};
    wizardPage(12).WP_Action();
    EXPECT_EQ(stub(12).buttons, (QVector<int>{kButtonHelp, kButtonAction, kButtonAction}));
    EXPECT_EQ(shown(), 12);
    EXPECT_EQ(stub(12).entered, 1);
}

// Editing starts the identification track afresh: one display leads straight to 25, two or more to
// 53. The jump to 21 first puts 12 on the stack, so a top of -1 shows that the stack was cleared.
TEST_F(Wizard, EditDisplayInformation)
{
    struct Row {
        int displays, target;
    } rows[] = {{1, 25}, {2, 53}, {3, 53}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.displays);
        app.displays = row.displays;
        open();
        wizardPage(12).WP_Go(21);
        stub(21).EditDisplayInformation();
        EXPECT_EQ(shown(), row.target);
        EXPECT_EQ(track(), 2);
        EXPECT_EQ(top(), -1);
        const int beeps = app.beeps;
        wizardPage(row.target).WP_Back();
        EXPECT_EQ(app.beeps, beeps + 1) << "nothing to go back to";
        delete window;
    }
}

// Track and stack change only after the page agrees to be left, so track 4 and the 12 pushed by
// the jump both survive a refusal.
TEST_F(Wizard, EditDisplayInformationRefusedKeepsTrackAndStack)
{
    open();
    wizardPage(12).WP_Go(21);
    WizardState::shared().setTrack(4);
    stub(21).leaves = false;
    stub(21).EditDisplayInformation();
    EXPECT_EQ(shown(), 21);
    EXPECT_EQ(track(), 4);
    EXPECT_EQ(top(), 0);
}

// gFullCalibration ends up true in all four rows, even when the page refuses or the target has no
// page. With two displays, flavor 1 heads for the chooser and stays on 12, while flavor 0 goes to
// 1.
TEST_F(Wizard, FullCalibrationMenuItem)
{
    struct Row {
        const char* name;
        int displays, flavor;
        bool leaves;
        int shownAfter;
    } rows[] = {
        {"one display, mode 2", 1, 2, true, 1},
        {"two displays, mode 0", 2, 0, true, 1},
        {"two displays, mode 1: the display chooser has no page", 2, 1, true, 12},
        {"refused", 1, 0, false, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app.displays = row.displays;
        app.flavor = row.flavor;
        // app outlives the rows and the item sets this flag, so without the reset the check could
        // pass on the previous row's value.
        app.g.gFullCalibration = false;
        open();
        const int now = shown();
        stub(now).leaves = row.leaves;
        EXPECT_TRUE(stub(now).handleMenuItem("MenuItemGoFullCalibration"));
        EXPECT_EQ(shown(), row.shownAfter);
        EXPECT_TRUE(app.g.gFullCalibration);
        delete window;
    }
}

// True means that the page took the item, not that another page is shown: from 21 the first row
// ends on 0, the second on 12 and the other five on 21.
TEST_F(Wizard, MenuHandlersByName)
{
    struct Row {
        const char* item;
        int shownAfter;
    } rows[] = {
        {"MenuItemGoBeforeAfter", 0},       {"MenuItemGoWelcome", 12},         {"MenuItemGoBeforeYouBegin", 21},
        {"MenuItemGoCheckCalibration", 21}, {"MenuItemGoCurrentSettings", 21}, {"MenuItemGoSelectDisplay", 21},
        {"MenuItemGoSelectTarget", 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        open();
        wizardPage(12).WP_Go(21);
        EXPECT_TRUE(stub(21).handleMenuItem(row.item));
        EXPECT_EQ(shown(), row.shownAfter);
        delete window;
    }
    open();
    EXPECT_FALSE(stub(12).handleMenuItem("MenuItemAbout"));
    EXPECT_TRUE(stub(12).handleMenuItem("MenuItemMatchDisplays"));
    EXPECT_EQ(track(), 1);
    EXPECT_EQ(top(), -1);
}

// An item is offered to the page first and then to the handler passed in. application lists what
// reached that handler, so the full calibration item, taken by the page, is absent from it.
TEST_F(Wizard, APageHandlesItsMenuItemsBeforeTheApplication)
{
    open();
    QStringList application;
    const auto route = window->commandRoute([&](const QString& item) {
        application.append(item);
        return true;
    });
    EXPECT_TRUE(route.dispatch("MenuItemGoFullCalibration"));
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(route.dispatch("MenuItemPreferences"));
    EXPECT_EQ(application, QStringList{"MenuItemPreferences"});
    EXPECT_TRUE(route.dispatch("EditSelectAll")) << "the help viewer's own handler";
    EXPECT_EQ(application, QStringList{"MenuItemPreferences"});
}

// The track enables or disables the two menus through their own menu actions, while the items
// inside stay enabled on every track tried. Both items start disabled, so the first pass shows
// that setting the track enables them.
TEST_F(Wizard, GoAndActionMenusOnlyOnTheNormalTrack)
{
    QMenu go, action;
    QAction full("Full"), match("Match");
    full.setEnabled(false);
    match.setEnabled(false);
    app.g.MenuGo = &go;
    app.g.MenuAction = &action;
    app.g.MenuItemGoFullCalibration = &full;
    app.g.MenuItemMatchDisplays = &match;
    open();
    for (int t : {0, 1, 2, 4, 5, 0}) {
        SCOPED_TRACE(t);
        WizardState::shared().setTrack(t);
        EXPECT_EQ(go.menuAction()->isEnabled(), t == 0);
        EXPECT_EQ(action.menuAction()->isEnabled(), t == 0);
        EXPECT_TRUE(full.isEnabled());
        EXPECT_TRUE(match.isEnabled());
    }
    full.setEnabled(false);
    wizardPage(12).WP_Go(21);
    EXPECT_TRUE(full.isEnabled()) << "a page change enables the items again";

    QMenuBar bar;
    bar.addMenu(&go);
    window->watchMenus(bar);
    full.setEnabled(false);
    emit go.aboutToShow();
    EXPECT_TRUE(full.isEnabled()) << "and so does a menu about to show";
    // The menus and actions are locals and die with the test body, before TearDown runs, so the
    // window is deleted here while they still exist.
    delete window;
}

// An index gives either a file name or one message, so the counts must add up: 0 to 110 makes 111
// indexes, 55 + 9 = 64 are known, and the other 47 are 44, 56 to 99, 109 and 110.
TEST(TranslateHelpIndex, WholeTable)
{
    QStringList messages;
    const auto message = [&](const QString& text) { messages.append(text); };
    int known = 0;
    for (int n = 0; n <= 110; ++n)
        if (!WizardPage::TranslateHelpIndex(n, message).isEmpty())
            ++known;
    EXPECT_EQ(known, 55 + 9) << "0 to 55 without 44, and 100 to 108";
    EXPECT_EQ(messages.size(), 111 - known);
    messages.clear();
    EXPECT_EQ(WizardPage::TranslateHelpIndex(46, message), "CAL_ProfileCreated.htm");
    EXPECT_EQ(WizardPage::TranslateHelpIndex(53, message), "kTGT_Monitor.htm");
    EXPECT_EQ(WizardPage::TranslateHelpIndex(103, message), "INF_ExpertConsole.htm");
    EXPECT_EQ(WizardPage::TranslateHelpIndex(21, message), WizardPage::TranslateHelpIndex(47, message));
    EXPECT_EQ(WizardPage::TranslateHelpIndex(33, message), WizardPage::TranslateHelpIndex(35, message));
    EXPECT_EQ(WizardPage::TranslateHelpIndex(32, message), WizardPage::TranslateHelpIndex(49, message));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(WizardPage::TranslateHelpIndex(44, message), "");
    EXPECT_EQ(WizardPage::TranslateHelpIndex(56, message), "");
    EXPECT_EQ(messages,
              (QStringList{"WizardPage.TranslateHelpIndex - unknown index 44",
                           "WizardPage.TranslateHelpIndex - unknown index 56"}));
}

}  // namespace
}  // namespace zentyr::app::test
