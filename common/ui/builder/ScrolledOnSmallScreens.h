#pragma once
// A built window whose fixed layout (or least size) is larger than what its screen's available
// area leaves beside the frame: its controls are then held in a page that scrolls inside the
// window, the window takes what the area leaves, and the frame keeps within the area, so that
// every control (a box's OK at its foot) can be reached with the mouse. A screen that holds the
// layout leaves the window as it is built.
//
// Every page that scrolls (this one, a main window's page area, a toolkit box's) behaves alike:
// it opens at its top left, a control the keys give the focus to is brought into view, and the
// wheel scrolls the page; a popup, slider or spin box takes the wheel only while it has the
// focus, so that scrolling past one never changes it unseen.
#include <QSize>

class QScrollArea;
class QWidget;

namespace zentyr::ui::builder {

// Watches the window from its first show on.
void scrollOnSmallScreens(QWidget& window);
// The page holding the window's controls once it scrolls; nullptr while the screen holds it.
QWidget* scrolledPage(const QWidget& window);
// The page given a size by code (a fixed one for a window the user cannot resize): the window
// takes it as far as the screen leaves room.
void resizeScrolledPage(QWidget& window, QSize size);

// An area for such a page, filling its parent's layout: it scrolls to a control only as the
// page keeper brings it into view (a focus passed on from a hidden control moves nothing).
QScrollArea* newScrollingPage(QWidget& parent);
// The area's widget made a page that scrolls as above (its controls made now and later). An
// area of its own class keeps the toolkit's scroll on every focus move unless it passes the
// move on as QWidget does (ScreenFittedArea).
void scrollsAPage(QScrollArea& area);
// Whether any of the control lies within its window: inside each of its containers, where a
// scroll area's page counts whole, since the area brings a control given the focus into view.
// A control placed beyond its window's or page's edge is outside.
bool withinWindow(const QWidget& control);
// Whether any of the control is in view now: inside each of its containers, scroll areas' views
// included.
bool inView(const QWidget& control);

}  // namespace zentyr::ui::builder
