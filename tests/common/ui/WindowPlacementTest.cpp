/*
 * Checks where windows land when they are placed on a display by its id and a mode number. Most
 * tests build a WindowPlacement over the TwoScreens layout, give a window a start rectangle, place
 * it and compare the upper left corner with a worked value. The layout's rectangles must equal
 * those of the screens the test runs on, because the main screen and full screen go through the
 * real ones. After a placement the gPositioning flag has to be down again. The last test covers
 * the free functions that find a control's position.
 */
#include "tests/common/ui/TwoScreens.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zentyr::ui;
using namespace zentyr::test;

// The expected corners below hold only on this arrangement, so a run on other screens shows up
// here first and not as a row of odd positions.
TEST(WindowPlacement, TheTestRunsOnTwoScreens)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::screens().at(0)->geometry(), kLeftRect);
    EXPECT_EQ(QGuiApplication::screens().at(1)->geometry(), kRightRect);
}

// Centre is the display's origin plus half the free space: 1280 + (1920 - 400) / 2 = 2040. Modes 2
// and 6 take an eighth of it, 1280 + 190 = 1470 and 780 / 8 = 97; mode 3 takes seven eighths,
// where 682.5 becomes 682.
TEST(WindowPlacement, ModesOnThisDevice)
{
    const struct {
        const char* name;
        DisplayId display;
        int mode;
        QRect start;
        // In the first mode 5 row the window starts at y -50 and is 900 high, so its bottom is at
        // 850, below 800. The bottom edge decides and the top becomes 800 - 900 = -100, not 0.
        QPoint expected;
    } rows[] = {
        {"centre on the second screen", kRightDisplay, 1, {100, 100, 400, 300}, {2040, 390}},
        {"8 is centre", kRightDisplay, 8, {100, 100, 400, 300}, {2040, 390}},
        {"2: upper left at an eighth", kRightDisplay, 2, {100, 100, 400, 300}, {1470, 97}},
        {"6: upper left at an eighth", kRightDisplay, 6, {100, 100, 400, 300}, {1470, 97}},
        {"3: lower right at an eighth", kRightDisplay, 3, {100, 100, 400, 300}, {2610, 682}},
        {"0 leaves it", kRightDisplay, 0, {100, 100, 400, 300}, {100, 100}},
        {"7: the display's corner", kRightDisplay, 7, {100, 100, 400, 300}, {1280, 0}},
        {"negative: the display's corner", kLeftDisplay, -3, {500, 500, 400, 300}, {0, 0}},
        {"centre truncates toward zero", kLeftDisplay, 1, {5, 5, 1283, 803}, {-1, -1}},
        {"5: above and below, bottom test uses the start", kLeftDisplay, 5, {100, -50, 400, 900}, {100, -100}},
        {"5: only left of the display", kRightDisplay, 5, {1000, 100, 400, 300}, {1280, 100}},
        {"5: past the right edge", kLeftDisplay, 5, {1000, 100, 400, 300}, {880, 100}},
        {"display 0 is the main screen", 0, 1, {100, 100, 400, 300}, {440, 250}},
        {"an unknown display leaves it", 0x9999, 1, {100, 100, 400, 300}, {100, 100}},
    };
    TwoScreens layout;
    WindowPlacement placement(layout);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.setGeometry(row.start);
        placement.PositionWindowOnThisDevice(&window, row.display, row.mode);
        EXPECT_EQ(window.geometry().topLeft(), row.expected);
        EXPECT_EQ(window.geometry().size(), row.start.size());
        // The flag must also be down after the rows that leave the window alone, such as mode 0 or
        // an unknown display.
        EXPECT_FALSE(placement.gPositioning);
    }
    // A null window is accepted and leaves the flag down.
    placement.PositionWindowOnThisDevice(nullptr, kLeftDisplay, 1);
    EXPECT_FALSE(placement.gPositioning);
}

// The programs place their main window before it is first shown, and again on a page: both
// times at the size it shows at, its menu bar included, so the page does not move it.
TEST(WindowPlacement, AMainWindowNotYetShownIsCentredWithItsMenuBar)
{
    TwoScreens layout;
    WindowPlacement placement(layout);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto* content = new QWidget;
    content->setFixedSize(1000, 600);
    window.setCentralWidget(content);
    // With this constraint the layout dictates the window's size, which is not settled before the
    // layout has run; placing by an earlier size would put the window off centre.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    placement.PositionWindowOnThisDevice(&window, kRightDisplay, 1);
    const QRect first = window.geometry();
    EXPECT_GT(first.height(), 600) << "the menu bar's height is the window's";
    EXPECT_EQ(first.top(), (kRightRect.height() - first.height()) / 2);
    // Placing it again must change nothing, which holds only if the first call already used the
    // final size.
    placement.PositionWindowOnThisDevice(&window, kRightDisplay, 1);
    EXPECT_EQ(window.geometry(), first);
}

// Mode 4 gives up the window's own size: from 400 by 300 on the left display it must fill the
// right one, and Qt must also count it as being on that screen.
TEST(WindowPlacement, CoverPutsTheWindowInFullScreenOnItsDisplay)
{
    TwoScreens layout;
    WindowPlacement placement(layout);
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    placement.PositionWindowOnThisDevice(&window, kRightDisplay, 4);
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(window.geometry(), kRightRect);
    EXPECT_EQ(window.screen()->geometry(), kRightRect);
}

// The same numbers mean other things here than on a named device. Mode 3 is flush with the corner,
// 1280 + 1920 - 400 = 2800, mode 7 is lower left, and 2, 4 and 8 do nothing. Display 0 means no
// display instead of the main screen.
TEST(WindowPlacement, ModesOnTheCurrentDevice)
{
    const struct {
        const char* name;
        DisplayId display;
        int mode;
        QRect start;
        QPoint expected;
    } rows[] = {
        {"1: centre", kRightDisplay, 1, {100, 100, 400, 300}, {2040, 390}},
        {"3: lower right, flush", kRightDisplay, 3, {100, 100, 400, 300}, {2800, 780}},
        {"7: lower left, flush", kRightDisplay, 7, {100, 100, 400, 300}, {1280, 780}},
        {"5: keep on the display", kLeftDisplay, 5, {100, -50, 400, 900}, {100, -100}},
        {"6: an eighth in", kLeftDisplay, 6, {0, 0, 400, 300}, {110, 62}},
        {"6: never nearer than 45", kLeftDisplay, 6, {0, 0, 1000, 700}, {45, 45}},
        {"2 does nothing here", kLeftDisplay, 2, {7, 8, 400, 300}, {7, 8}},
        {"4 does nothing here", kLeftDisplay, 4, {7, 8, 400, 300}, {7, 8}},
        {"8 does nothing here", kLeftDisplay, 8, {7, 8, 400, 300}, {7, 8}},
        {"no current display", 0, 1, {7, 8, 400, 300}, {7, 8}},
        {"an unknown display", 0x9999, 1, {7, 8, 400, 300}, {7, 8}},
    };
    TwoScreens layout;
    WindowPlacement placement(layout);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.setGeometry(row.start);
        placement.PositionWindowOnCurrentDevice(&window, row.display, row.mode);
        EXPECT_EQ(window.geometry().topLeft(), row.expected);
        EXPECT_FALSE(placement.gPositioning);
    }
}

// The window is centred over the other window's rectangle: 100 + (800 - 400) / 2 = 300 and 100 +
// (600 - 301) / 2 = 249, truncated. Without a main window it stays where it is.
TEST(WindowPlacement, CentredOverTheMainWindow)
{
    TwoScreens layout;
    WindowPlacement placement(layout);
    QWidget main, window;
    main.setGeometry(100, 100, 800, 600);
    window.setGeometry(0, 0, 400, 301);
    placement.PositionWindowOnCurrentDevice(&window, &main);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(300, 249));
    placement.PositionWindowOnCurrentDevice(&window, nullptr);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(300, 249));
    EXPECT_FALSE(placement.gPositioning);
}

TEST(WindowPlacement, WindowOnDeviceAndControlGeometry)
{
    TwoScreens layout;
    WindowPlacement placement(layout);
    QWidget window;
    // Only the window's upper left corner counts, and the display's far edges are included: 1280 +
    // 1920 = 3200 is still on it, 3201 is not.
    const struct {
        QPoint corner;
        DisplayId display;
        bool on;
    } rows[] = {
        {{3200, 1080}, kRightDisplay, true}, {{1280, 0}, kRightDisplay, true},   {{3201, 0}, kRightDisplay, false},
        {{1280, 800}, kLeftDisplay, true},   {{100, 100}, kRightDisplay, false}, {{100, 100}, 0x9999, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.corner.x() << "," << row.corner.y());
        window.setGeometry(QRect(row.corner, QSize(100, 100)));
        EXPECT_EQ(placement.WindowIsOnThisDevice(&window, row.display), row.on);
    }

    window.setGeometry(50, 60, 400, 300);
    QWidget container(&window);
    container.setGeometry(10, 20, 200, 200);
    QWidget control(&container);
    control.setGeometry(5, 7, 100, 20);
    // The position adds up the whole parent chain, the window's own place included: 50 + 10 + 5 =
    // 65 and 60 + 20 + 7 = 87.
    EXPECT_EQ(AbsoluteLeft(&control), 65);
    EXPECT_EQ(AbsoluteTop(&control), 87);
    // The point is in the container's coordinates, and all four edges are outside: the control
    // covers x 5 to 105 and y 7 to 27, so x 5, x 105 and y 27 miss while 6, 8 hits.
    EXPECT_FALSE(PointInControl(5, 10, &control));
    EXPECT_TRUE(PointInControl(6, 8, &control));
    EXPECT_FALSE(PointInControl(105, 10, &control));
    EXPECT_FALSE(PointInControl(50, 27, &control));
}
