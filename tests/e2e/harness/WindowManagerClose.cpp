#include "tests/e2e/harness/WindowManagerClose.h"

#include <QProcess>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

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

bool stackedAbove(const QWidget& upper, const QWidget& lower)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    std::vector<unsigned long> stacking;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False),
                           0, 4096, False, XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
        data && format == 32)
        stacking.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    XCloseDisplay(display);
    const auto place = [&stacking](const QWidget& window) {
        for (std::size_t i = 0; i < stacking.size(); ++i)
            if (stacking[i] == static_cast<unsigned long>(window.winId()))
                return static_cast<long>(i);
        return -1L;
    };
    const long above = place(upper), below = place(lower);
    return above >= 0 && below >= 0 && above > below;
}

}  // namespace zentyr::e2e
