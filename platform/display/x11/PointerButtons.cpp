/*
 * Asks the server for the pointer's state on each call, over an X connection the object opens for
 * itself and closes at its end. Nothing is cached between calls, and a failed open leaves a null
 * display that is checked before the query.
 */
#include "platform/display/x11/PointerButtons.h"

#include <X11/Xlib.h>

namespace zentyr::display::x11 {

struct PointerButtons::Connection {
    Display* display = nullptr;
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }
};

PointerButtons::PointerButtons(const QString& displayName) : m_connection(std::make_unique<Connection>())
{
    const QByteArray name = displayName.toLocal8Bit();
    m_connection->display = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
}

PointerButtons::~PointerButtons() = default;

bool PointerButtons::connected() const { return m_connection->display != nullptr; }

std::optional<bool> PointerButtons::anyButtonDown() const
{
    Display* display = m_connection->display;
    if (!display)
        return std::nullopt;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return std::nullopt;  // the pointer is on another screen
    // The mask carries modifier keys such as Shift too, so the button bits are picked out.
    return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

}  // namespace zentyr::display::x11
