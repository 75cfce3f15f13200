// The main window: its layout after Open, the language adjustments, the Action button's
// width, the title, keys, moves, activation and closing.
#include "common/ui/StatusIndicatorControl.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QMenuBar>
#include <QTest>

namespace zentyr::app::test {
namespace {

// The expected rectangles are absolute places within the parent. The sheet ends at x 999, while
// the help viewer starts at 988 and ends at 988 + 292 = 1280, the full content width checked
// below.
TEST_F(Wizard, LayoutAfterOpen)
{
    AppDialog& w = open();
    struct Row {
        const char* name;
        QWidget* control;
        QRect place;
        bool visible;
    } rows[] = {
        {"sheet", w.PagePanel1(), {0, 0, 999, 677}, true},
        {"Back", w.BackButton(), {761, 638, 100, 22}, true},
        {"Next", w.NextButton(), {875, 638, 100, 22}, true},
        {"Help", w.HelpButton(), {875, 81, 100, 22}, false},
        {"step list", w.StatusBar1(), {10, 184, 167, 438}, true},
        {"Action", w.ActionButton(), {1318, 836, 100, 22}, false},
        {"shortcuts popup", w.ShortcutsCombo(), {14, 596, 135, 20}, false},
        {"learn more", w.btn_ClickToLearn(), {990, 637, 280, 40}, true},
        {"help title", w.txtInteractiveHelp(), {990, 0, 280, 56}, true},
        {"dock button", w.DockHelpButton(), {939, 77, 29, 20}, true},
        {"help viewer", w.HelpViewer(), {988, 68, 292, 542}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An assertion, not an expectation, because the next lines go through the pointer.
        ASSERT_NE(row.control, nullptr);
        EXPECT_EQ(row.control->geometry(), row.place);
        // isVisibleTo tells whether the control would show once w is shown, so the check does not
        // depend on the window being on screen. isVisible would be false for each control of an
        // unshown window.
        EXPECT_EQ(row.control->isVisibleTo(&w), row.visible);
    }
    EXPECT_EQ(w.content()->size(), QSize(1280, 677));
    EXPECT_EQ(w.btn_ClickToLearn()->text(), "Click to learn more...");
    EXPECT_EQ(w.btn_ClickToLearn()->font().pixelSize(), 16);
    EXPECT_TRUE(w.btn_ClickToLearn()->font().underline());
    EXPECT_EQ(w.txtInteractiveHelp()->text(), "Interactive Help");
    EXPECT_EQ(w.txtInteractiveHelp()->font().pixelSize(), 20);
    EXPECT_EQ(w.DockHelpButton()->text(), QString::fromUtf8("◄"));
    EXPECT_EQ(w.DockHelpButton()->toolTip(), "Hide Interactive Help");
    EXPECT_EQ(w.BackButton()->text(), "Back");
    EXPECT_EQ(w.NextButton()->text(), "Next");
    EXPECT_EQ(w.windowTitle(), QString("ZentyrCal ") + applicationVersion().shortText());
    EXPECT_EQ(sheet().count(), WizardSheet::kPanels);
}

TEST_F(Wizard, TheTablesAreSound)
{
    // The kind is added before the check, so that checkWindow gets a set of kinds that can make
    // the sheet.
    world.kinds.add("WizardSheet",
                    [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) {
                        return new WizardSheet(parent);
                    });
    // Counts the declarations checked. Without it the test would also pass when no declaration is
    // named AppDialog and the loop body never reaches the check.
    int found = 0;
    for (const auto& declared : ui::builder::declaredWindows()) {
        if (declared.name != "AppDialog")
            continue;
        ++found;
        // Comparing with an empty list, instead of asking isEmpty, makes a failure print the
        // problems found.
        EXPECT_EQ(ui::builder::checkWindow(declared, world.kinds, world.context.build.texts), QStringList());
    }
    EXPECT_EQ(found, 1);
}

TEST_F(Wizard, MenuBarAddsItsOwnHeight)
{
    AppDialog& w = open();
    w.menuBar()->addMenu("File");
    w.show();
    // Lets the events posted by show() run, so that the sizes are read after the menu bar has been
    // laid out.
    QApplication::processEvents();
    EXPECT_EQ(w.content()->size(), QSize(1280, 677));
    // The content keeps its 677, so the menu bar's height has to come on top of it.
    EXPECT_GT(w.height(), 677);
}

// Widened buttons keep their right edge: Help goes from 875 + 100 to 825 + 150, both 975, and Back
// from 761 + 100 to 756 + 105, both 861. The FRA and fra rows expect the same places, so the case
// of the code must not matter.
TEST_F(Wizard, LanguageAdjustments)
{
    struct Row {
        const char* language;
        QRect help, back;
        int stepListLeft;
    } rows[] = {
        {"ENU", {875, 81, 100, 22}, {761, 638, 100, 22}, 10}, {"RUS", {825, 81, 150, 22}, {761, 638, 100, 22}, 6},
        {"KOR", {825, 81, 150, 22}, {761, 638, 100, 22}, 6},  {"FRA", {875, 81, 100, 22}, {756, 638, 105, 22}, 10},
        {"fra", {875, 81, 100, 22}, {756, 638, 105, 22}, 10}, {"JPN", {875, 81, 100, 22}, {761, 638, 100, 22}, 6},
        {"DEU", {875, 81, 100, 22}, {761, 638, 100, 22}, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        // Set before open(), because the adjustments are expected to be in place as soon as it
        // returns.
        app.language = row.language;
        AppDialog& w = open();
        EXPECT_EQ(w.HelpButton()->geometry(), row.help);
        EXPECT_FALSE(w.HelpButton()->isVisibleTo(&w));
        EXPECT_EQ(w.BackButton()->geometry(), row.back);
        EXPECT_EQ(w.StatusBar1()->pos(), QPoint(row.stepListLeft, 184));
        // Ends this row's window, so that the next open() lays out a new one for its own language.
        delete window;
    }
}

// The button is 100 wide at first. A caption of 90 leaves it alone; one of 95 needs 95 + 10 = 105,
// so the button grows to 115, and its left edge moves to 1418 - 115 = 1303.
TEST_F(Wizard, ActionButtonFitsItsCaption)
{
    AppDialog& w = open();
    w.fitActionButton(90);
    EXPECT_EQ(w.ActionButton()->geometry(), QRect(1318, 836, 100, 22)) << "90 + 10 fits";
    w.fitActionButton(95);
    EXPECT_EQ(w.ActionButton()->geometry(), QRect(1303, 836, 115, 22)) << "right edge 1418 kept";
}

TEST_F(Wizard, InstanceIsMadeOnceAndExistsNeverMakesIt)
{
    EXPECT_FALSE(AppDialog::exists());
    // Asked a second time because a window made by the first question would show only here.
    EXPECT_FALSE(AppDialog::exists());
    AppDialog& w = open();
    EXPECT_TRUE(AppDialog::exists());
    EXPECT_EQ(&AppDialog::instance(), &w);
}

TEST_F(Wizard, FirstPage)
{
    struct Row {
        const char* name;
        int flavor;
        bool oneClick;
        int first;
    } rows[] = {
        {"mode 0", 0, false, 12},
        {"mode 1", 1, false, 12},
        {"mode 2", 2, false, 54},
        {"one click", 1, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both settings are made before open(), which picks the first page from them. The last row
        // keeps mode 1 and still starts on page 1, so one click outweighs the mode there.
        app.flavor = row.flavor;
        app.oneClick = row.oneClick;
        open();
        EXPECT_EQ(shown(), row.first);
        EXPECT_EQ(sheet().currentIndex(), row.first);
        EXPECT_EQ(stub(row.first).entered, 1);
        // In the one-click row page 21 is entered once as well, although page 1 is the one left on
        // show.
        EXPECT_EQ(stub(21).entered, row.oneClick ? 1 : 0);
        // Page 54 is expected in the sheet in mode 2 and must be absent in the other rows.
        EXPECT_EQ(sheet().page(54) != nullptr, row.flavor == 2);
        EXPECT_EQ(window->lastStatusBarPage(), row.first);
        EXPECT_EQ(top(), -1);
        EXPECT_EQ(stub(row.first).parentWidget(), sheet().widget(row.first)) << "embedded in its panel";
        EXPECT_EQ(stub(row.first).geometry(), QRect(0, 0, 999, 677));
        delete window;
    }
}

// The rows share one window and must stay in this order, since each starts on the page the last
// one left: 12, then 4, 12 and 4 again. In the last two rows the button for the key is disabled,
// so page 4 stays.
TEST_F(Wizard, KeysPushOnlyEnabledButtons)
{
    AppDialog& w = open();
    struct Row {
        const char* name;
        Qt::Key key;
        bool nextEnabled, backEnabled;
        int shownAfter;
    } rows[] = {
        {"Return", Qt::Key_Return, true, true, 4},
        {"Escape", Qt::Key_Escape, true, true, 12},
        {"Enter", Qt::Key_Enter, true, true, 4},
        {"Escape with Back disabled", Qt::Key_Escape, true, false, 4},
        {"Return with Next disabled", Qt::Key_Return, false, true, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w.NextButton()->setEnabled(row.nextEnabled);
        w.BackButton()->setEnabled(row.backEnabled);
        QTest::keyClick(&w, row.key);
        EXPECT_EQ(shown(), row.shownAfter);
    }
    EXPECT_FALSE(w.Event_KeyDown(-1, "\r")) << "Next is disabled";
    w.BackButton()->setEnabled(true);
    // The result tells whether the key was used: Escape is, now that Back is enabled, and a plain
    // letter is not.
    EXPECT_TRUE(w.Event_KeyDown(-1, "\x1b"));
    EXPECT_FALSE(w.Event_KeyDown(-1, "a"));
}

TEST_F(Wizard, ADragGivesOneReplacementAfterTheRelease)
{
    app.displayId = zentyr::test::kRightDisplay;
    AppDialog& w = open();
    WizardState::shared().setTrack(2);
    w.show();
    // Stands in for a held mouse button. While it is true the window may be moved but must not be
    // put back.
    buttonDown = true;
    w.move(2500, 300);  // partly off the right edge of the right display
    w.move(2600, 320);
    w.move(2700, 340);
    // The three moves must share a timer; one timer each would give several re-placements after
    // the release.
    EXPECT_EQ(w.findChildren<ui::WindowMovedTimer*>().size(), 1) << "one timer for the whole drag";
    QTest::qWait(120);
    EXPECT_EQ(w.pos(), QPoint(2700, 340)) << "nothing while the button is down";
    buttonDown = false;
    QTest::qWait(80);
    EXPECT_TRUE(zentyr::test::kRightRect.contains(w.geometry())) << w.geometry().x() << "," << w.geometry().y();
    // The window went over the right edge, so it is pushed back just far enough for both right
    // edges to meet. QRect::right() is x + width - 1 on both sides, so the comparison is exact.
    EXPECT_EQ(w.geometry().right(), zentyr::test::kRightRect.right());
    QTest::qWait(120);
    EXPECT_EQ(w.fWindowMovedTimer, nullptr) << "the re-placement's own move starts no timer";
}

TEST_F(Wizard, MovesOnThePlaceTheSensorPageRecentre)
{
    struct Row {
        const char* name;
        int page;
        bool centred;
    } rows[] = {
        {"place the sensor", 1, true},
        {"another page", 21, false},
    };
    // Set once for both rows. The move below goes to (100, 50), yet the first row expects the
    // centre of the right display, so the display in use decides and not the place of the drop.
    app.displayId = zentyr::test::kRightDisplay;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppDialog& w = open();
        wizardPage(12).WP_Go(row.page);
        w.show();
        w.move(100, 50);
        // The re-placement comes from a timer, so the event loop has to run before the position is
        // read.
        QTest::qWait(80);
        if (row.centred)
            EXPECT_NEAR(w.geometry().center().x(), zentyr::test::kRightRect.center().x(), 1);
        else
            EXPECT_EQ(w.pos(), QPoint(100, 50));
        delete window;
    }
}

TEST_F(Wizard, ActivationClosesTheDevicePreview)
{
    AppDialog& w = open();
    app.softProofOpen = true;
    // The events are sent directly, so the result does not depend on whether the window system
    // really activates the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_TRUE(w.IsActiveWindow);
    EXPECT_EQ(app.softProofClosed, 1);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&w, &deactivate);
    EXPECT_FALSE(w.IsActiveWindow);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(app.softProofClosed, 1) << "with none open activation only sets IsActiveWindow";
}

TEST_F(Wizard, ClosingQuits)
{
    AppDialog& w = open();
    w.show();
    w.close();
    EXPECT_EQ(app.closes, 1);
    EXPECT_EQ(app.quits, 1);
    // No instance is left after close(), so w is not used again from here on.
    EXPECT_FALSE(AppDialog::exists());
}

TEST_F(Wizard, ThePaletteReachesTheWindowsButtons)
{
    AppDialog& w = open();
    // The window is used through the WizardButtons interface alone, as a palette would use it.
    ui::WizardButtons& buttons = w;
    buttons.NextButton()->click();
    EXPECT_EQ(shown(), 4);
    // click() works on a hidden button but does nothing on a disabled one, so Help has to stay
    // enabled while it is out of sight.
    buttons.HelpButton()->click();
    EXPECT_EQ(app.helpFiles, QStringList{"INF_SelectWorkflow.htm"}) << "the hidden Help button still works";
    buttons.BackButton()->click();
    EXPECT_EQ(shown(), 12);
}

}  // namespace
}  // namespace zentyr::app::test
