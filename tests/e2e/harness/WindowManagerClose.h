#pragma once
// The window manager's close as a user gives it: the window made active and Alt+F4 pressed on
// the X server (xdotool), which the window manager (openbox) turns into its close; a window
// dragged by its title bar; and whether the server shows a window, where its frame stands and
// which stands above which, as a user sees them.
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

namespace zentyr::e2e {

/// True once the window is the window manager's focused window and xdotool pressed Alt+F4.
bool pressAltF4On(const QWidget& window);
/// Mapped and viewable, as the server's own connection sees it.
bool viewableOnServer(const QWidget& window);
/// Both managed and `upper` above `lower` in the window manager's stacking order
/// (_NET_CLIENT_LIST_STACKING, bottom to top).
bool stackedAbove(const QWidget& upper, const QWidget& lower);
/// The window's frame on the screen as the server holds it: the content's place in the root
/// window widened by the window manager's _NET_FRAME_EXTENTS; none before it is framed.
std::optional<QRect> frameOnServer(const QWidget& window);
/// Pressed on the middle of the title bar, moved `by` in steps, released (xdotool).
bool dragByTitleBar(const QWidget& window, QPoint by);

}  // namespace zentyr::e2e
