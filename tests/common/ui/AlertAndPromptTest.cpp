// The alert box and the modal text prompt: geometry and outcomes of their edge cases.
#include "common/ui/AlertDialog.h"
#include "common/ui/TextPromptWindowModal.h"
#include "tests/common/ui/DialogFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zentyr::ui {
namespace {

using test::press;

// Gives the top left corner that centres a window. The screen's own offset is added, so it also
// works for a display that does not start at 0,0. A 580 by 270 window on a 1920 by 1080 screen at
// the origin lands at 670,405.
QPoint centredOn(const QRect& screen, QSize size)
{
    return {screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2};
}

// googletest builds a new fixture for each test. The dialogs are locals of the test bodies, so
// they are destroyed before the world whose context they were given.
class AlertAndPrompt : public testing::Test {
protected:
    test::DialogWorld world;
    // A QPixmap needs a running QGuiApplication, so one must exist by the time this member is
    // initialised.
    QPixmap icon = drawZentyrCIcon(72);
};

TEST_F(AlertAndPrompt, AlertGeometry)
{
    // Enlarging by 50 adds 50 to the window height (270 to 320), the button row (232 to 282) and
    // the text height (190 to 240), while widths and left edges stay. A negative enlargement
    // counts as none.
    struct Row {
        const char* name;
        AlertRequest request;
        QSize size;
        int buttonTop, textHeight;
        bool cancelShown, boxShown;
    } rows[] = {
        {"plain, OK only", {.message = "Done."}, {580, 270}, 232, 190, false, false},
        {"with Cancel", {.message = "Go on?", .showCancel = true}, {580, 270}, 232, 190, true, false},
        {"with the box", {.message = "Note", .offerDontShow = true}, {580, 270}, 232, 190, false, true},
        {"enlarged by 50",
         {.message = "Long", .showCancel = true, .offerDontShow = true, .enlarge = 50},
         {580, 320},
         282,
         240,
         true,
         true},
        {"enlargement 0 or less", {.message = "Short", .enlarge = -5}, {580, 270}, 232, 190, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AlertDialog alert(world.context, row.request, icon);
        // Nothing here calls show(): the constructor has to do it.
        EXPECT_TRUE(alert.isVisible()) << "visible when constructed";
        EXPECT_EQ(alert.size(), row.size);
        EXPECT_EQ(alert.OKButton()->pos(), QPoint(453, row.buttonTop));
        // Cancel keeps its place even in rows where it is not shown, so positions do not depend on
        // the options.
        EXPECT_EQ(alert.CancelButton()->pos(), QPoint(330, row.buttonTop));
        EXPECT_EQ(alert.DontShowBox()->y(), row.buttonTop);
        EXPECT_EQ(alert.DontShowText()->y(), row.buttonTop);
        EXPECT_EQ(alert.AlertText()->geometry(), QRect(124, 26, 428, row.textHeight));
        EXPECT_EQ(alert.controls().widget(u"AlertCanvas")->pos(), QPoint(30, 26));
        // isVisibleTo() tells whether the control itself was hidden, apart from the state of its
        // window.
        EXPECT_EQ(alert.CancelButton()->isVisibleTo(&alert), row.cancelShown);
        EXPECT_EQ(alert.DontShowBox()->isVisibleTo(&alert), row.boxShown);
        EXPECT_EQ(alert.DontShowText()->isVisibleTo(&alert), row.boxShown);
        EXPECT_EQ(alert.OKButton()->text(), "OK");
        EXPECT_EQ(alert.DontShowText()->text(), "Don't show this again");
        // The default button is the one Return presses, which the outcome test relies on.
        EXPECT_TRUE(alert.OKButton()->isDefault());
    }
}

TEST_F(AlertAndPrompt, AlertPlacement)
{
    // The main-screen flag wins over a given display, as the first row shows by passing the right
    // display and expecting the left screen. Without the flag the display decides, and without a
    // display the main screen is used.
    struct Row {
        const char* name;
        AlertRequest request;
        QRect screen;
    } rows[] = {
        {"main-screen flag", {.message = "m", .onMainScreen = true, .display = test::kRightDisplay}, test::kLeftRect},
        {"on the display object's display",
         {.message = "m", .onMainScreen = false, .display = test::kRightDisplay},
         test::kRightRect},
        {"no display object: the main screen", {.message = "m", .onMainScreen = false}, test::kLeftRect},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AlertDialog alert(world.context, row.request, icon);
        EXPECT_EQ(alert.pos(), centredOn(row.screen, {580, 270}));
    }
}

TEST_F(AlertAndPrompt, AlertOutcomes)
{
    // Each row acts on an open alert and then reads its answers. No nested event loop is needed,
    // because the clicks and keys are delivered directly.
    struct Row {
        const char* name;
        AlertRequest request;
        std::function<void(AlertDialog&)> act;
        bool cancelled, dontShow, hidden;
    } rows[] = {
        {"OK", {.message = "m", .showCancel = true}, [](AlertDialog& a) { a.OKButton()->click(); }, false, false, true},
        {"Cancel",
         {.message = "m", .showCancel = true},
         [](AlertDialog& a) { a.CancelButton()->click(); },
         true,
         false,
         true},
        {"ticked box kept",
         {.message = "m", .offerDontShow = true, .dontShowTicked = true},
         [](AlertDialog& a) { a.OKButton()->click(); },
         false,
         true,
         true},
        {"one click on the text unticks",
         {.message = "m", .offerDontShow = true, .dontShowTicked = true},
         [](AlertDialog& a) {
             // A click on the text toggles the box beside it. The box starts ticked, so one click
             // gives false and two give true again.
             QTest::mouseClick(a.DontShowText(), Qt::LeftButton, {}, QPoint(5, 5));
             a.OKButton()->click();
         },
         false,
         false,
         true},
        {"two clicks tick again",
         {.message = "m", .offerDontShow = true, .dontShowTicked = true},
         [](AlertDialog& a) {
             QTest::mouseClick(a.DontShowText(), Qt::LeftButton, {}, QPoint(5, 5));
             QTest::mouseClick(a.DontShowText(), Qt::LeftButton, {}, QPoint(5, 5));
             a.OKButton()->click();
         },
         false,
         true,
         true},
        {"read before any button: the state passed",
         {.message = "m", .offerDontShow = true, .dontShowTicked = true},
         [](AlertDialog&) {},
         false,
         true,
         false},
        {"Return presses OK",
         {.message = "m", .showCancel = true},
         [](AlertDialog& a) { press(a, Qt::Key_Return); },
         false,
         false,
         true},
        {"Escape presses neither",
         {.message = "m", .showCancel = true},
         [](AlertDialog& a) { press(a, Qt::Key_Escape); },
         false,
         false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AlertDialog alert(world.context, row.request, icon);
        // Input goes to a window that is really on screen; without this wait the keys could arrive
        // too early.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
        row.act(alert);
        // The Escape row expects no cancel and a window that stays open, where a plain QDialog
        // would close. Code that waits for an answer gets one only from a button or Return.
        EXPECT_EQ(alert.DidCancel(), row.cancelled);
        // The ticked state is readable before any button is pressed, and OK keeps it.
        EXPECT_EQ(alert.DontShow(), row.dontShow);
        // A button hides the alert but does not destroy it, so its answers can still be read
        // afterwards.
        EXPECT_EQ(!alert.isVisible(), row.hidden);
    }
}

TEST_F(AlertAndPrompt, ReactivationRepaintsInTheDialogColour)
{
    AlertDialog alert(world.context, {.message = "m"}, icon);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
    // The image is measured in its own pixels, so the points below match the layout only at a
    // device pixel ratio of 1.
    const QImage shot = alert.grab().toImage();
    // This point lies above the text and the icon canvas, which both start at y 26, so it shows
    // bare background.
    EXPECT_EQ(QColor(shot.pixel(300, 5)), QColor(0x2F, 0x2F, 0x2F));
    // The last pixel of a 580 by 270 window, counted from 0: the background must reach the corner.
    EXPECT_EQ(QColor(shot.pixel(579, 269)), QColor(0x2F, 0x2F, 0x2F));
}

TEST_F(AlertAndPrompt, PromptLayoutsAndPlacement)
{
    // Giving a mask selects the second layout: a smaller prompt, a larger font and a field 35
    // pixels narrower on each side (123 + 35 = 158, 375 - 70 = 305), so both fields share one
    // centre line. The masked row names no display and so also checks the fallback to the main
    // screen.
    struct Row {
        const char* name;
        TextPromptRequest request;
        QRect field;
        int promptHeight, pixelSize;
        Qt::Alignment alignment;
        QRect screen;
    } rows[] = {
        {"standard",
         {.title = "Save As...", .prompt = "Save Display Profile:", .display = test::kRightDisplay},
         {123, 110, 375, 22},
         72,
         13,
         Qt::AlignLeft,
         test::kRightRect},
        {"masked",
         {.title = "Code", .prompt = "Code:", .mask = "999-999"},
         {158, 91, 305, 22},
         55,
         16,
         Qt::AlignHCenter,
         test::kLeftRect},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextPromptWindowModal prompt(world.context, row.request, icon);
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_EQ(prompt.size(), QSize(525, 223));
        EXPECT_EQ(prompt.windowTitle(), row.request.title);
        EXPECT_EQ(prompt.ProfileNameText()->geometry(), row.field);
        EXPECT_EQ(prompt.PromptText()->height(), row.promptHeight);
        EXPECT_EQ(prompt.ProfileNameText()->font().pixelSize(), row.pixelSize);
        // Tested with & because the alignment value can hold a vertical flag as well.
        EXPECT_TRUE(prompt.ProfileNameText()->alignment() & row.alignment);
        EXPECT_FALSE(prompt.ProfileNameText()->hasFrame());
        EXPECT_EQ(prompt.OKButton()->pos(), QPoint(392, 181));
        EXPECT_EQ(prompt.CancelButton()->pos(), QPoint(264, 181));
        // The window size is the same in both layouts, so one size serves for centring on either
        // screen.
        EXPECT_EQ(prompt.pos(), centredOn(row.screen, {525, 223}));
    }
}

TEST_F(AlertAndPrompt, PromptOutcomes)
{
    // Separates what the field shows at the start from what Reply() gives at the end. They differ
    // when text is typed, and when the prompt is cancelled or left open, where the reply stays
    // empty although the field holds text.
    struct Row {
        const char* name;
        QString defaultText;
        std::function<void(TextPromptWindowModal&)> act;
        QString shownAtStart;
        bool cancelled;
        QString reply;
        bool hidden;
    } rows[] = {
        {"an 80-character default shows 64", QString(80, 'a'), [](TextPromptWindowModal& p) { p.OKButton()->click(); },
         QString(64, 'a'), false, QString(64, 'a'), true},
        {"exactly 64 shows whole", QString(64, 'b'), [](TextPromptWindowModal& p) { p.OKButton()->click(); },
         QString(64, 'b'), false, QString(64, 'b'), true},
        {"the reply keeps its spaces", "",
         [](TextPromptWindowModal& p) {
             // Two blanks stand at each end; the reply must keep them, so trimming is left to the
             // caller.
             QTest::keyClicks(p.ProfileNameText(), "  Studio left  ");
             p.OKButton()->click();
         },
         "", false, "  Studio left  ", true},
        {"OK with an empty field", "", [](TextPromptWindowModal& p) { p.OKButton()->click(); }, "", false, "", true},
        {"Cancel after typing", "x",
         [](TextPromptWindowModal& p) {
             // The typed text must not leak into the reply after Cancel.
             QTest::keyClicks(p.ProfileNameText(), "typed");
             p.CancelButton()->click();
         },
         "x", true, "", true},
        {"no more than 64 characters typed", "",
         [](TextPromptWindowModal& p) {
             // Six characters too many: the field takes the first 64 and drops the rest.
             QTest::keyClicks(p.ProfileNameText(), QString(70, 'z'));
             p.OKButton()->click();
         },
         "", false, QString(64, 'z'), true},
        {"Return presses OK", "name", [](TextPromptWindowModal& p) { press(p, Qt::Key_Return); }, "name", false, "name",
         true},
        {"Escape presses neither", "name", [](TextPromptWindowModal& p) { press(p, Qt::Key_Escape); }, "name", false,
         "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No mask is set, because QLineEdit would then take its maximum length from the mask and
        // the limit of 64 would not apply.
        TextPromptWindowModal prompt(world.context,
                                     {.title = "Save As...", .prompt = "Name:", .defaultText = row.defaultText}, icon);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
        prompt.ProfileNameText()->setFocus();
        // Read before the action, since typing changes the field. The 80-character default is
        // already cut to 64 here.
        EXPECT_EQ(prompt.ProfileNameText()->text(), row.shownAtStart);
        EXPECT_EQ(prompt.ProfileNameText()->maxLength(), 64);
        row.act(prompt);
        // Escape gives false here and an empty reply, the same pair as OK on an empty field; only
        // the window still being open tells the two apart.
        EXPECT_EQ(prompt.DidCancel(), row.cancelled);
        EXPECT_EQ(prompt.Reply(), row.reply);
        EXPECT_EQ(!prompt.isVisible(), row.hidden);
    }
}

}  // namespace
}  // namespace zentyr::ui
