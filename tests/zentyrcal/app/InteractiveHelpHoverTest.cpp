// The interactive help as the pointer asks for it, through the real main window's pane: hover
// only while the main window is active, and a page's own help on arrival, or when the window
// is shown again, whatever lies under the resting pointer.
#include "common/ui/HelpOnHover.h"
#include "tests/zentyrcal/app/HelpPaneFixture.h"
#include "zentyrcal/wizard/StubPages.h"
#include "zentyrcal/wizard/WizardPage.h"

namespace zentyr::app::test {
namespace {

TEST_F(HelpPane, HoverOnlyWhileTheMainWindowIsActivePageChangesAlways)
{
    AppDialog& w = openWithHelp();
    EXPECT_EQ(pane(), "welcome page") << "the first page's help once docked";
    const auto hover = [this](QWidget& control) { pointTo(control); };
    w.IsActiveWindow = false;  // another window of the program is active
    hover(*w.NextButton());
    EXPECT_EQ(pane(), "welcome page");
    wizardPage(12).WP_Go(kSelectCurvePage);
    EXPECT_EQ(pane(), "select curve page") << "page help has no such condition";
    wizardPage(kSelectCurvePage).WP_Back();
    w.IsActiveWindow = true;
    hover(*w.NextButton());
    EXPECT_EQ(pane(), "next on welcome");
    hover(*w.btn_ClickToLearn());
    EXPECT_EQ(pane(), "the help button") << "the click-to-learn label shows the Help button's help";
}

// A page entered under a pointer at rest shows its own help, whichever of its controls comes to
// lie under the pointer, as the page is shown or once a window over it closes; the pointer's
// next move onto a control asks for that control's help again (here none: the blank page).
TEST_F(HelpPane, APageShowsItsOwnHelpOnArrivalWhateverLiesUnderTheRestingPointer)
{
    enum class Route { Next, Go, Back };
    enum class Under { AsThePageIsShown, AfterAWindowClosed };
    struct Case {
        const char* name;
        Route route;
        Under under;
        int page;
        const char* pane;
    };
    const Case cases[] = {
        {"Next, shown under the pointer", Route::Next, Under::AsThePageIsShown, 4, "select workflow page"},
        {"Next, uncovered by a closing window", Route::Next, Under::AfterAWindowClosed, 4, "select workflow page"},
        {"Go, shown under the pointer", Route::Go, Under::AsThePageIsShown, kSelectCurvePage, "select curve page"},
        {"Go, uncovered by a closing window", Route::Go, Under::AfterAWindowClosed, kSelectCurvePage,
         "select curve page"},
        {"Back, shown under the pointer", Route::Back, Under::AsThePageIsShown, 12, "welcome page"},
        {"Back, uncovered by a closing window", Route::Back, Under::AfterAWindowClosed, 12, "welcome page"},
    };
    write(file("INF_SelectWorkflow.htm"), "select workflow page");
    AppDialog& w = openWithHelp();
    w.IsActiveWindow = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (shown() != 12)
            wizardPage(shown()).WP_Back();
        if (c.route == Route::Back) {
            ASSERT_TRUE(wizardPage(12).WP_Go(kSelectCurvePage));
        }
        // A control of the page with no help of its own, where the pointer rests.
        StubPage& target = stub(c.page);
        auto* control = new ui::HelpPushButton(&router, &target);
        control->setObjectName("RestingUnder");
        control->show();
        target.onEnter = [&] {
            if (c.under == Under::AsThePageIsShown)
                enterUnmoved(*control);
        };
        pointerAt += QPoint(1, 1);  // the pointer came to rest where the page will show the control

        if (c.route == Route::Next) {
            wizardPage(12).WP_Next();
        } else if (c.route == Route::Go) {
            ASSERT_TRUE(wizardPage(12).WP_Go(c.page));
        } else {
            wizardPage(kSelectCurvePage).WP_Back();
        }
        ASSERT_EQ(shown(), c.page);
        if (c.under == Under::AfterAWindowClosed)
            enterUnmoved(*control);
        EXPECT_EQ(pane(), c.pane);
        EXPECT_FALSE(help.mBlank);

        pointTo(*control);
        EXPECT_EQ(pane(), "blank") << "pointed at: the control's help, and it has none";
        target.onEnter = nullptr;
        delete control;
    }
}

// A main window shown again after it was hidden (the display-analysis program ran in its
// place) shows its page's own help, whatever a control left in the pane before; a control that
// comes to lie under the resting pointer asks for nothing until the pointer moves.
TEST_F(HelpPane, AWindowShownAgainShowsItsPagesOwnHelp)
{
    AppDialog& w = openWithHelp();
    w.show();
    w.IsActiveWindow = true;
    ASSERT_EQ(pane(), "welcome page");
    pointTo(*w.ShortcutsCombo());  // the popup's row chosen, the pointer over the popup
    EXPECT_EQ(pane(), "blank") << "this tree has no help for the popup";
    w.hide();
    pointerAt += QPoint(200, 120);  // at work in the other program
    w.show();
    w.IsActiveWindow = true;  // activated again, as the program brings it to the front
    EXPECT_EQ(pane(), "welcome page");
    EXPECT_FALSE(help.mBlank);
    enterUnmoved(*w.NextButton());
    EXPECT_EQ(pane(), "welcome page") << "shown under the resting pointer: not pointed at";
    pointTo(*w.NextButton());
    EXPECT_EQ(pane(), "next on welcome");
}

}  // namespace
}  // namespace zentyr::app::test
