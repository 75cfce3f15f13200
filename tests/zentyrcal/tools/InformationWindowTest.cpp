// The information window offscreen over display doubles: its table, the display chooser and
// the refresh from elsewhere, the language's layout, the keys, help, closing, the print look
// and its place on a display.
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/PopupMenu.h"
#include "tests/zentyrcal/tools/InformationDoubles.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

namespace zentyr::test {

using namespace tools;
namespace {

// The test framework builds a new fixture for each test, so displays, language and recorded calls
// do not carry over. The world is a member and the windows are locals, which makes the windows go
// first.
class InformationWindowTest : public testing::Test {
protected:
    InformationWorld world;
};

// Needs a display, as its name fills m_TxtDisplayName; the readings stay unset, hence the "na"
// lines. The headings come from the real catalogue through informationCatalogue, so a changed text
// there shows up here.
TEST_F(InformationWindowTest, TheWindowAndItsControlsStandWhereTheTableSays)
{
    world.displays.add("Studio");
    auto window = world.window();
    EXPECT_EQ(window->windowTitle(), "Information");
    EXPECT_EQ(window->size(), QSize(270, 544));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    // The mask holds both hints, so the check fails if either one is set.
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const struct {
        const char* name;
        QRect place;
        QString text;
    } rows[] = {
        {"m_TxtInfoLuminance", {16, 36, 252, 18}, "Brightness (Candelas):"},
        {"StaticText18", {134, 54, 55, 18}, "Black"},
        {"StaticText19", {193, 54, 55, 18}, "White"},
        {"StaticText6", {10, 72, 128, 60}, "Uncalibrated\nTarget\nCalibrated"},
        {"m_TxtBlackLevel", {144, 72, 45, 60}, "na\nna\nna"},
        {"m_TxtLuminance", {203, 72, 45, 60}, "na\nna\nna"},
        {"StaticText3", {16, 141, 252, 18}, "White Point (CIE xy):"},
        {"StaticText9", {10, 165, 128, 60}, "Uncalibrated\nTarget\nCalibrated"},
        {"m_TxtWhitePointXCtl", {144, 165, 45, 60}, "na\n0.313\nna"},
        {"m_TxtWhitePointYCtl", {203, 165, 45, 60}, "na\n0.329\nna"},
        {"StaticText4", {16, 234, 252, 18}, "Primaries (CIE xy):"},
        {"StaticText12", {10, 258, 128, 60}, "Red\nGreen\nBlue"},
        {"m_TxtPhosphorsXCtl", {144, 258, 45, 60}, "na\nna\nna"},
        {"m_TxtPhosphorsYCtl", {203, 258, 45, 60}, "na\nna\nna"},
        {"StaticText5", {16, 328, 252, 18}, "DeltaE (Lab):"},
        {"StaticText15", {10, 352, 128, 40}, "White Point\n50% Gray"},
        {"m_TxtColorTempDeltaCtl", {144, 352, 45, 40}, "na\nna"},
        {"StaticText20", {16, 401, 252, 18}, "Gamma:"},
        {"StaticText10", {10, 426, 128, 60}, "Uncalibrated\nTarget\nCalibrated"},
        {"m_TxtGammaCtl", {150, 426, 98, 60}, "na\n2.20 (0.00)\nna"},
        {"m_TxtDisplayName", {5, 4, 220, 22}, "Studio"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* label = window->findChild<QLabel*>(row.name);
        // Stops the test here, because the checks below dereference the label.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), row.place);
        EXPECT_EQ(label->text(), row.text);
        // The label colour outside printing; a later test expects black once the window has been
        // painted for print.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x9A9A9A));
        EXPECT_EQ(label->font().pixelSize(), 13);
        EXPECT_FALSE(label->autoFillBackground());
    }
    EXPECT_TRUE(window->StaticText3()->font().bold());
    EXPECT_EQ(window->m_TxtGammaCtl()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Only the first entry spells out std::pair; the braced ones after it take its type.
    for (const auto& [name, y] :
         {std::pair{"Line1", 32}, {"Line2", 137}, {"Line3", 230}, {"Line4", 324}, {"Line5", 397}, {"Line6", 491}}) {
        QWidget* line = window->findChild<QWidget*>(name);
        ASSERT_NE(line, nullptr) << name;
        EXPECT_EQ(line->geometry(), QRect(0, y, 269, 1)) << name;
    }
    EXPECT_EQ(window->m_Help1()->geometry(), QRect(20, 504, 105, 22));
    EXPECT_EQ(window->m_Help1()->text(), "Help");
    EXPECT_TRUE(window->m_Help1()->isEnabled());
    // Shares its place with m_TxtDisplayName, which starts at 5, 4. The two can overlap because
    // only one of them is shown at a time.
    EXPECT_EQ(window->m_selectMonitorControl()->geometry(), QRect(9, 5, 252, 22));
}

TEST_F(InformationWindowTest, OneDisplayShowsItsNameSeveralThePopup)
{
    world.displays.add("Studio");
    auto one = world.window();
    EXPECT_TRUE(one->m_selectMonitorControl()->isHidden());
    EXPECT_FALSE(one->m_TxtDisplayName()->isHidden());
    EXPECT_EQ(one->m_TxtDisplayName()->x(), 5);

    // The first window stays as it was built; the choice between name and popup is checked on a
    // new window that finds two displays.
    world.displays.add("Side");
    auto two = world.window();
    EXPECT_FALSE(two->m_selectMonitorControl()->isHidden());
    EXPECT_TRUE(two->m_TxtDisplayName()->isHidden());
    EXPECT_EQ(two->m_selectMonitorControl()->ListCount(), 2);
    EXPECT_EQ(two->m_selectMonitorControl()->List(1), "Side");
}

// The preselected row is found by name and without regard to case, not by index. The current
// display is row 0, "Studio"; "STUDIO" in row 2 matches as well and, being later, wins.
TEST_F(InformationWindowTest, TheLaterOfTwoEqualNamesIsPreselected)
{
    world.displays.add("Studio");
    world.displays.add("Side");
    world.displays.add("STUDIO");
    world.displays.add("Other");
    world.displays.globalsCurrent = 0;
    auto window = world.window();
    EXPECT_EQ(window->m_selectMonitorControl()->ListIndex(), 2);

    // An index of -1 makes current() return null, so there is no name to look for.
    world.displays.globalsCurrent = -1;  // no name to match: the first row
    EXPECT_EQ(world.window()->m_selectMonitorControl()->ListIndex(), 0);
}

// SetInfo refills only while the popup row equals the tracker's index. Here the popup goes 0, 1, 0
// against a tracker that stays at 0, so the call in the middle does nothing and the last one
// refills.
TEST_F(InformationWindowTest, APickedDisplayStaysUntilThePopupAndTheTrackerAgree)
{
    GammaDouble first = world.displays.add("Studio"), second = world.displays.add("Side");
    second->targetGamma = 1.8;
    auto window = world.window();
    int refills = 0;
    // Connected after the window is built, so a fill during construction is not counted. The count
    // of 1 after the first pick also shows that show() adds none.
    QObject::connect(window.get(), &Information::infoSet, [&] { ++refills; });
    window->show();

    window->m_selectMonitorControl()->setListIndex(1);  // the user picks the second display
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(window->m_TxtGammaCtl()->text(), "na\n1.80 (0.00)\nna");
    EXPECT_EQ(world.displays.trackerIndex, 0) << "the current display stays";

    // Changes the display that is not picked, so a wrong refill would show as 2.40 in place of
    // 1.80.
    first->targetGamma = 2.4;
    window->SetInfo();  // a refresh from elsewhere
    EXPECT_EQ(refills, 1) << "the window keeps the picked display";
    EXPECT_EQ(window->m_TxtGammaCtl()->text(), "na\n1.80 (0.00)\nna");

    window->m_selectMonitorControl()->setListIndex(0);
    EXPECT_EQ(refills, 2) << "picking a row always refreshes";
    EXPECT_EQ(window->m_TxtGammaCtl()->text(), "na\n2.40 (0.00)\nna");
    window->SetInfo();
    EXPECT_EQ(refills, 3);
}

// Two effects are kept apart. RUS and JPN both widen the window by 37, from 270 to 307, while the
// smaller text and the wider Help button belong to RUS alone. The "rus" row shows that case does
// not matter.
TEST_F(InformationWindowTest, TheLanguageWidensTheColumnsAndRussianTakesSmallerText)
{
    const struct {
        const char* language;
        int width, firstColumn, secondColumn, columnWidth, textSize, helpWidth;
    } rows[] = {
        {"RUS", 307, 155, 225, 62, 12, 150},
        {"rus", 307, 155, 225, 62, 12, 150},
        {"JPN", 307, 155, 225, 62, 13, 105},
        {"ENU", 270, 144, 203, 45, 13, 105},
    };
    world.displays.add("Studio");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        world.language = row.language;
        // A new window for each row, built after the language is set.
        auto window = world.window();
        EXPECT_EQ(window->width(), row.width);
        EXPECT_EQ(window->maximumWidth(), row.width);
        // The first column moves from 144 to 155 and the second from 203 to 225, both growing from
        // 45 to 62. The wide second column ends at 225 + 62 = 287, inside the 307.
        for (QLabel* label : {window->m_TxtBlackLevel(), window->m_TxtWhitePointXCtl(), window->m_TxtPhosphorsXCtl(),
                              window->m_TxtColorTempDeltaCtl()})
            EXPECT_EQ(std::pair(label->x(), label->width()), std::pair(row.firstColumn, row.columnWidth))
                << label->objectName().toStdString();
        for (QLabel* label : {window->m_TxtLuminance(), window->m_TxtWhitePointYCtl(), window->m_TxtPhosphorsYCtl()})
            EXPECT_EQ(std::pair(label->x(), label->width()), std::pair(row.secondColumn, row.columnWidth))
                << label->objectName().toStdString();
        // The column headings start left of their figures in the narrow layout, 134 against 144,
        // and level with them in the wide one.
        EXPECT_EQ(window->StaticText18()->x(), row.width == 307 ? 155 : 134);
        EXPECT_EQ(window->StaticText19()->x(), row.width == 307 ? 225 : 193);
        // The gamma label moves by 5 at most and keeps its width of 98, unlike the other columns.
        EXPECT_EQ(window->m_TxtGammaCtl()->geometry(), QRect(row.width == 307 ? 155 : 150, 426, 98, 60));
        for (QLabel* label : {window->StaticText6(), window->m_TxtLuminance(), window->StaticText10(),
                              window->m_TxtGammaCtl(), window->StaticText15()})
            EXPECT_EQ(label->font().pixelSize(), row.textSize) << label->objectName().toStdString();
        EXPECT_EQ(window->StaticText3()->font().pixelSize(), 13) << "headings keep their size";
        EXPECT_EQ(window->m_Help1()->width(), row.helpWidth);
    }
}

TEST_F(InformationWindowTest, KeysDoNothingHelpShowsItsPageAndClosingIsReported)
{
    world.displays.add("Studio");
    auto window = world.window();
    // The unique_ptr owns the window, so close() must not delete it too; the test also still holds
    // it after closing.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(window.get(), key);
        EXPECT_TRUE(window->isVisible()) << key;
    }
    // Still empty after Return and Enter, so neither key pressed the Help button.
    EXPECT_TRUE(world.calls.isEmpty());
    window->m_Help1()->click();
    EXPECT_EQ(world.calls, QStringList{"help HLP_InformationWindow.htm"});
    window->close();
    // The help entry is already in the list, so only the last one is compared. The name in it is
    // the window's objectName.
    EXPECT_EQ(world.calls.last(), "closed Information");
}

TEST_F(InformationWindowTest, WhilePrintingTheWindowIsWhiteWithBlackText)
{
    world.displays.add("Studio");
    auto window = world.window();
    // At width 270 this is x 267, y 100: right of the second column, which ends at 248, and
    // between the lines at 32 and 137. The pixel is bare background. Using window coordinates in
    // the image needs a device pixel ratio of 1.
    const QPoint corner(window->width() - 3, 100);
    EXPECT_EQ(window->grab().toImage().pixelColor(corner), QColor(0x2F2F2F)) << "the dialogs' own colour";
    world.printing = true;
    // grab() makes the window paint, and the print look comes with that paint, so the label
    // colours below can only be checked after it.
    EXPECT_EQ(window->grab().toImage().pixelColor(corner), QColor(Qt::white));
    for (QLabel* label : window->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_FALSE(label->autoFillBackground());
    }
    world.printing = false;
    EXPECT_EQ(window->grab().toImage().pixelColor(corner), QColor(Qt::white)) << "nothing turns the paper back";
}

TEST_F(InformationWindowTest, PlacementSixLeavesAnEighthOfTheFreeSpace)
{
    class Screens : public ui::DisplayLayout {
    public:
        QVector<Display> activeDisplays() const override
        {
            return {{1, QRect(0, 0, 1920, 1080)}, {2, QRect(1920, 0, 1024, 600)}};
        }
        QRect mainScreen() const override { return QRect(0, 0, 1920, 1080); }
    } screens;
    ui::WindowPlacement placement(screens);
    world.displays.add("Studio");
    auto window = world.window();
    // Free space is 1920 - 270 = 1650 across and 1080 - 544 = 536 down; an eighth gives 206 and
    // 67.
    placement.PositionWindowOnCurrentDevice(window.get(), 1, 6);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(206, 67));
    placement.PositionWindowOnCurrentDevice(window.get(), 2, 6);
    // Across, (1024 - 270) / 8 = 94, counted from the display's left edge at 1920. Down, an eighth
    // of 600 - 544 = 56 would be 7, but the expected top is 45.
    EXPECT_EQ(window->geometry().topLeft(), QPoint(1920 + 94, 45));
}

// An empty kit holds no dialog context, and the factory answers with null rather than a window.
TEST(InformationFactory, NoWindowWithoutItsContext) { EXPECT_EQ(newInformation({}), nullptr); }

}  // namespace
}  // namespace zentyr::test
