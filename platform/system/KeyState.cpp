#include "platform/system/KeyState.h"

#include "platform/display/x11/KeyboardKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#include <optional>

namespace zentyr::system {
namespace {

std::optional<Key> keyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Control: return Key::Control;
    default: return std::nullopt;
    }
}

class X11KeyState : public KeyState {
public:
    explicit X11KeyState(const QString& displayName) : m_keys(displayName) {}
    bool connected() const { return m_keys.connected(); }
    bool isDown(Key key) const override
    {
        const std::optional<display::x11::HeldKeys> held = m_keys.held();
        if (!held)
            return false;
        switch (key) {
        case Key::Shift: return held->shift;
        case Key::Space: return held->space;
        case Key::Control: return held->control;
        }
        return false;
    }

private:
    display::x11::KeyboardKeys m_keys;
};

std::shared_ptr<KeyState> platformKeyState()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto keys = std::make_shared<X11KeyState>(QString());
        if (keys->connected())
            return keys;
    }
    return std::make_shared<RecordedKeyState>();
}

struct ProcessKeys {
    std::shared_ptr<KeyState> installed;
    std::shared_ptr<KeyState> platform;
};

ProcessKeys& processKeys()
{
    static ProcessKeys keys;
    return keys;
}

}  // namespace

RecordedKeyState::RecordedKeyState()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool RecordedKeyState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* press = static_cast<const QKeyEvent*>(event);
        if (const std::optional<Key> key = keyOf(press->key()); key && !press->isAutoRepeat())
            m_down[static_cast<size_t>(*key)] = event->type() == QEvent::KeyPress;
        break;
    }
    case QEvent::ApplicationDeactivate: m_down = {}; break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<KeyState> makeX11KeyState(const QString& displayName)
{
    auto keys = std::make_unique<X11KeyState>(displayName);
    if (!keys->connected())
        return nullptr;
    return keys;
}

KeyState& processKeyState()
{
    ProcessKeys& keys = processKeys();
    if (keys.installed)
        return *keys.installed;
    // Asked before the application exists: nothing can be held yet, and nothing is kept.
    static ManualKeyState nothingHeld;
    if (!QCoreApplication::instance())
        return nothingHeld;
    if (!keys.platform)
        keys.platform = platformKeyState();
    return *keys.platform;
}

void installProcessKeyState(std::shared_ptr<KeyState> keys) { processKeys().installed = std::move(keys); }

}  // namespace zentyr::system
