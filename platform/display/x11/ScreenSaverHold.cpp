/*
 * Holds one X connection for the object's lifetime, with the saver suspended on it where the
 * extension allows. Without a server the display stays null, and the queries and reportActivity
 * test for that.
 */
#include "platform/display/x11/ScreenSaverHold.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace zentyr::display::x11 {

struct ScreenSaverHold::Connection {
    Display* display = nullptr;
    bool suspended = false;
    ~Connection()
    {
        // The suspension is lifted first because that request needs the display still open.
        if (!display)
            return;
        if (suspended)
            XScreenSaverSuspend(display, False);
        XCloseDisplay(display);
    }
};

namespace {

bool canSuspend(Display* display)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // The short circuit sends the version query only when the extension exists; 1.0 fails, 1.1 and
    // 2.0 pass.
    return XScreenSaverQueryExtension(display, &eventBase, &errorBase) &&
        XScreenSaverQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 1));
}

}  // namespace

ScreenSaverHold::ScreenSaverHold(const QString& displayName) : m_connection(std::make_unique<Connection>())
{
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
    if (!display)
        return;
    m_connection->display = display;
    if (canSuspend(display)) {
        XScreenSaverSuspend(display, True);
        m_connection->suspended = true;
    }
    reportActivity();
}

ScreenSaverHold::~ScreenSaverHold() = default;

bool ScreenSaverHold::connected() const { return m_connection->display != nullptr; }

bool ScreenSaverHold::suspended() const { return m_connection->suspended; }

void ScreenSaverHold::reportActivity()
{
    if (Display* display = m_connection->display) {
        XResetScreenSaver(display);
        // Xlib buffers requests, so the flush sends the reset now, along with the constructor's
        // suspend request.
        XFlush(display);
    }
}

}  // namespace zentyr::display::x11
