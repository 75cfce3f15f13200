#pragma once
// Where a window's frame may stand: within its screen's available area.
#include <QRect>

class QWidget;

namespace zentyr::ui {

// The frame's rectangle moved within the area: the right and bottom edges first, then the left
// and top ones, so that a frame larger than the area has its title bar and menu on it.
QRect frameWithin(const QRect& frame, const QRect& area);

// Every framed window's rule once its frame is known: a frame that lies within its screen's
// available area stays as it is; one that does not is moved within it (left and top edges
// first), a window the user may resize taking no more than the area leaves, down to its
// minimum. True when the window was moved or resized.
bool keepFrameWithinScreen(QWidget& window);

}  // namespace zentyr::ui
