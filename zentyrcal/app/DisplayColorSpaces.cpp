#include "zentyrcal/app/DisplayColorSpaces.h"

#include "platform/colordevice/DisplayColorSpace.h"

#include <QWidget>

namespace zentyr::app {

std::optional<ui::PatchColorSpace> DisplayColorSpaces::colorSpaceFor(const QWidget& window)
{
    const QWidget& top = *window.window();
    const display::DisplayId main = m_displays.mainDisplay();
    const base::Result<display::DisplayId> shown = m_displays.displayForRect(top.frameGeometry());
    auto answer = colordevice::displayColorSpace(m_device, shown ? shown.value() : main);
    if (!answer && shown && shown.value() != main)
        answer = colordevice::displayColorSpace(m_device, main);
    if (!answer)
        return std::nullopt;
    return ui::PatchColorSpace{answer.value().profile, answer.value().space};
}

}  // namespace zentyr::app
