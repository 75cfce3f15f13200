#include "zentyrcal/app/DisplayColorSpaces.h"

#include "platform/colordevice/DisplayColorSpace.h"

#include <QWidget>

namespace zentyr::app {

std::optional<ui::PatchColorSpace> DisplayColorSpaces::colorSpaceFor(const QWidget& window)
{
    auto answer = colordevice::windowColorSpace(m_displays, m_device, window.window()->frameGeometry());
    if (!answer)  // the patch falls back to the main display even when a profile cannot be read
        answer = colordevice::displayColorSpace(m_device, m_displays.mainDisplay());
    if (!answer)
        return std::nullopt;
    return ui::PatchColorSpace{answer.value().profile, answer.value().space};
}

}  // namespace zentyr::app
