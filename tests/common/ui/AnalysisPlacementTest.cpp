// The analysis program's placement table over both operations, on a display at the origin
// and one left of it at negative coordinates.
#include "common/ui/WindowPlacement.h"
#include "tests/common/ui/TwoScreens.h"

#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

using namespace zentyr::ui;

namespace {

// Runs both positioning operations of WindowPlacement with the Analysis table against displays
// that are mere rectangles, and compares where a widget ends up. The first test is driven by a
// table: each row gives an operation, a display id, a mode and a start point, and moves a fresh
// widget once. Mode 4 changes the size and the window state as well, so it has its own tests, in
// which a widget subclass captures the geometry at the moment of the state change.
constexpr DisplayId kMain = 0x10;
constexpr DisplayId kLeft = 0x20;
const QRect kMainRect(0, 0, 1920, 1080);
// Touches the main display at x = 0 and reaches to -1680, so positions on it are negative and show
// which way a fraction is cut.
const QRect kLeftOfMainRect(-1680, 0, 1680, 1050);

// Stands in for the real screens, so the expected points hold on a machine with other monitors.
// The row with id 0 relies on mainScreen() giving the main rectangle.
class MainAndLeft : public DisplayLayout {
public:
    QVector<Display> activeDisplays() const override { return {{kMain, kMainRect}, {kLeft, kLeftOfMainRect}}; }
    QRect mainScreen() const override { return kMainRect; }
};

enum class Operation { ThisDevice, CurrentDevice };

struct Row {
    const char* name;
    Operation operation;
    DisplayId display;
    int mode;
    QPoint start;
    QPoint expected;
};

// An odd window (401 x 301), so every half pixel of free space shows how it is cut.
const QSize kWindow(401, 301);

TEST(AnalysisPlacement, ModesOfBothOperationsOnBothDisplays)
{
    using enum Operation;
    // Neither point is the target of a moving mode below, so a call that did nothing fails those
    // rows.
    const QPoint inMain(100, 100), inLeft(-1500, 100);
    // The free space on the main display is 1920 - 401 = 1519 by 1080 - 301 = 779. Half of it is
    // 759.5 and 389.5, cut to (759, 389); an eighth is 189.875 and 97.375, cut to (189, 97). On
    // the left display -1680 + 1279 / 2 = -1040.5 becomes -1040: the fraction is dropped after the
    // origin is added. Cutting first would give -1041.
    const Row rows[] = {
        {"this 0 untouched", ThisDevice, kMain, 0, inMain, inMain},
        {"this 1 centred", ThisDevice, kMain, 1, inMain, {759, 389}},
        {"this 2 an eighth in", ThisDevice, kMain, 2, inMain, {189, 97}},
        {"this 3 seven eighths in", ThisDevice, kMain, 3, inMain, {1329, 681}},
        {"this 5 inside stays", ThisDevice, kMain, 5, inMain, inMain},
        {"this 6 as 2", ThisDevice, kMain, 6, inMain, {189, 97}},
        {"this 7 corner", ThisDevice, kMain, 7, inMain, {0, 0}},
        {"this 8 as 1", ThisDevice, kMain, 8, inMain, {759, 389}},
        {"this 9 corner", ThisDevice, kMain, 9, inMain, {0, 0}},
        {"this 1 left: cut toward the origin", ThisDevice, kLeft, 1, inLeft, {-1040, 374}},
        {"this 2 left", ThisDevice, kLeft, 2, inLeft, {-1520, 93}},
        {"this 3 left", ThisDevice, kLeft, 3, inLeft, {-560, 655}},
        {"this 7 left corner", ThisDevice, kLeft, 7, inLeft, {-1680, 0}},
        {"this 8 left as 1", ThisDevice, kLeft, 8, inLeft, {-1040, 374}},
        {"current 0 untouched", CurrentDevice, kMain, 0, inMain, inMain},
        {"current 1 centred", CurrentDevice, kMain, 1, inMain, {759, 389}},
        {"current 2 untouched", CurrentDevice, kMain, 2, inMain, inMain},
        {"current 3 flush bottom right", CurrentDevice, kMain, 3, inMain, {1519, 779}},
        {"current 5 inside stays", CurrentDevice, kMain, 5, inMain, inMain},
        {"current 6 an eighth in", CurrentDevice, kMain, 6, inMain, {189, 97}},
        {"current 7 flush bottom left", CurrentDevice, kMain, 7, inMain, {0, 779}},
        {"current 8 untouched", CurrentDevice, kMain, 8, inMain, inMain},
        {"current 9 untouched", CurrentDevice, kMain, 9, inMain, inMain},
        {"current 1 left", CurrentDevice, kLeft, 1, inLeft, {-1040, 374}},
        {"current 3 left", CurrentDevice, kLeft, 3, inLeft, {-401, 749}},
        {"current 6 left: never left of 45", CurrentDevice, kLeft, 6, inLeft, {45, 93}},
        {"current 7 left", CurrentDevice, kLeft, 7, inLeft, {-1680, 749}},
        {"this 5: 10 above the top goes 25 below it", ThisDevice, kMain, 5, {100, -10}, {100, 25}},
        {"this 5: 10 left goes to the left edge", ThisDevice, kMain, 5, {-10, 100}, {0, 100}},
        {"current 5: 10 above the top goes 25 below it", CurrentDevice, kLeft, 5, {-1500, -10}, {-1500, 25}},
        {"this id 0 is the main screen", ThisDevice, 0, 1, inLeft, {759, 389}},
        {"this inactive id untouched", ThisDevice, 0x99, 1, inMain, inMain},
        {"current inactive id untouched", CurrentDevice, 0x99, 1, inMain, inMain},
        {"current no display untouched", CurrentDevice, 0, 1, inMain, inMain},
    };
    MainAndLeft layout;
    WindowPlacement placement(layout, WindowPlacement::Table::Analysis);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.setGeometry(QRect(row.start, kWindow));
        if (row.operation == ThisDevice)
            placement.PositionWindowOnThisDevice(&window, row.display, row.mode);
        else
            placement.PositionWindowOnCurrentDevice(&window, row.display, row.mode);
        EXPECT_EQ(window.geometry().topLeft(), row.expected);
        // Guards the moving modes against resizing the window as a side effect.
        EXPECT_EQ(window.geometry().size(), kWindow);
    }
}

// Notes the geometry the window has when it turns full screen.
class StateWatch : public QWidget {
public:
    std::optional<QRect> atFullScreen;

protected:
    void changeEvent(QEvent* event) override
    {
        // The first change into full screen is kept; a later event must not overwrite it, or the
        // test would see the final geometry instead of the one at the switch.
        if (event->type() == QEvent::WindowStateChange && isFullScreen() && !atFullScreen)
            atFullScreen = geometry();
        QWidget::changeEvent(event);
    }
};

TEST(AnalysisPlacement, ModeFourSizesFirstThenFullScreenInBothOperations)
{
    zentyr::test::TwoScreens layout;
    WindowPlacement placement(layout, WindowPlacement::Table::Analysis);
    for (bool current : {false, true}) {
        SCOPED_TRACE(current ? "current device" : "this device");
        StateWatch window;
        window.setGeometry(100, 100, 400, 300);
        if (current)
            placement.PositionWindowOnCurrentDevice(&window, zentyr::test::kRightDisplay, 4);
        else
            placement.PositionWindowOnThisDevice(&window, zentyr::test::kRightDisplay, 4);
        EXPECT_TRUE(window.isFullScreen());
        ASSERT_TRUE(window.atFullScreen.has_value());
        // Proves the order: a window sized only after the switch would have been captured with
        // another rectangle.
        EXPECT_EQ(*window.atFullScreen, zentyr::test::kRightRect);
        EXPECT_EQ(window.geometry(), zentyr::test::kRightRect);
    }
}

TEST(AnalysisPlacement, TheCalibrationTableLeavesModeFourOfTheCurrentDeviceAlone)
{
    zentyr::test::TwoScreens layout;
    // No table is passed, so this runs on the constructor's default, as DialogWorld does.
    WindowPlacement placement(layout);
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    placement.PositionWindowOnCurrentDevice(&window, zentyr::test::kRightDisplay, 4);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(window.geometry(), QRect(100, 100, 400, 300));
}

}  // namespace
