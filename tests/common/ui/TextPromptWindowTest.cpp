// The prompt window in both forms: layout, answers, centring by screen index and its keys
// through the real and the scripted dialog service.
#include "common/ui/TextPromptWindow.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/ScriptedDialogService.h"
#include "tests/common/ui/DialogFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zentyr::ui {
namespace {

using test::press;
using test::User;

// Screen 0 at the origin, screen 1 to its right; index 2 on is not attached.
std::optional<QRect> twoScreens(int64_t index)
{
    // Both screens sit at y 0 and differ in width and height, so a window centred by the wrong
    // screen's size would miss its expected corner on both axes.
    if (index == 0)
        return QRect(0, 0, 1920, 1080);
    if (index == 1)
        return QRect(1920, 0, 1280, 1024);
    // An index without a screen, negative or too large, gives no rectangle; the centring test
    // relies on this to see the window left in place.
    return std::nullopt;
}

class PromptWindow : public testing::Test {
protected:
    // The look carries the address of twoScreens, so the windows centre by these two rectangles
    // and not by the screens the test really runs on.
    TextPromptWindow::Look look() const { return {.icon = drawZentyrCIcon(64), .screens = &twoScreens}; }
    test::DialogWorld world;
};

// The constructor itself shows the window, so each row builds one, checks its layout, clicks one
// button and then reads the answer from the closed window.
TEST_F(PromptWindow, GeneralFormByTable)
{
    // The default text decides the layout. With one, the reply field is shown and the prompt is 28
    // high; without one, the field is hidden and the prompt grows to 64.
    struct Row {
        const char* name;
        PromptRequest request;
        bool pressOk;
        bool fieldShown, cancelShown;
        int promptHeight;
        bool cancelled;
        QString reply;
    } rows[] = {
        {"empty default: a message", {.prompt = "Done.", .showCancel = true}, true, false, true, 64, false, ""},
        {"default given back by OK",
         {.prompt = "Name:", .defaultText = "Office", .showCancel = true},
         true,
         true,
         true,
         28,
         false,
         "Office"},
        {"Cancel: cancelled, no reply",
         {.prompt = "Name:", .defaultText = "Office", .showCancel = true},
         false,
         true,
         true,
         28,
         true,
         ""},
        {"without Cancel", {.prompt = "Note", .showCancel = false}, true, false, false, 64, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextPromptWindow window(world.context, row.request, look());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.size(), QSize(519, 164));
        EXPECT_TRUE(window.windowTitle().isEmpty());
        EXPECT_EQ(window.ReplyText()->isVisibleTo(&window), row.fieldShown);
        EXPECT_EQ(window.CancelButton()->isVisibleTo(&window), row.cancelShown);
        EXPECT_EQ(window.PromptText()->geometry(), QRect(123, 26, 376, row.promptHeight));
        EXPECT_EQ(window.PromptText()->text(), row.request.prompt);
        EXPECT_EQ(window.ReplyText()->text(), row.request.defaultText);
        EXPECT_EQ(window.OKButton()->geometry(), QRect(393, 114, 99, 22));
        EXPECT_EQ(window.OKButton()->text(), "OK");
        EXPECT_EQ(window.CancelButton()->text(), "Cancel");
        (row.pressOk ? window.OKButton() : window.CancelButton())->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.DidCancel(), row.cancelled);
        // A cancelled prompt gives an empty reply even though the field still held the default:
        // the third row starts with "Office" and must end with "".
        EXPECT_EQ(window.Reply(), row.reply);
    }
}

// The corner is the screen's origin plus half the free space. For screen 1 that is 1920 + (1280 -
// 519) / 2 = 2300 and (1024 - 164) / 2 = 430; on screen 0 the odd 1401 halves to 700.
TEST_F(PromptWindow, CentresOnTheScreenByIndex)
{
    const QPoint unmoved(77, 55);
    struct Row {
        const char* name;
        int64_t index;
        std::optional<QPoint> at;  // none: left where it was
    } rows[] = {
        {"screen 1 at 1920, 0", 1, QPoint(2300, 430)},
        {"main screen, odd difference truncated", 0, QPoint(700, 458)},
        {"negative index: not moved", -1, std::nullopt},
        {"no screen attached: not moved", 2, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The window is built with index -1 so that the constructor leaves it alone; the move
        // after it then gives a known place from which DoCenterOnScreen either moves it or does
        // not.
        TextPromptWindow window(world.context, PromptRequest{.prompt = "p", .screenIndex = -1}, look());
        window.move(unmoved);
        window.DoCenterOnScreen(row.index);
        EXPECT_EQ(window.pos(), row.at.value_or(unmoved));
    }
    TextPromptWindow placed(world.context, PromptRequest{.prompt = "p", .screenIndex = 1}, look());
    EXPECT_EQ(placed.pos(), QPoint(2300, 430)) << "the constructor centres by its index";
    // The exact x is -1281 + 380.5 = -900.5. Truncating the finished sum gives -900, while halving
    // first to 380 and then adding would give -901, so the negative origin tells the two ways
    // apart.
    EXPECT_EQ(centredTopLeft(QRect(-1281, 0, 1280, 165), {519, 164}), QPoint(-900, 0))
        << "truncated toward zero as a whole";
}

// Both forms end their right button at x 699: 600 + 99 for OK alone, 521 + 178 for Learn More.
// Learn More is the OK button with another text and a wider frame, so code that asks for
// OKButton() reaches it too.
TEST_F(PromptWindow, WhatsNewNotice)
{
    struct Row {
        const char* name;
        bool learnMore;
        QRect ok;
        QString okText;
        std::optional<QRect> cancel;
    } rows[] = {
        {"OK alone", false, {600, 212, 99, 22}, "OK", std::nullopt},
        {"Learn More and Cancel", true, {521, 212, 178, 22}, "Learn More", QRect(314, 212, 178, 22)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextPromptWindow window(world.context, WhatsNewRequest{.prompt = "News", .learnMore = row.learnMore}, look());
        EXPECT_EQ(window.windowTitle(), "What's New with Orvanta ZentyrC");
        EXPECT_EQ(window.size(), QSize(726, 262));
        EXPECT_FALSE(window.ReplyText()->isVisibleTo(&window));
        // The prompt covers y 26 up to 200 and the buttons start at 212, which leaves the gap of
        // 12.
        EXPECT_EQ(window.PromptText()->geometry(), QRect(123, 26, 526, 174)) << "ends 12 above the buttons";
        EXPECT_EQ(window.OKButton()->geometry(), row.ok);
        EXPECT_EQ(window.OKButton()->text(), row.okText);
        EXPECT_EQ(window.CancelButton()->isVisibleTo(&window), row.cancel.has_value());
        if (row.cancel) {
            EXPECT_EQ(window.CancelButton()->geometry(), *row.cancel);
            EXPECT_EQ(window.CancelButton()->text(), "Cancel");
        }
        // The request names no screen, and the notice lands on screen 0: (1920 - 726) / 2 = 597
        // and (1080 - 262) / 2 = 409.
        EXPECT_EQ(window.pos(), QPoint(597, 409)) << "centred on screen 0";
    }
}

// A long text makes the window taller and stays whole above the buttons.
TEST_F(PromptWindow, WhatsNewLongTextStandsAboveTheButtons)
{
    QStringList paragraphs;
    for (int i = 1; i <= 12; ++i)
        paragraphs << QString("Paragraph %1 of the news, long enough to wrap over more than one line of the notice "
                              "at its width, as the update host's reasons do.").arg(i);
    for (const bool learnMore : {false, true}) {
        SCOPED_TRACE(learnMore ? "Learn More and Cancel" : "OK alone");
        TextPromptWindow window(world.context, WhatsNewRequest{.prompt = paragraphs.join("\n\n"), .learnMore = learnMore},
                                look());
        const QLabel& text = *window.PromptText();
        EXPECT_GT(window.height(), 262) << "taller for the long text";
        // heightForWidth gives the height the wrapped text needs at the label's present width, so
        // a smaller label would cut off the last lines.
        EXPECT_GE(text.height(), text.heightForWidth(text.width())) << "the whole text has room";
        EXPECT_LE(text.geometry().bottom() + 12, window.OKButton()->y()) << "above the buttons";
        // QRect::bottom() is the last row inside the rectangle, y + height - 1. In the short
        // notice that is 212 + 22 - 1 = 233 = 262 - 29, and the long one must keep the same
        // margin.
        EXPECT_EQ(window.OKButton()->geometry().bottom(), window.height() - 29) << "the buttons at the bottom";
    }
}

TEST_F(PromptWindow, EscapeEndsTheWhatsNewNoticeAsItsCancel)
{
    QtDialogService service(world.context);
    // The User is set up before the call that opens the notice, because whatsNew returns only with
    // the answer and the key has to be pressed while it is still running.
    User cancel([](QDialog& d) {
        press(d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << "Escape closed it";
    });
    EXPECT_TRUE(service.whatsNew({.prompt = "News", .learnMore = true}).cancelled) << "Escape presses Cancel, not Learn More";
    User close([](QDialog& d) {
        press(d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << "Escape closed it";
        // Closing by Escape must count as an answer here, since OK is the sole button and the
        // result below is expected to be not cancelled.
        EXPECT_TRUE(static_cast<TextPromptWindow&>(d).answered());
    });
    EXPECT_FALSE(service.whatsNew({.prompt = "Expired", .learnMore = false}).cancelled) << "Escape presses OK alone";

    // The scripted service has to agree with the real window: the same Escape answer means Cancel
    // when that button exists and OK when it stands alone. An empty problem list shows that both
    // answers found a button.
    ScriptedDialogService scripted(&test::catalogueText);
    scripted.enqueue(ScriptedAnswer::pressCancel());
    scripted.enqueue(ScriptedAnswer::pressCancel());
    EXPECT_TRUE(scripted.whatsNew({.prompt = "News", .learnMore = true}).cancelled);
    EXPECT_FALSE(scripted.whatsNew({.prompt = "Expired", .learnMore = false}).cancelled);
    EXPECT_TRUE(scripted.problems().empty());
}

// With OK and Cancel both shown, the general prompt ignores Escape, unlike the notice, where
// Escape presses Cancel.
TEST_F(PromptWindow, ReturnPressesOkEscapeNothing)
{
    QtDialogService service(world.context);
    User user([](QDialog& d) {
        press(d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()) << "Escape presses nothing";
        // The text is changed from the default so that the reply can be seen to come from the
        // field and not from the request.
        static_cast<TextPromptWindow&>(d).ReplyText()->setText("Edited");
        press(d, Qt::Key_Return);
    });
    const PromptAnswer answer =
        service.prompt({.prompt = "Name:", .defaultText = "Office", .showCancel = true, .screenIndex = -1});
    EXPECT_FALSE(answer.cancelled);
    EXPECT_EQ(answer.reply, "Edited");

    User learn([](QDialog& d) { press(d, Qt::Key_Return); });
    EXPECT_FALSE(service.whatsNew({.prompt = "News", .learnMore = true}).cancelled) << "Return presses Learn More";
}

// A box with OK alone (the utility's messages and errors): Escape ends it as OK does, on the
// real window and as the scripted service reads the record's roles; with Cancel shown it
// presses nothing.
TEST_F(PromptWindow, EscapeEndsAPromptWhoseOkStandsAlone)
{
    QtDialogService service(world.context);
    bool closed = false;
    User user([&closed](QDialog& d) {
        press(d, Qt::Key_Escape);
        closed = !d.isVisible();
        // If Escape did not close the box, OK is clicked instead, so that the waiting prompt call
        // returns and the test fails at its check of closed rather than hanging.
        if (!closed)
            static_cast<TextPromptWindow&>(d).OKButton()->click();
    });
    EXPECT_FALSE(service.prompt({.prompt = "That profile already exists.", .screenIndex = -1}).cancelled);
    EXPECT_TRUE(closed) << "Escape closed the box";

    ScriptedDialogService scripted(&test::catalogueText);
    scripted.enqueue(ScriptedAnswer::pressCancel());
    EXPECT_FALSE(scripted.prompt({.prompt = "Could not save."}).cancelled);
    ASSERT_EQ(scripted.shown().size(), 1u);
    EXPECT_EQ(scripted.shown()[0].buttons, QStringList({"OK"}));
    // The role is an index into the recorded buttons, so 0 names OK, which is the default button
    // as well.
    EXPECT_EQ(scripted.shown()[0].cancelButton, 0) << "OK takes Escape";
    EXPECT_EQ(scripted.shown()[0].defaultButton, 0);
    EXPECT_TRUE(scripted.problems().empty());
}

// The four answers are queued first and used up in call order, one for each dialog, so a call
// added in the middle would shift the answers of those after it.
TEST_F(PromptWindow, ScriptedRecordsAndAnswers)
{
    ScriptedDialogService service(&test::catalogueText);
    service.enqueue(ScriptedAnswer::pressDefault());
    service.enqueue(ScriptedAnswer::press("Cancel"));
    service.enqueue(ScriptedAnswer::press("Learn More"));
    service.enqueue(ScriptedAnswer::pressCancel());

    EXPECT_EQ(service.prompt({.prompt = "Name:", .defaultText = "Office", .showCancel = true}).reply, "Office");
    const PromptAnswer cancelled = service.prompt({.prompt = "Name:", .defaultText = "Office", .showCancel = true});
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.reply.isEmpty());
    EXPECT_FALSE(service.whatsNew({.prompt = "News", .learnMore = true}).cancelled);
    // The outcome is cancelled although no button was pressed; this is the one answer that is
    // counted as a problem below.
    EXPECT_TRUE(service.prompt({.prompt = "Note", .showCancel = true}).cancelled)
        << "Escape has no button beside Cancel: closed without one";

    ASSERT_EQ(service.shown().size(), 4u);
    EXPECT_EQ(service.shown()[0].buttons, QStringList({"Cancel", "OK"}));
    // -1 means that no button takes Escape, even though Cancel is among the buttons; compare the
    // prompt with OK alone, where the index is 0.
    EXPECT_EQ(service.shown()[0].cancelButton, -1);
    EXPECT_EQ(service.shown()[2].title, "What's New with Orvanta ZentyrC");
    EXPECT_EQ(service.shown()[2].buttons, QStringList({"Cancel", "Learn More"}));
    EXPECT_FALSE(service.shown()[3].textField) << "no field without a default text";
    EXPECT_EQ(service.problems().size(), 1) << "the Escape answer found no button";
}

}  // namespace
}  // namespace zentyr::ui
