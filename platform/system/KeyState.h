#pragma once
// The physical state of the keys that windows poll rather than follow by events: Shift, the
// space bar and Ctrl. Where the program runs on X11 it is the server's keymap, so a key held
// while another window has the focus still counts; elsewhere it is this application's own
// record of the presses and releases it was sent. Tests install a ManualKeyState.
#include <QObject>

#include <array>
#include <memory>

namespace zentyr::system {

enum class Key { Shift, Space, Control };

class KeyState {
public:
    virtual ~KeyState() = default;
    virtual bool isDown(Key key) const = 0;
};

class ManualKeyState : public KeyState {
public:
    bool isDown(Key key) const override { return m_down[static_cast<size_t>(key)]; }
    void setDown(Key key, bool down) { m_down[static_cast<size_t>(key)] = down; }

private:
    std::array<bool, 3> m_down{};
};

/// Follows the key presses and releases delivered to the running application (a filter on
/// it). An application that loses the focus hears no release, so leaving the active state
/// forgets every key.
class RecordedKeyState : public QObject, public KeyState {
    Q_OBJECT
public:
    /// Watches the running QCoreApplication; without one every key stays up.
    RecordedKeyState();
    bool isDown(Key key) const override { return m_down[static_cast<size_t>(key)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<bool, 3> m_down{};
};

/// The X server's keymap (empty name: $DISPLAY), or nothing when no server answers.
std::unique_ptr<KeyState> makeX11KeyState(const QString& displayName = {});

/// The process's one key state: the installed one, else the X11 keymap when the application
/// runs on the xcb platform and its server answers, else the recorded one. Made on first use,
/// from the GUI thread; asked before the application exists, every key is up.
KeyState& processKeyState();
/// Replaces the process key state for every later processKeyState(); nullptr goes back to
/// the platform's.
void installProcessKeyState(std::shared_ptr<KeyState> keys);

}  // namespace zentyr::system
