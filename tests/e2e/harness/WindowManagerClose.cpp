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

std::optional<QRect> frameOnServer(const QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const auto client = static_cast<Window>(window.winId());
    std::optional<QRect> frame;
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child = None;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowAttributes(display, client, &attributes) && attributes.map_state == IsViewable &&
        XTranslateCoordinates(display, client, DefaultRootWindow(display), 0, 0, &x, &y, &child) &&
        XGetWindowProperty(display, client, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) == Success &&
        data && format == 32 && count == 4) {
        const auto* extents = reinterpret_cast<const long*>(data);  // left, right, top, bottom
        frame = QRect(x - int(extents[0]), y - int(extents[2]), attributes.width + int(extents[0] + extents[1]),
                      attributes.height + int(extents[2] + extents[3]));
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return frame;
}

bool dragByTitleBar(const QWidget& window, QPoint by)
{
    const std::optional<QRect> frame = frameOnServer(window);
    if (!frame)
        return false;
    // On the title bar, a few pixels below the frame's edge (the edge itself resizes); the
    // pointer comes onto it from outside, as a hand brings it, and rests a moment between steps.
    constexpr int kIntoTitleBar = 8;
    const QPoint start(frame->center().x(), frame->top() + kIntoTitleBar);
    QStringList steps;
    const auto to = [&steps](QPoint p) {
        steps << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y())
              << QStringLiteral("sleep") << QStringLiteral("0.1");
    };
    to(start - QPoint(0, 40));
    to(start);
    steps << QStringLiteral("mousedown") << QStringLiteral("1");
    constexpr int kSteps = 5;
    for (int i = 1; i <= kSteps; ++i)
        to(start + by * i / kSteps);
    steps << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdotool(steps) == 0;
}

}  // namespace zentyr::e2e
