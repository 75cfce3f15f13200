#include "common/ui/WindowPlacement.h"

#include "common/ui/MeasuringLayout.h"
#include "common/ui/ScreenFittedArea.h"
#include "common/ui/builder/FrameOnScreen.h"
#include "platform/display/ScreenPixels.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zentyr::ui {
namespace {

// Clears the flag on every way out.
struct PositioningScope {
    explicit PositioningScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~PositioningScope() { m_flag = false; }
    bool& m_flag;
};

int trunc(double value) { return static_cast<int>(value); }  // toward zero

// The size the window shows at: a window not yet shown has not yet taken its layout's (a main
// window's menu bar), so it was centred a half bar lower than its page later placed it.
QRect shownGeometry(QWidget* window)
{
    if (QLayout* layout = window->layout())
        layout->activate();
    return window->geometry();
}

// Display rectangle as the modes use it: top T, left L, width W, height H.
struct Frame {
    int T, L, W, H;
    explicit Frame(const QRect& r) : T(r.top()), L(r.left()), W(r.width()), H(r.height()) {}
    int B() const { return T + H; }
    int R() const { return L + W; }
};

// The client area's place; a main window's frame (its title bar and menu) kept on the display.
void place(QWidget* window, QRect g, const QRect& display)
{
    if (keepsFrameOnScreen(*window)) {
        const QMargins margins = frameMarginsOf(*window);
        const QRect frame = frameWithin(g.marginsAdded(margins), availableAreaOf(display));
        g.moveTopLeft(frame.topLeft() + QPoint(margins.left(), margins.top()));
    }
    window->setGeometry(g);
}

void keepOnDisplay(QRect& g, const QRect& start, const Frame& d)
{
    if (g.top() < d.T)
        g.moveTop(d.T + 25);
    if (g.left() < d.L)
        g.moveLeft(d.L);
    // The bottom and right tests use the place before the corrections above.
    if (start.top() + start.height() > d.B())
        g.moveTop(d.B() - g.height());
    if (start.left() + start.width() > d.R())
        g.moveLeft(d.R() - g.width());
}

void upperLeftEighth(QRect& g, const Frame& d)
{
    g.moveTo(trunc((d.W - g.width()) / 8.0 + d.L), trunc((d.H - g.height()) / 8.0 + d.T));
}

void centre(QRect& g, const Frame& d)
{
    g.moveTo(trunc((d.W - g.width()) / 2.0 + d.L), trunc((d.H - g.height()) / 2.0 + d.T));
}

void coverInFullScreen(QWidget* window, const QRect& rect)
{
    // The display's own screen: a monitor of no output over it would take the window to its part.
    if (QScreen* screen = display::screenOfDisplay(rect))
        window->setScreen(screen);
    // A window of fixed size (every measuring window is one) could not take the display's:
    // without a window manager to enlarge it, it would stay small and centred, its readouts
    // over the place of the sensor.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Where a monitor of no output lies over the display's centre, the window asks from a part
    // that is the display's alone; the window manager makes it cover the whole display.
    window->setGeometry(display::areaTakenForDisplay(rect));
    window->showFullScreen();
}

}  // namespace

bool WindowPlacement::displayRect(DisplayId id, QRect& rect) const
{
    if (id == 0) {
        rect = m_layout.mainScreen();
        return true;
    }
    for (const DisplayLayout::Display& display : m_layout.activeDisplays()) {
        if (display.id == id) {
            rect = display.rect;
            return true;
        }
    }
    return false;
}

void WindowPlacement::PositionWindowOnThisDevice(QWidget* window, DisplayId id, int mode)
{
    PositioningScope scope(gPositioning);
    QRect rect;
    if (!window || !displayRect(id, rect))
        return;
    const Frame d(rect);
    const QRect start = shownGeometry(window);
    QRect g = start;
    switch (mode == 8 ? 1 : mode) {
    case 0: return;
    case 1: centre(g, d); break;
    case 2:
    case 6: upperLeftEighth(g, d); break;
    case 3:
        g.moveTo(trunc((d.L + d.W - g.width()) - (d.W - g.width()) / 8.0),
                 trunc((d.T + d.H - g.height()) - (d.H - g.height()) / 8.0));
        break;
    case 4: coverInFullScreen(window, rect); return;
    case 5: keepOnDisplay(g, start, d); break;
    default: g.moveTo(d.L, d.T); break;
    }
    place(window, g, rect);
}

void WindowPlacement::PositionWindowOnCurrentDevice(QWidget* window, DisplayId currentDisplay, int mode)
{
    PositioningScope scope(gPositioning);
    QRect rect;
    if (!window || currentDisplay == 0 || !displayRect(currentDisplay, rect))
        return;
    const Frame d(rect);
    const QRect start = shownGeometry(window);
    QRect g = start;
    if (mode == 4 && m_table == Table::Analysis) {
        coverInFullScreen(window, rect);
        return;
    }
    switch (mode) {
    case 1: centre(g, d); break;
    case 3: g.moveTo(d.L + d.W - g.width(), d.T + d.H - g.height()); break;
    case 7: g.moveTo(d.L, d.T + d.H - g.height()); break;
    case 5: keepOnDisplay(g, start, d); break;
    case 6:
        upperLeftEighth(g, d);
        g.moveTo(std::max(45, g.left()), std::max(45, g.top()));
        break;
    default: return;
    }
    place(window, g, rect);
}

void WindowPlacement::PositionWindowOnCurrentDevice(QWidget* window, const QWidget* mainWindow)
{
    PositioningScope scope(gPositioning);
    if (!window || !mainWindow)
        return;
    const QRect main = mainWindow->geometry();
    QRect g = window->geometry();
    g.moveTo(trunc((main.width() - g.width()) / 2.0 + main.left()),
             trunc((main.height() - g.height()) / 2.0 + main.top()));
    window->setGeometry(g);
}

bool keepFrameWithinClearOf(QWidget& window, const QRect& display, const QRect& avoid)
{
    // The spot is kept clear of the frame however a window manager may draw it: the allowance at
    // the least, the window manager's own margins where they are larger.
    const QMargins framed = frameMarginsOf(window);
    const QMargins margins(std::max(framed.left(), kFrameAllowance.left()), std::max(framed.top(), kFrameAllowance.top()),
                           std::max(framed.right(), kFrameAllowance.right()),
                           std::max(framed.bottom(), kFrameAllowance.bottom()));
    const std::optional<QPoint> at =
        measuring::clearPlaceForFramed(window.geometry(), margins, availableAreaOf(display), avoid);
    if (at)
        window.setGeometry(QRect(*at + QPoint(margins.left(), margins.top()), window.size()));
    return at.has_value();
}

bool WindowPlacement::WindowIsOnThisDevice(const QWidget* window, DisplayId id) const
{
    QRect rect;
    if (!displayRect(id, rect))
        return false;
    // left, top, right, bottom as the display reports them: right = left + width.
    const int x = window->geometry().left(), y = window->geometry().top();
    return rect.left() <= x && x <= rect.left() + rect.width() && rect.top() <= y && y <= rect.top() + rect.height();
}

namespace {
int absolute(const QWidget* control, int (QWidget::*coordinate)() const)
{
    int sum = (control->*coordinate)();
    const QWidget* parent = control->parentWidget();
    while (parent && !parent->isWindow()) {
        sum += (parent->*coordinate)();
        parent = parent->parentWidget();
    }
    if (parent) {
        const QRect g = parent->geometry();
        sum += coordinate == &QWidget::x ? g.left() : g.top();
    }
    return sum;
}
}  // namespace

int AbsoluteLeft(const QWidget* control) { return absolute(control, &QWidget::x); }
int AbsoluteTop(const QWidget* control) { return absolute(control, &QWidget::y); }

bool PointInControl(int x, int y, const QWidget* control)
{
    return control->x() < x && x < control->x() + control->width() && control->y() < y &&
        y < control->y() + control->height();
}

void DoCenterOnMainScreen(const DisplayLayout& layout, QWidget* window, bool halfway)
{
    if (!window)
        return;
    const QRect screen = layout.mainScreen();
    const double factor = halfway ? 0.5 : 0.25;
    const int top = static_cast<int>(screen.top() + (screen.height() - window->height()) * factor);
    const int left = static_cast<int>(screen.left() + (screen.width() - window->width()) * 0.5);
    window->move(left, top);
}

}  // namespace zentyr::ui
