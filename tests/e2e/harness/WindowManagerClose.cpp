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
