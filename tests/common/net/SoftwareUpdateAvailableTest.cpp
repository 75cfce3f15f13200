// The update-available window and its offer panes, offscreen: the pane's table, how the
// window stacks and sizes the panes it shows, the answers it hands back, the linked label,
// the reason box and the keys.
#include "common/net/windows/SoftwareUpdateAvailable.h"
#include "common/ui/StaticTextEX.h"
#include "common/ui/StyledStaticText.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/DialogKeys.h"
#include "common/ui/builder/TableCheck.h"
#include "tests/common/net/RunningVersion.h"
#include "tests/common/net/UpdateWindowWorld.h"
#include "tests/support/ModalRun.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace zentyr::net {
namespace {

using test::onModalRun;

// Holds one window, built from a test world, and the two places where ShowModal leaves its
// answers. The world is declared before the window, so it is there when the window is built and
// outlives it. An answer is a pointer to the pressed button inside the window, so it can be used
// only while that window exists, which a test ends by putting a new one in its place.
class UpdateAvailableTest : public testing::Test {
protected:
    // ShowModal with the given offers; act works the window from inside its modal run.
    void showModal(bool update, const QString& updateInfo, bool upgrade, const QString& upgradeInfo,
                   std::function<void(SoftwareUpdateAvailable&)> act)
    {
        // Set up before ShowModal, which does not return until the window has been answered; each
        // act must therefore click one of the panes' buttons.
        onModalRun<SoftwareUpdateAvailable>(std::move(act));
        window->ShowModal(update, updateInfo, updateAnswer, upgrade, upgradeInfo, upgradeAnswer);
    }

    test::RunningZentyrCal running;
    test::UpdateWindowWorld world;
    std::unique_ptr<SoftwareUpdateAvailable> window = std::make_unique<SoftwareUpdateAvailable>(world.context);
    QPushButton* updateAnswer = nullptr;
    QPushButton* upgradeAnswer = nullptr;
};

TEST_F(UpdateAvailableTest, TablesResolve)
{
    EXPECT_EQ(ui::builder::checkDeclaredWindows(world.kinds, world.context.build.texts), QStringList());
}

TEST_F(UpdateAvailableTest, ThePaneAsLaidOut)
{
    // The free pane stands for both here: the paid one is of the same class, and only its place is
    // checked, at the end.
    SoftwareUpdateUpgrade& pane = *window->FreeUpdate();
    EXPECT_EQ(pane.size(), QSize(660, 330));
    EXPECT_EQ(pane.mLine()->geometry(), QRect(0, 0, 660, 4));
    EXPECT_FALSE(pane.mLine()->backdrop().isNull()) << "the dotted line";
    EXPECT_EQ(pane.Canvas1()->geometry(), QRect(20, 15, 64, 64));
    EXPECT_FALSE(pane.Canvas1()->backdrop().isNull());
    EXPECT_EQ(pane.ScreenTitle()->geometry(), QRect(96, 14, 544, 80));
    EXPECT_EQ(pane.ScreenTitle()->text(),
              "A newer version of this application is available.\rClick OK to download from the web site.");
    EXPECT_EQ(pane.mCurrent()->geometry(), QRect(96, 78, 230, 20));
    EXPECT_EQ(pane.mLatest()->geometry(), QRect(352, 78, 230, 20));
    EXPECT_EQ(pane.mCurrent()->palette().color(QPalette::WindowText), QColor(0x9A, 0x9A, 0x9A));
    EXPECT_EQ(pane.mInfo()->geometry(), QRect(30, 112, 600, 148));
    EXPECT_EQ(pane.mInfo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pane.mInfo()->URLColor, QColor(0x00, 0x80, 0xFF));
    EXPECT_EQ(pane.mInfo()->URLHoverColor, QColor(0x66, 0xCC, 0xFF));
    EXPECT_TRUE(pane.mInfo()->isReadOnly());
    EXPECT_EQ(pane.IDNEVER()->geometry(), QRect(20, 286, 20, 20));
    // The box has no text of its own; the label beside it carries the words and is linked to it by
    // the name IDNEVER.
    EXPECT_TRUE(pane.IDNEVER()->text().isEmpty());
    EXPECT_FALSE(pane.IDNEVER()->isChecked());
    EXPECT_EQ(pane.StaticTextEX1()->geometry(), QRect(43, 288, 283, 32));
    EXPECT_EQ(pane.StaticTextEX1()->text(), "Don't show me this again");
    EXPECT_EQ(pane.StaticTextEX1()->linkCtl(), "IDNEVER");
    EXPECT_EQ(pane.StaticTextEX1()->linkCtlIndex(), -1);
    EXPECT_TRUE(pane.StaticTextEX1()->mouseDownOnTextOnly());
    const std::tuple<QPushButton*, QRect, const char*> buttons[] = {
        {pane.IDLATER(), QRect(352, 288, 88, 22), "Later"},
        {pane.IDCANCEL(), QRect(452, 288, 88, 22), "Cancel"},
        {pane.IDOK(), QRect(552, 288, 88, 22), "OK"},
    };
    for (const auto& [button, place, caption] : buttons) {
        EXPECT_EQ(button->geometry(), place) << caption;
        EXPECT_EQ(button->text(), caption);
        // Return and Escape therefore have no button to press, as the key test below shows in use.
        EXPECT_FALSE(ui::builder::hasButtonRole(*button, ui::builder::ButtonRole::Default)) << caption;
        EXPECT_FALSE(ui::builder::hasButtonRole(*button, ui::builder::ButtonRole::Cancel)) << caption;
    }
    EXPECT_TRUE(pane.rVal.isNull());
    EXPECT_EQ(window->PaidUpgrade()->geometry(), QRect(0, 330, 660, 330));
}

TEST_F(UpdateAvailableTest, TheWindowAsLaidOut)
{
    EXPECT_EQ(window->size(), QSize(660, 660));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->windowTitle(), "ZentyrCal 6.2");
    EXPECT_FALSE(window->autoFillBackground()) << "the window paints its background itself";
    const QImage shot = window->grab().toImage();
    // The last point lies 70 below the top of the paid pane's place and left of its controls, so
    // the window's colour must show there too.
    for (const QPoint at : {QPoint(0, 0), QPoint(659, 659), QPoint(5, 400)})
        EXPECT_EQ(shot.pixelColor(at), QColor(0x2F, 0x2F, 0x2F)) << at.x() << "," << at.y();
}

TEST_F(UpdateAvailableTest, TheTitleKeepsTheNamesBlanks)
{
    QCoreApplication::setApplicationName("Zentyr Cal Pro");
    // The fixture's window was made under the old name, so a second one is needed to show the new
    // name.
    SoftwareUpdateAvailable named(world.context);
    EXPECT_EQ(named.windowTitle(), "Zentyr Cal Pro 6.2");
}

// Which panes show, at what top, with which line, and the window's height.
TEST_F(UpdateAvailableTest, PanesAndHeightsByOffer)
{
    // An empty reason takes the box's 148 off its pane: 330 - 148 = 182. Two panes with one reason
    // come to 330 + 182 = 512, with none to 364. The paid pane starts where the free one ends, at
    // 330 or 182, or at 0 when it stands alone.
    struct Case {
        const char* name;
        bool update;
        const char* updateInfo;
        bool upgrade;
        const char* upgradeInfo;
        int height;
        int paidTop;  // -1: hidden
    } cases[] = {
        {"both with reasons", true, "Fixes", true, "New", 660, 330},
        {"both, free reason empty", true, "", true, "New", 512, 182},
        {"both, paid reason empty", true, "Fixes", true, "", 512, 330},
        {"both, both empty", true, "", true, "", 364, 182},
        {"free only", true, "Fixes", false, "", 330, -1},
        {"free only, no reason", true, "", false, "", 182, -1},
        {"paid only", false, "", true, "New", 330, 0},
        {"paid only, no reason", false, "", true, "", 182, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, since ShowModal moves and shortens the panes. The references
        // below must be taken after it, as the old panes go with the old window.
        window = std::make_unique<SoftwareUpdateAvailable>(world.context);
        SoftwareUpdateUpgrade& free = *window->FreeUpdate();
        SoftwareUpdateUpgrade& paid = *window->PaidUpgrade();
        showModal(c.update, c.updateInfo, c.upgrade, c.upgradeInfo, [&](SoftwareUpdateAvailable& shown) {
            EXPECT_EQ(shown.height(), c.height);
            EXPECT_EQ(free.isVisible(), c.update);
            EXPECT_FALSE(free.mLine()->isVisible()) << "the top pane never shows a line";
            EXPECT_EQ(free.mInfo()->isVisible(), c.update && *c.updateInfo);
            EXPECT_EQ(paid.isVisible(), c.paidTop >= 0);
            if (c.paidTop >= 0) {
                EXPECT_EQ(paid.y(), c.paidTop);
                EXPECT_EQ(paid.mLine()->isVisible(), c.update) << "the line only between two panes";
                EXPECT_EQ(paid.mInfo()->isVisible(), *c.upgradeInfo != '\0');
            }
            // The bottom row stays inside a shortened pane.
            SoftwareUpdateUpgrade& shownPane = c.update ? free : paid;
            // bottom() is the last row inside: OK lies at 288 with height 22, so 309, which is 330
            // - 21. In a pane of 182 it must be 161, so the row moves up by the 148 taken off.
            EXPECT_EQ(shownPane.IDOK()->geometry().bottom(), shownPane.height() - 21);
            EXPECT_EQ(shownPane.IDNEVER()->y(), shownPane.height() - 44);
            const QPoint offCentre =
                shown.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
            EXPECT_LE(offCentre.manhattanLength(), 4) << "centred on the main screen";
            // Ends the modal run; without a click showModal would not return.
            shownPane.IDCANCEL()->click();
        });
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(UpdateAvailableTest, ThePressedPaneAloneAnswersAndTheWindowStaysForItsCaller)
{
    showModal(true, "Fixes", true, "New", [](SoftwareUpdateAvailable& shown) { shown.FreeUpdate()->IDOK()->click(); });
    EXPECT_EQ(updateAnswer, window->FreeUpdate()->IDOK());
    EXPECT_EQ(upgradeAnswer, nullptr);
    EXPECT_FALSE(window->isVisible()) << "hidden, not closed";

    // updateAnswer still points to the first window's button at this moment. The check for nullptr
    // below shows that ShowModal clears the answer of a pane that was not pressed.
    window = std::make_unique<SoftwareUpdateAvailable>(world.context);
    showModal(true, "Fixes", true, "New",
              [](SoftwareUpdateAvailable& shown) { shown.PaidUpgrade()->IDLATER()->click(); });
    EXPECT_EQ(updateAnswer, nullptr);
    EXPECT_EQ(upgradeAnswer, window->PaidUpgrade()->IDLATER());
}

TEST_F(UpdateAvailableTest, ReturnEnterAndEscapePushNothing)
{
    showModal(true, "Fixes", true, "New", [](SoftwareUpdateAvailable& shown) {
        // The characters 13, 3 and 27 go straight to the handler first. Real key presses follow,
        // sent to the widget with the focus or else to the window.
        for (const char* key : {"\r", "\x03", "\x1b"})
            EXPECT_FALSE(shown.Event_KeyDown(0, QString::fromLatin1(key))) << int(key[0]);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(shown.focusWidget() ? shown.focusWidget() : &shown, key);
            EXPECT_TRUE(shown.isVisible()) << key;
        }
        shown.FreeUpdate()->IDCANCEL()->click();
    });
    // A key that had pushed a button would have left another answer or ended the run before this
    // click.
    EXPECT_EQ(updateAnswer, window->FreeUpdate()->IDCANCEL());
}

TEST_F(UpdateAvailableTest, TheLabelsTextTogglesItsOwnPanesBox)
{
    showModal(true, "Fixes", true, "New", [](SoftwareUpdateAvailable& shown) {
        ui::StaticTextEX& label = *shown.FreeUpdate()->StaticTextEX1();
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 8));
        EXPECT_TRUE(shown.FreeUpdate()->IDNEVER()->isChecked()) << "a press on the text";
        EXPECT_FALSE(shown.PaidUpgrade()->IDNEVER()->isChecked()) << "the other pane's box is its own";
        // This is x = 280 in a label 283 wide, right of its words. mouseDownOnTextOnly is on, so
        // the press changes nothing and the box stays ticked.
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(label.width() - 3, 8));
        EXPECT_TRUE(shown.FreeUpdate()->IDNEVER()->isChecked()) << "a press beside the text";
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 8));
        EXPECT_FALSE(shown.FreeUpdate()->IDNEVER()->isChecked());
        shown.FreeUpdate()->IDCANCEL()->click();
    });
}

TEST_F(UpdateAvailableTest, ALongReasonScrollsOpensAtItsFirstLineAndShowsMarkupAsTyped)
{
    QString longReason = "<b>Bold?</b> https://www.example.test/notes\n";
    // Sixty lines cannot fit into a box 148 high, so the box has to scroll.
    for (int line = 1; line <= 60; ++line)
        longReason += QStringLiteral("Line %1 of the release notes\n").arg(line);
    showModal(true, longReason, false, "", [&](SoftwareUpdateAvailable& shown) {
        ui::StyledStaticText& box = *shown.FreeUpdate()->mInfo();
        EXPECT_GT(box.verticalScrollBar()->maximum(), 0) << "it scrolls";
        EXPECT_EQ(box.verticalScrollBar()->value(), 0) << "from its first line";
        // Taken as rich text, the tags would be gone from the plain text.
        EXPECT_TRUE(box.toPlainText().startsWith("<b>Bold?</b>")) << "no markup rendered";
        // The address starts at index 13, after the 12 characters of the bold part and a blank, so
        // index 15 is asked: a place inside the link, not its edge.
        EXPECT_TRUE(box.linkAt(static_cast<int>(longReason.indexOf("https://")) + 2).has_value());
        shown.FreeUpdate()->IDCANCEL()->click();
    });
}

}  // namespace
}  // namespace zentyr::net
