// The toast's window offscreen on a screen of the test's own: the layout at a width, the width
// from the screen, the corners, and what the grabbed window looks like under the pointer.
#include "common/ui/builder/TableCheck.h"
#include "tests/zentyrengage/toast/ToastFixtures.h"
#include "zentyrengage/toast/ToastContent.h"
#include "zentyrengage/toast/ToastControls.h"
#include "zentyrengage/toast/ToastWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::engage {
namespace {

// Places run from the top down. The title starts at 90; 10 below its end comes the message, 90 +
// 29 + 10 = 129; 20 below that the buttons, 129 + 34 + 20 = 183; and 38 of button with 20 of
// margin end at 241. Across, the texts keep 28 free on both sides: 340 - 56 = 284.
TEST(ToastLayoutTest, PlacesFollowTheWidthAndTheFittedHeights)
{
    const ToastLayout layout = toastLayout(340, 29, 34);
    EXPECT_EQ(layout.cross, QRect(294, 20, 26, 26));
    EXPECT_EQ(layout.icon, QRect(30, 44, 36, 36));
    EXPECT_EQ(layout.deviceName, QRect(70, 50, 214, 40));
    EXPECT_EQ(layout.title, QRect(28, 90, 284, 29));
    EXPECT_EQ(layout.message, QRect(28, 129, 284, 34));
    EXPECT_EQ(layout.dontShowAgain, QRect(28, 183, 158, 38));
    EXPECT_EQ(layout.ok, QRect(252, 183, 60, 38));
    EXPECT_EQ(layout.contentHeight, 241);

    // A height of 0 takes away the text but not the gap after it: the message moves up to 90 + 10.
    const ToastLayout noTitle = toastLayout(340, 0, 34);
    EXPECT_EQ(noTitle.message.y(), 100);
    const ToastLayout noMessage = toastLayout(340, 29, 0);
    EXPECT_EQ(noMessage.ok.y(), noMessage.message.y() + 20);
}

TEST(ToastLayoutTest, TheContentViewFitsItsLabels)
{
    test::ManagerRig rig;
    // The toast is made by hand and not shown, so its content can be measured at a chosen width
    // without a window.
    auto toast = std::make_shared<Toast>(CreationParams{"ZentyrC", test::toastInfo("one line")}, rig.manager);
    const auto content = toast->makeContentView(340);
    ToastLabel* title = content->label(u"Title");
    ToastLabel* message = content->label(u"Message");
    EXPECT_EQ(title->width(), 284);
    EXPECT_GT(title->height(), 0);
    // Text heights depend on the installed fonts, so these checks are relative to the measured
    // labels. The fixed parts add up to 90 + 10 = 100 above the message and 100 + 20 + 38 + 20 =
    // 178 in all.
    EXPECT_EQ(message->y(), title->height() + 100);
    EXPECT_EQ(content->okButton()->y(), message->y() + message->height() + 20);
    EXPECT_EQ(content->height(), title->height() + message->height() + 178);
    EXPECT_EQ(content->crossButton()->text(), QString(QChar(0x2715)));
    EXPECT_EQ(content->dontShowAgainButton()->text(), "Don't show again");
    EXPECT_EQ(content->okButton()->text(), "OK");
    EXPECT_EQ(content->icon()->size(), QSize(36, 36));

    // "****" leaves no text: the title is 0 high and the message starts at 100.
    ToastInfo untitled = test::toastInfo("");
    untitled.title = "**";
    auto empty = std::make_shared<Toast>(CreationParams{"ZentyrC", untitled}, rig.manager);
    const auto emptyContent = empty->makeContentView(340);
    EXPECT_EQ(emptyContent->label(u"Title")->height(), 0);
    EXPECT_EQ(emptyContent->label(u"Message")->y(), 100);
    EXPECT_EQ(emptyContent->label(u"Message")->height(), 0);
    EXPECT_EQ(emptyContent->okButton()->y(), 120);
}

// Whatever length the push sends, the toast keeps a toast's size: the text is cut after its
// last whole line that fits and ends in an ellipsis, and both buttons stay below it.
TEST(ToastLayoutTest, AVeryLongTitleOrMessageIsCutAndTheButtonsStayOnScreen)
{
    test::ManagerRig rig;
    const QString words = QStringLiteral("word ").repeated(12000);  // 60,000 characters
    for (const bool longTitle : {true, false}) {
        SCOPED_TRACE(longTitle ? "title" : "message");
        ToastInfo info = test::toastInfo(longTitle ? QStringLiteral("one line") : words);
        if (longTitle)
            info.title = words;
        auto toast = std::make_shared<Toast>(CreationParams{"ZentyrC", info}, rig.manager);
        const auto content = toast->makeContentView(340);
        ToastLabel* cut = content->label(longTitle ? u"Title" : u"Message");
        EXPECT_TRUE(cut->isCut());
        // The limits are 120 for a title and 320 for a message. Even with both at their limit the
        // content would be 178 + 120 + 320 = 618 high, within the 700 checked below.
        EXPECT_LE(cut->height(), longTitle ? 120 : 320);
        // The lower bound shows that the cut keeps a good part of the text and does not shrink the
        // label to almost nothing.
        EXPECT_GT(cut->height(), 40);
        EXPECT_LE(content->height(), 700) << "a toast fits a small screen";
        EXPECT_EQ(content->okButton()->y(), content->label(u"Message")->y() + content->label(u"Message")->height() + 20);
        EXPECT_LE(content->okButton()->geometry().bottom(), content->height());
        EXPECT_LE(content->dontShowAgainButton()->geometry().bottom(), content->height());
    }
    // Short texts are whole.
    auto toast = std::make_shared<Toast>(CreationParams{"ZentyrC", test::toastInfo("one line")}, rig.manager);
    EXPECT_FALSE(toast->makeContentView(340)->label(u"Message")->isCut());
}

// The width is 12 cm at the screen's density, but at least 320. At 96 dpi that is 453.54: the
// content is cut to 453, while the window, 454 wide from 986, still ends at 1440. At 60 dpi it
// would be 283, so 320 applies. Without a usable size or physical width the density falls back to
// 72, which also avoids a division by 0.
TEST(ToastLayoutTest, TheWidthFollowsTheScreen)
{
    const struct {
        const char* name;
        std::optional<ScreenMetrics> screen;
        double dotsPerInch;
        int windowWidth;  // the content's is the width truncated
        QPoint origin;
    } rows[] = {
        {"72 dpi", test::screenAt(72, {0, 0, 1440, 875}), 72, 340, {1100, 0}},
        {"96 dpi: 453.5 wide, up to the right edge", test::screenAt(96, {0, 0, 1440, 875}), 96, 454, {986, 0}},
        {"60 dpi: the least width", test::screenAt(60, {0, 0, 1440, 875}), 60, 320, {1120, 0}},
        {"no screen", std::nullopt, 72, 340, {0, 0}},
        {"a physical width of 0",
         ScreenMetrics{QSizeF(1440, 900), QSizeF(0, 300), {0, 0, 1440, 875}},
         72,
         340,
         {1100, 0}},
        {"no size", ScreenMetrics{std::nullopt, QSizeF(500, 300), {0, 0, 1440, 875}}, 72, 340, {1100, 0}},
    };
    for (const auto& row : rows) {
        test::ManagerRig rig;
        // The manager holds the same screen object, so the change is in force for the toast shown
        // below.
        rig.screens->screen = row.screen;
        EXPECT_NEAR(rig.manager->screenDotsPerInch(row.screen).first, row.dotsPerInch, 1e-9) << row.name;
        const auto toast = rig.manager->showToast(test::toastInfo("hello"));
        ASSERT_TRUE(toast && toast->window()) << row.name;
        EXPECT_EQ(toast->window()->width(), row.windowWidth) << row.name;
        EXPECT_EQ(toast->window()->pos(), row.origin) << row.name;
        EXPECT_EQ(toast->window()->toastContent()->width(), int(std::max(row.dotsPerInch * 12 / 2.54, 320.0)))
            << row.name;
        if (row.screen) {
            // QRect's right() is the last column inside the rectangle, hence the 1 added to get
            // the edge.
            EXPECT_EQ(toast->window()->geometry().right() + 1, 1440) << row.name << ": it touches the right edge";
        }
        toast->dismiss();
    }
    EXPECT_NEAR(72 * 12 / 2.54, 340.157, 1e-3);
}

// Corners are those of the available area, not of the whole 900-high screen: the bottom ones start
// at 875 - 250 = 625. The frame keeps fractions, as in the centre's (875 - 250) / 2 = 312.5.
TEST(ToastLayoutTest, CornersOfTheAvailableArea)
{
    test::ManagerRig rig;
    const struct {
        WindowPosition corner;
        QPointF origin;
    } rows[] = {
        {WindowPosition::topRight, {1100, 0}},  {WindowPosition::topLeft, {0, 0}},
        {WindowPosition::bottomLeft, {0, 625}}, {WindowPosition::bottomRight, {1100, 625}},
        {WindowPosition::center, {550, 312.5}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rig.manager->toastWindowFrame(340, 250, row.corner), QRectF(row.origin, QSizeF(340, 250)));
    // The area's own origin is added: 100 + 1440 - 340 = 1200 and 30 + 875 - 250 = 655.
    rig.screens->screen = test::screenAt(72, {100, 30, 1440, 875});
    EXPECT_EQ(rig.manager->toastWindowFrame(340, 250, WindowPosition::bottomRight), QRectF(1200, 655, 340, 250));
    // With no screen there is nothing to place against, so even a centred frame sits at the
    // origin.
    rig.screens->screen.reset();
    EXPECT_EQ(rig.manager->toastWindowFrame(340, 250, WindowPosition::center), QRectF(0, 0, 340, 250));
}

class ToastLooksTest : public testing::Test {
protected:
    // The rig is declared first, so it is ready before the toast is made and is destroyed after
    // the other members. Pending events run here so that the window has settled before it is
    // grabbed.
    ToastLooksTest()
    {
        toast = rig.manager->showToast(test::toastInfo("Look at **this**"));
        window = toast->window();
        content = static_cast<ToastContentView*>(window->toastContent());
        QApplication::processEvents();
    }
    // Grabs the whole window afresh on every call, so a change of state shows at once. The point
    // is in the widget's own coordinates, and the widget must be inside the window for mapTo to
    // work. The point is used directly as an image pixel, which fits a device pixel ratio of 1.
    QColor pixelAt(QWidget* widget, QPoint at) const
    {
        return window->grab().toImage().pixelColor(widget->mapTo(window, at));
    }
    // Sends the enter or leave event straight to the widget, so the result does not depend on
    // where a real pointer is. sendEvent returns after delivery and takes no ownership, so the
    // events can live on the stack.
    static void hover(QWidget* widget, bool inside)
    {
        if (inside) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(widget, &leave);
        }
    }

    test::ManagerRig rig;
    std::shared_ptr<Toast> toast;
    QPointer<ToastWindow> window;
    ToastContentView* content = nullptr;
};

TEST_F(ToastLooksTest, AFramelessToolWindowWithARedOutline)
{
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // A toast must not take the keyboard focus from the window the user is working in.
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->isVisible());
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 100), QColor(191, 51, 58));
    EXPECT_EQ(image.pixelColor(image.width() - 1, 100), QColor(191, 51, 58));
    // Column 10 is inside the outline and left of the labels and the icon, which start at 28 and
    // 30, so it shows the plain background.
    EXPECT_EQ(image.pixelColor(10, 100), QColor(Qt::white));
}

TEST_F(ToastLooksTest, ButtonsChangeUnderThePointer)
{
    ToastButton* ok = content->okButton();
    EXPECT_EQ(pixelAt(ok, {3, 3}), QColor(191, 51, 58));
    hover(ok, true);
    EXPECT_EQ(pixelAt(ok, {3, 3}), QColor(176, 1, 41));
    hover(ok, false);
    EXPECT_EQ(pixelAt(ok, {3, 3}), QColor(191, 51, 58));
    EXPECT_EQ(ok->titleColour(), QColor(Qt::white));

    ToastButton* dontShow = content->dontShowAgainButton();
    // The button is 38 high, so row 19 is halfway down its left edge, clear of the corners.
    EXPECT_EQ(pixelAt(dontShow, {0, 19}), QColor(191, 51, 58));
    hover(dontShow, true);
    EXPECT_EQ(pixelAt(dontShow, {5, 5}), QColor(232, 232, 232));
    EXPECT_EQ(pixelAt(dontShow, {0, 19}), QColor(176, 1, 41));
    // Columns 0 and 1 have the outline's colour and column 2 the fill, so under the pointer the
    // outline is 2 pixels wide.
    EXPECT_EQ(pixelAt(dontShow, {1, 19}), QColor(176, 1, 41));
    EXPECT_EQ(pixelAt(dontShow, {2, 19}), QColor(232, 232, 232));

    ToastButton* cross = content->crossButton();
    EXPECT_EQ(pixelAt(cross, {1, 1}), QColor(Qt::white));
    hover(cross, true);
    EXPECT_EQ(pixelAt(cross, {0, 0}), QColor(Qt::lightGray));
    EXPECT_EQ(cross->borderWidth(), 0);
    EXPECT_EQ(cross->font().pixelSize(), 14);
    EXPECT_TRUE(cross->font().bold());
}

// A left press on the window's background or on the content asks for a move, and the release adds
// none, which makes two. Presses on the buttons must not count, or a click could drag the window.
TEST_F(ToastLooksTest, APressOutsideTheButtonsMovesTheWindow)
{
    QSignalSpy moves(window->contentView(), &DraggableContentView::moveRequested);
    QTest::mousePress(window->contentView(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(window->contentView(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mousePress(content, Qt::LeftButton, {}, content->label(u"Message")->geometry().center());
    EXPECT_EQ(moves.count(), 2);  // the labels let the press through to the window
    QTest::mouseClick(content->dontShowAgainButton(), Qt::RightButton);
    // A press without a release is no click, so the toast is not closed here.
    QTest::mousePress(content->crossButton(), Qt::LeftButton);
    EXPECT_EQ(moves.count(), 2);
}

// Looks up the toast's entry among the declared windows and runs the table check with the toast's
// own kinds and texts. The check returns its complaints, so an empty list means there are none.
TEST(ToastLayoutTest, TheTableIsSound)
{
    const auto& declared = ui::builder::declaredWindows();
    const auto toast = std::find_if(declared.begin(), declared.end(),
                                    [](const auto& window) { return window.name == "ToastContentView"; });
    ASSERT_NE(toast, declared.end());
    EXPECT_EQ(ui::builder::checkWindow(*toast, toastKinds(), toastBuildContext().texts), QStringList());
}

// The enumerator has no blank, but a font is looked up by its family name, which does. The size is
// given in pixels, so it does not change with the screen's density.
TEST(FontHelperTest, NamesSegoeWithABlank)
{
    EXPECT_EQ(buttonFaceName(FontFamily::SegoeUI), "Segoe UI");
    EXPECT_EQ(buttonFaceName(FontFamily::TimesNewRoman), "Times New Roman");
    const QFont font = FontHelper::font(FontFamily::SegoeUI, 14, QFont::Bold);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 14);
}

}  // namespace
}  // namespace zentyr::engage
