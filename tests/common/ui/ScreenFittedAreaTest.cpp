// A main window with the programs' fixed 1280 × 677 layout and a menu bar, centred as the
// programs centre it, on a 1024 × 768 display and on a 1920 × 1080 one.
#include "common/ui/KeptPlaces.h"
#include "common/ui/ScreenFittedArea.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/ScrolledOnSmallScreens.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace zentyr::ui;

namespace {

constexpr DisplayId kSmall = 1, kLarge = 2;
const QRect kSmallRect(0, 0, 1024, 768);
const QRect kLargeRect(1024, 0, 1920, 1080);
const QRect kTinyRect(2944, 0, 640, 360);

class Screens : public DisplayLayout {
public:
    QVector<Display> activeDisplays() const override { return {{kSmall, kSmallRect}, {kLarge, kLargeRect}}; }
    QRect mainScreen() const override { return kSmallRect; }
};

QScreen* screenAt(const QRect& rect)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry() == rect)
            return screen;
    return nullptr;
}

// The wizard's shape: a menu, the step list at the left, Back and Next at the bottom right.
struct MainWindow {
    QMainWindow window;
    QWidget* content = new QWidget;
    QPushButton* steps = new QPushButton(QStringLiteral("Steps"), content);
    QPushButton* next = new QPushButton(QStringLiteral("Next"), content);

    explicit MainWindow(QScreen* screen)
    {
        window.setScreen(screen);
        window.menuBar()->addMenu(QStringLiteral("File"));
        content->setFixedSize(1280, 677);
        steps->setGeometry(10, 184, 150, 30);
        next->setGeometry(1170, 638, 100, 30);
        ScreenFittedArea::install(window, *content);
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    ScreenFittedArea& area() { return *static_cast<ScreenFittedArea*>(window.centralWidget()); }
};

void showPlaced(MainWindow& main, DisplayId display)
{
    Screens layout;
    WindowPlacement placement(layout);
    main.window.adjustSize();
    placement.PositionWindowOnThisDevice(&main.window, display, 1);
    main.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.window));
    // Placed again once the frame is known, as a page does.
    placement.PositionWindowOnThisDevice(&main.window, display, 1);
    QCoreApplication::processEvents();
}

// On the screen and in the page area's view once scrolled to.
bool reachable(MainWindow& main, QWidget& control, const QRect& screen)
{
    main.area().ensureWidgetVisible(&control, 0, 0);
    const QRect global(control.mapToGlobal(QPoint(0, 0)), control.size());
    const QRect view(main.area().viewport()->mapToGlobal(QPoint(0, 0)), main.area().viewport()->size());
    return screen.contains(global) && view.contains(global);
}

}  // namespace

TEST(ScreenFittedArea, AMainWindowLargerThanItsDisplayKeepsItsFrameOnItAndScrolls)
{
    QScreen* screen = screenAt(kSmallRect);
    ASSERT_NE(screen, nullptr);
    MainWindow main(screen);
    showPlaced(main, kSmall);
    const QRect available = screen->availableGeometry();
    EXPECT_TRUE(available.contains(main.window.frameGeometry()))
        << "frame at " << main.window.frameGeometry().x() << "," << main.window.frameGeometry().y() << " "
        << main.window.frameGeometry().width() << "x" << main.window.frameGeometry().height();
    EXPECT_TRUE(main.window.menuBar()->isVisible());
    EXPECT_TRUE(available.contains(QRect(main.window.menuBar()->mapToGlobal(QPoint(0, 0)), main.window.menuBar()->size())));
    EXPECT_TRUE(reachable(main, *main.next, available)) << "Next lies beyond the screen or the page area";
    EXPECT_TRUE(reachable(main, *main.steps, available)) << "the step list lies beyond the screen or the page area";

    EXPECT_TRUE(main.area().horizontalScrollBar()->isVisible());

    // With the help pane hidden the layout is 985 wide: the display holds it whole again.
    main.content->setFixedSize(985, 677);
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.area().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(main.area().verticalScrollBar()->isVisible());
    EXPECT_EQ(main.area().size(), QSize(985, 677));
    EXPECT_TRUE(available.contains(main.window.frameGeometry()));
}

TEST(ScreenFittedArea, ADisplayThatHoldsTheLayoutKeepsItsPlaceAndSize)
{
    QScreen* screen = screenAt(kLargeRect);
    ASSERT_NE(screen, nullptr);
    MainWindow main(screen);
    showPlaced(main, kLarge);
    EXPECT_EQ(main.area().size(), QSize(1280, 677));
    EXPECT_FALSE(main.area().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(main.area().verticalScrollBar()->isVisible());
    // Centred by its client area, as on any display that holds it.
    const QRect client = main.window.geometry();
    EXPECT_EQ(client.x(), kLargeRect.x() + (kLargeRect.width() - client.width()) / 2);
    EXPECT_EQ(client.y(), kLargeRect.y() + (kLargeRect.height() - client.height()) / 2);
}

// Sized and placed by the program before the window manager has framed it, a main window on a
// screen smaller than its layout keeps a frame's allowance free of the screen: mutter takes a
// window of the screen's whole size at its corner for a full-screen one, shown with no title bar.
TEST(ScreenFittedArea, AMainWindowNotYetFramedLeavesAFramesAllowanceOfItsScreen)
{
    class Tiny : public DisplayLayout {
    public:
        QVector<Display> activeDisplays() const override { return {{kSmall, kTinyRect}}; }
        QRect mainScreen() const override { return kTinyRect; }
    };
    QScreen* screen = screenAt(kTinyRect);
    ASSERT_NE(screen, nullptr);
    MainWindow main(screen);
    main.window.move(kTinyRect.topLeft());
    Tiny layout;
    WindowPlacement placement(layout);
    main.window.adjustSize();
    placement.PositionWindowOnThisDevice(&main.window, kSmall, 1);
    ASSERT_FALSE(main.window.windowHandle() && main.window.windowHandle()->isExposed());
    const QRect client = main.window.geometry();
    EXPECT_NE(client.size(), kTinyRect.size()) << "sized to the whole screen";
    EXPECT_TRUE(screen->availableGeometry().marginsRemoved(kFrameAllowance).contains(client))
        << "client at " << client.x() << "," << client.y() << " " << client.width() << "x" << client.height();
}

TEST(ScreenFittedArea, AFrameIsMovedWithinTheAreaLeftAndTopEdgesFirst)
{
    const QRect area(0, 0, 1024, 768);
    const struct {
        const char* name;
        QRect frame;
        QPoint expected;
    } rows[] = {
        {"within stays", {10, 20, 800, 600}, {10, 20}},
        {"past the right and bottom edges", {400, 300, 800, 600}, {224, 168}},
        {"above and left of the area", {-50, -30, 800, 600}, {0, 0}},
        {"larger than the area: its left and top edges on it", {-128, -40, 1290, 740 + 60}, {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QRect moved = frameWithin(row.frame, area);
        EXPECT_EQ(moved.topLeft(), row.expected);
        EXPECT_EQ(moved.size(), row.frame.size());
    }
}

// Windows of the programs' own shapes (the welcome window, the report window, a file panel),
// centred on their screen as they are by code, then shown: the place keeper holds every frame
// within the screen, and leaves one that lies within it exactly as it was put.
TEST(ScreenFittedArea, EveryFramedWindowIsKeptWithinItsScreenAndOneWithinItStaysPut)
{
    zentyr::ui::keepWindowPlaces(*QCoreApplication::instance());
    const struct {
        const char* name;
        QRect screen;
        QSize size, minimum;
        bool resizable;
        QSize expected;
    } rows[] = {
        {"a fixed window larger than a small screen", kTinyRect, {659, 455}, {659, 455}, false, {659, 455}},
        {"a resizable one with a minimum beyond the screen", kTinyRect, {999, 677}, {650, 500}, true, {650, 500}},
        {"a file panel that may shrink", kTinyRect, {1024, 700}, {300, 200}, true, {0, 0}},
        {"a fixed window on a screen that holds it", kLargeRect, {659, 455}, {659, 455}, false, {659, 455}},
        {"a resizable window on a screen that holds it", kLargeRect, {999, 677}, {650, 500}, true, {999, 677}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QScreen* screen = screenAt(row.screen);
        ASSERT_NE(screen, nullptr);
        QWidget window;
        window.setScreen(screen);
        if (row.resizable) {
            window.setMinimumSize(row.minimum);
            window.resize(row.size);
        } else {
            window.setFixedSize(row.size);
        }
        const QRect free = screen->availableGeometry();
        const QPoint put(free.x() + (free.width() - row.size.width()) / 2,
                         free.y() + (free.height() - row.size.height()) / 2);
        window.move(put);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QRect frame = window.frameGeometry();
        const QSize margins = frame.size() - window.size();
        const QSize expected = row.expected.isEmpty() ? free.size() - margins : row.expected;
        EXPECT_EQ(window.size(), expected);
        if (free.size().expandedTo(expected + margins) == free.size()) {
            EXPECT_TRUE(free.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width()
                                              << "x" << frame.height();
        } else {
            // Larger than the screen: its title bar and left edge on it.
            EXPECT_EQ(frame.topLeft(), free.topLeft());
        }
        if (row.screen == kLargeRect) {
            EXPECT_EQ(window.pos(), put) << "moved on a screen that holds it";
        }
    }
    // The save panel as the programs open it: its Save button on the screen.
    QFileDialog panel(nullptr, QStringLiteral("Save As"));
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setScreen(screenAt(kTinyRect));
    panel.move(kTinyRect.topLeft());
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
    const QRect free = screenAt(kTinyRect)->availableGeometry();
    EXPECT_TRUE(free.contains(panel.frameGeometry())) << panel.frameGeometry().width() << "x" << panel.frameGeometry().height();
    auto* buttons = panel.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QWidget* save = buttons->buttons().constFirst();
    EXPECT_TRUE(free.contains(QRect(save->mapToGlobal(QPoint()), save->size()))) << "Save below the screen";
}

namespace {

namespace builder = zentyr::ui::builder;

// The welcome window's shape (its OK at the foot, not anchored) and the report window's (a
// least size beyond a small screen, Close anchored to the lower right corner).
constexpr builder::ControlSpec kBox[] = {
    builder::control("OK", builder::kind::PushButton, {551, 415, 88, 22}).tab(0),
    builder::control("Viewer", builder::kind::PushButton, {13, 14, 633, 389}).tab(1),
    builder::control("Words", builder::kind::Label, {41, 415, 498, 20}).tab(3),
    builder::control("Box", builder::kind::CheckBox, {13, 415, 16, 20}).tab(2),
};
constexpr builder::ControlSpec kReport[] = {
    builder::control("OK", builder::kind::PushButton, {1130, 640, 88, 22}).anchoredTo(builder::kRight | builder::kBottom),
    builder::control("Viewer", builder::kind::PushButton, {10, 10, 1210, 600}).anchoredTo(builder::kAllEdges),
};
constexpr builder::WindowSpec kBoxSpec = builder::window(659, 455);
constexpr builder::WindowSpec kReportSpec = builder::window(1230, 677).sizable().limits({650, 500}, {32000, 32000});

}  // namespace

// A built window larger than what its screen leaves takes that room, keeps its frame on the
// screen and scrolls its controls, each reachable with the mouse and in its tab order; on a
// screen that holds it, it is left as built.
TEST(ScreenFittedArea, ABuiltWindowLargerThanItsScreenScrollsItsControlsIntoReach)
{
    zentyr::ui::keepWindowPlaces(*QCoreApplication::instance());
    static const builder::KindRegistry kinds = builder::KindRegistry::withPlainKinds();
    const builder::BuildContext context{&kinds, [](QStringView) { return QString(); }, nullptr, nullptr};
    const struct {
        const char* name;
        const builder::WindowSpec* spec;
        std::span<const builder::ControlSpec> controls;
        QRect screen;
    } rows[] = {
        {"a fixed box on a small screen", &kBoxSpec, kBox, kTinyRect},
        {"a resizable window on a small screen", &kReportSpec, kReport, kTinyRect},
        {"a fixed box on a screen that holds it", &kBoxSpec, kBox, kLargeRect},
        {"a resizable window on a screen that holds it", &kReportSpec, kReport, kLargeRect},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QScreen* screen = screenAt(row.screen);
        ASSERT_NE(screen, nullptr);
        QWidget window;
        window.setScreen(screen);
        const builder::ControlTable table = builder::build(window, context, *row.spec, {row.controls});
        const QSize built = window.size();
        const QRect free = screen->availableGeometry();
        const QPoint put(free.x() + (free.width() - built.width()) / 2, free.y() + (free.height() - built.height()) / 2);
        window.move(put);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(free.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height();
        QWidget* ok = table.widget(u"OK");
        QWidget* page = builder::scrolledPage(window);
        if (row.screen == kLargeRect) {
            EXPECT_EQ(page, nullptr);
            EXPECT_EQ(window.size(), built);
            EXPECT_EQ(window.pos(), put);
            EXPECT_EQ(ok->parentWidget(), &window);
            continue;
        }
        ASSERT_NE(page, nullptr);
        for (const auto& entry : table.entries())
            EXPECT_TRUE(page->isAncestorOf(qobject_cast<QWidget*>(entry.object))) << "left behind the page: " << entry.name.toStdString();
        auto* area = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr);
        // Scrolled to, as with the scroll bars.
        area->ensureWidgetVisible(ok, 0, 0);
        const QRect okOnScreen(ok->mapToGlobal(QPoint()), ok->size());
        const QRect view(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
        EXPECT_TRUE(free.contains(okOnScreen) && view.contains(okOnScreen)) << "OK out of reach";
        // Where the table put it in the page, the anchored one where its anchors keep it.
        if (!row.spec->resizable) {
            EXPECT_EQ(ok->geometry(), QRect(551, 415, 88, 22));
            EXPECT_EQ(ok->nextInFocusChain(), table.widget(u"Viewer"));
        } else {
            EXPECT_EQ(page->width() - ok->geometry().right(), 1230 - QRect(1130, 640, 88, 22).right());
            EXPECT_EQ(page->height() - ok->geometry().bottom(), 677 - QRect(1130, 640, 88, 22).bottom());
        }
    }
}
