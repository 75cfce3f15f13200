#pragma once
// A built window whose fixed layout (or least size) is larger than what its screen's available
// area leaves beside the frame: its controls are then held in a page that scrolls inside the
// window, the window takes what the area leaves, and the frame keeps within the area, so that
// every control (a box's OK at its foot) can be reached with the mouse. A screen that holds the
// layout leaves the window as it is built.
#include <QSize>

class QWidget;

namespace zentyr::ui::builder {

// Watches the window from its first show on.
void scrollOnSmallScreens(QWidget& window);
// The page holding the window's controls once it scrolls; nullptr while the screen holds it.
QWidget* scrolledPage(const QWidget& window);
// The page given a size by code (a fixed one for a window the user cannot resize): the window
// takes it as far as the screen leaves room.
void resizeScrolledPage(QWidget& window, QSize size);

}  // namespace zentyr::ui::builder
