/*
 * Opens a private X connection, resolves the watched keys to key codes in the constructor, and on
 * each poll tests those codes in a fresh keymap from the server. The connection lives as long as
 * the object; a failed open leaves the display null, which held() checks before any request.
 */
#include "platform/display/x11/KeyboardKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>

namespace zentyr::display::x11 {

struct KeyboardKeys::Connection {
    Display* display = nullptr;
    // Looked up once: the keyboard mapping of a session does not change under a running program
    // often enough to pay a round trip per poll. 0 is no key code.
    std::array<KeyCode, 2> shift{};
    KeyCode space = 0;
    std::array<KeyCode, 2> control{};
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }
};

KeyboardKeys::KeyboardKeys(const QString& displayName) : m_connection(std::make_unique<Connection>())
{
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
    m_connection->display = display;
    if (!display)
        return;
    m_connection->shift = {XKeysymToKeycode(display, XK_Shift_L), XKeysymToKeycode(display, XK_Shift_R)};
    m_connection->space = XKeysymToKeycode(display, XK_space);
    m_connection->control = {XKeysymToKeycode(display, XK_Control_L), XKeysymToKeycode(display, XK_Control_R)};
}

KeyboardKeys::~KeyboardKeys() = default;

bool KeyboardKeys::connected() const { return m_connection->display != nullptr; }

std::optional<HeldKeys> KeyboardKeys::held() const
{
    Display* display = m_connection->display;
    if (!display)
        return std::nullopt;
    // One bit per key code, 256 in all: code 50 is byte 6 (50 / 8), bit 2 (50 % 8). A keysym the
    // keyboard lacks has code 0 and counts as not held.
    char keymap[32] = {};
    XQueryKeymap(display, keymap);
    const auto down = [&keymap](KeyCode code) {
        return code != 0 && (static_cast<unsigned char>(keymap[code / 8]) & (1u << (code % 8))) != 0;
    };
    const Connection& c = *m_connection;
    return HeldKeys{down(c.shift[0]) || down(c.shift[1]), down(c.space), down(c.control[0]) || down(c.control[1])};
}

}  // namespace zentyr::display::x11
