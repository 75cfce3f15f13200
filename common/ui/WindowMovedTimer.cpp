/*
 * A moved event arms a single-shot timer, and each timeout reads the mouse button to choose
 * between another period and the call to the receiver.
 */
#include "common/ui/WindowMovedTimer.h"

namespace zentyr::ui {

WindowMovedTimer::WindowMovedTimer(QWidget& owner, WindowMovedReceiver& receiver, int periodMs,
                                   MouseButtonState buttons)
    : QTimer(&owner), m_owner(&owner), m_receiver(&receiver), m_buttons(std::move(buttons))
{
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &WindowMovedTimer::fired);
    Init(periodMs);
}

void WindowMovedTimer::Init(int periodMs)
{
    Stop();
    setInterval(periodMs);
}

void WindowMovedTimer::Start() { start(); }

void WindowMovedTimer::Stop() { stop(); }

void WindowMovedTimer::windowMoved()
{
    // With a 100 ms period, moves at 0 and 60 ms give a timeout at 100 if the button is readable,
    // otherwise at 160.
    const bool readable = m_buttons && m_buttons().has_value();
    if (!isActive() || !readable)
        Start();
}

void WindowMovedTimer::fired()
{
    // An unreadable button counts as up.
    const std::optional<bool> down = m_buttons ? m_buttons() : std::nullopt;
    if (down.value_or(false)) {
        Start();
        return;
    }
    Stop();
    // Only the owner is guarded; the receiver is a plain pointer and must live as long as the
    // owner.
    if (m_owner)
        m_receiver->DoWindowsWindowMovedMouseUp();
}

}  // namespace zentyr::ui
