#include "tests/e2e/harness/WindowManagerClose.h"

#include <QProcess>
#include <QWidget>

#include <X11/Xlib.h>

namespace zentyr::e2e {
namespace {

int xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments); }

}  // namespace

bool pressAltF4On(const QWidget& window)
{
    const QString id = QString::number(window.winId());
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}) == 0 &&
        xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")}) == 0;
}

bool viewableOnServer(const QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XWindowAttributes attributes{};
    const bool viewable = XGetWindowAttributes(display, static_cast<Window>(window.winId()), &attributes) != 0 &&
        attributes.map_state == IsViewable;
    XCloseDisplay(display);
    return viewable;
}

}  // namespace zentyr::e2e
