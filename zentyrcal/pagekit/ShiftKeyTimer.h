#pragma once
// The modifier-key poll of the proof viewer: a repeating timer (period and mode set by its
// owner) that reads Shift and the temporary-hand keys (Space, or Ctrl standing for Command)
// on each tick and raises one signal per change. Tools change on these polls, not on key
// events, so a key pressed while another window has the focus still counts.
#include <QTimer>

#include <functional>

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::proof {

// The keys the viewer polls; tests hand in their own source.
struct PolledKeys {
    bool shift = false;
    bool tempHandTool = false;  // Space or Ctrl
};
using KeySource = std::function<PolledKeys()>;
// The process's key state (platform/system).
KeySource systemKeys();

class ShiftKeyTimer : public QTimer {
    Q_OBJECT
public:
    explicit ShiftKeyTimer(QObject* parent = nullptr);

    void setKeySource(KeySource keys) { m_keys = std::move(keys); }
    // One poll, as a tick does.
    void poll();

    bool fPressed = false;
    bool fTempHandToolPressed = false;

signals:
    void KeyDown();
    void KeyUp();
    void KeyTempHandToolDown();
    void KeyTempHandToolUp();

private:
    KeySource m_keys;
};

// Adds "ShiftKeyTimer".
void registerShiftKeyTimerKind(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::proof
