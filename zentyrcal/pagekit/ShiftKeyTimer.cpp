/*
 * Turns sampled key states into change signals. Each timeout calls poll, which takes one sample
 * from the key source and compares it with the two public flags, so a held key signals once.
 */
#include "zentyrcal/pagekit/ShiftKeyTimer.h"

#include "common/ui/builder/KindRegistry.h"
#include "platform/system/KeyState.h"

#include <QWidget>

namespace zentyr::proof {

KeySource systemKeys()
{
    return [] {
        const system::KeyState& keys = system::processKeyState();
        return PolledKeys{keys.isDown(system::Key::Shift),
                          keys.isDown(system::Key::Space) || keys.isDown(system::Key::Control)};
    };
}

ShiftKeyTimer::ShiftKeyTimer(QObject* parent) : QTimer(parent), m_keys(systemKeys())
{
    connect(this, &QTimer::timeout, this, &ShiftKeyTimer::poll);
}

void ShiftKeyTimer::poll()
{
    // An empty source reads as no key held, so a key that was down gets its up signal here.
    const PolledKeys keys = m_keys ? m_keys() : PolledKeys{};
    if (keys.shift != fPressed) {
        // The flag is stored before the signal goes out, so a slot that reads it sees the new
        // state.
        fPressed = keys.shift;
        fPressed ? emit KeyDown() : emit KeyUp();
    }
    if (keys.tempHandTool != fTempHandToolPressed) {
        fTempHandToolPressed = keys.tempHandTool;
        fTempHandToolPressed ? emit KeyTempHandToolDown() : emit KeyTempHandToolUp();
    }
}

void registerShiftKeyTimerKind(ui::builder::KindRegistry& kinds)
{
    kinds.add("ShiftKeyTimer",
              [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                  return new ShiftKeyTimer(parent);
              });
}

}  // namespace zentyr::proof
