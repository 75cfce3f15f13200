#pragma once
// Which of Shift, the space bar and Ctrl are physically held on an X server's keyboard (its
// keymap, whichever window has the focus), for the key-state source of platform/system. No
// Xlib type leaves this folder.
#include <QString>

#include <memory>
#include <optional>

namespace zentyr::display::x11 {

struct HeldKeys {
    bool shift = false;  // either Shift key
    bool space = false;
    bool control = false;  // either Ctrl key
};

class KeyboardKeys {
public:
    /// Connects to the named display (empty: $DISPLAY); without a server every answer is empty.
    explicit KeyboardKeys(const QString& displayName = {});
    ~KeyboardKeys();
    KeyboardKeys(const KeyboardKeys&) = delete;
    KeyboardKeys& operator=(const KeyboardKeys&) = delete;

    bool connected() const;
    /// The keys as the server's keymap has them now; nothing without a server.
    std::optional<HeldKeys> held() const;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace zentyr::display::x11
