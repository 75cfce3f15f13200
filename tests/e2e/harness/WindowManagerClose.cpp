#include "tests/e2e/harness/WindowManagerClose.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace zentyr::e2e {
namespace {

// How long the window may take to become the window manager's focused window (a loaded
// machine maps and manages a new prompt late), and how often it is asked again meanwhile.
constexpr int kFocusMs = 20000, kAskAgainMs = 1000, kLookMs = 20;

int xdotool(const QStringList& arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments); }

// The window manager's active window (_NET_ACTIVE_WINDOW) is this one, and the server gives it
// the keyboard: the window the window manager's Alt+F4 closes.
bool focusedByWindowManager(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    bool active = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
        data && format == 32 && count == 1)
        active = *reinterpret_cast<unsigned long*>(data) == window;
    if (data)
        XFree(data);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return active && focus == window;
}

}  // namespace

bool pressAltF4On(const QWidget& window)
{
    const auto id = static_cast<Window>(window.winId());
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // xdotool's own --sync gives up without a word: a request the window manager dropped (the
    // window not yet managed) is made again until the window has the focus, and only then is
    // the key pressed, which the window manager gives to its focused window.
    const QDeadlineTimer deadline(kFocusMs);
    bool focused = focusedByWindowManager(display, id);
    while (!focused && !deadline.hasExpired()) {
        if (xdotool({QStringLiteral("windowactivate"), QString::number(id)}) != 0)
            break;
        const QDeadlineTimer again(kAskAgainMs);
        while (!(focused = focusedByWindowManager(display, id)) && !again.hasExpired())
            QThread::msleep(kLookMs);
    }
    XCloseDisplay(display);
    return focused &&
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
