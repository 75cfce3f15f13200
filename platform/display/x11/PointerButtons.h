#pragma once
// Whether a mouse button is held down anywhere on an X server's screen (the pointer's button
// state, not one window's), for the window-moved timer. No Xlib type leaves this folder; the
// program hands anyButtonDown() to the shared dialogs as their button state.
#include <QString>

#include <memory>
#include <optional>

namespace zentyr::display::x11 {

class PointerButtons {
public:
    /// Connects to the named display (empty: $DISPLAY); without a server every answer is empty.
    explicit PointerButtons(const QString& displayName = {});
    ~PointerButtons();
    PointerButtons(const PointerButtons&) = delete;
    PointerButtons& operator=(const PointerButtons&) = delete;

    bool connected() const;
    /// True while any of buttons 1-5 is down; nothing when the state cannot be read.
    std::optional<bool> anyButtonDown() const;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

}  // namespace zentyr::display::x11
