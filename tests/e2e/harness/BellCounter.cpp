/*
 * Selects XKB bell events for the core keyboard on an X connection of its own, open until
 * destruction; rings() drains that connection's queue into a running total.
 */
#include "tests/e2e/harness/BellCounter.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace zentyr::e2e {

struct BellCounter::Connection {
    Display* display = nullptr;
    int eventBase = 0;
};

BellCounter::BellCounter()
{
    int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor) ||
        !XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        XCloseDisplay(display);
        return;
    }
    // Pushes the buffered event selection to the server, so bells rung once the constructor
    // returns are counted.
    XSync(display, False);
    m_connection = std::make_unique<Connection>(Connection{display, eventBase});
}

BellCounter::~BellCounter()
{
    if (m_connection)
        XCloseDisplay(m_connection->display);
}

bool BellCounter::listening() const { return m_connection != nullptr; }

// The total is never reset: two bells, a call, one more bell and a call give 2, then 3.
int BellCounter::rings()
{
    if (!m_connection)
        return m_rings;
    Display* display = m_connection->display;
    // A round trip: every bell the server handled before it is queued here after it.
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // XKB events share one type, the extension's event base; xkb_type tells them apart.
        if (event.type == m_connection->eventBase && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
            ++m_rings;
    }
    return m_rings;
}

}  // namespace zentyr::e2e
