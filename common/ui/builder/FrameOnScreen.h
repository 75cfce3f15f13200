#pragma once
// Where a window stands: the screen under its frame, the room that screen's available area
// leaves beside the frame, and the frame kept within that area. Every window that sizes itself to
// its screen or keeps itself on it asks here, so that they all agree on the screen and the frame.
#include <QList>
#include <QMargins>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

namespace zentyr::ui {

// The frame's margins about the client area before the window manager has framed the window.
inline constexpr QMargins kFrameAllowance{10, 40, 10, 10};

// The screen the frame stands on: the one under its middle, else the one it overlaps most; none
// for a frame on none of the toolkit's screens.
QScreen* screenUnder(const QRect& frame);
// The same rule over a program's own list of screens' rectangles: the index of the one the frame
// stands on, -1 for none.
qsizetype screenIndexUnder(const QRect& frame, const QList<QRect>& screens);
// The window's screen by that rule; for a frame on none (not yet placed, or left on an output
// that was taken away) the one the toolkit gives the window. The window's own screen alone is
// the one it was made on, not always where it was placed since.
QScreen* screenOf(const QWidget& window);

// The window manager's margins about the client area once the window is framed, else the
// allowance.
QMargins frameMarginsOf(const QWidget& window);
// The window's frame: its client area with those margins.
QRect frameOf(const QWidget& window);
// What the window's screen's available area (or `on`'s, a box's parent's screen) leaves for the
// client area beside the frame.
QSize roomBeside(const QWidget& window, const QScreen* on = nullptr);

// The index of the rectangle nearest the frame's middle (0 away for one that holds it); -1 for
// none.
qsizetype nearestIndex(const QRect& frame, const QList<QRect>& rects);

// The frame's rectangle moved within the area: the right and bottom edges first, then the left
// and top ones, so that a frame larger than the area has its title bar and menu on it.
QRect frameWithin(const QRect& frame, const QRect& area);

// Every framed window's rule: a frame that lies within its screen's available area stays as it
// is; one that does not is moved within it (left and top edges first), a window the user may
// resize taking no more than the area leaves, down to its minimum. A frame on none of the
// toolkit's screens was placed by the program's own view of the displays and is left there,
// unless `off` asks that it be brought onto the nearest one (an output taken away).
// True when the window was moved or resized.
enum class OffEveryScreen { Leave, BringOntoNearest };
bool keepFrameWithinScreen(QWidget& window, OffEveryScreen off = OffEveryScreen::Leave);

// The part of a display (global) that windows may take: the available area of the screen that
// holds its middle, the display itself where no screen does.
QRect availableAreaOf(const QRect& display);

// Calls `refit` whenever the window's screen changes, or its screen's geometry or available
// area does, for as long as the window lives.
void followScreens(QWidget& window, std::function<void()> refit);

}  // namespace zentyr::ui
