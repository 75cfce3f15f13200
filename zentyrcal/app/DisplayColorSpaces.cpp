/*
 * Finds the profile and colour space for the display under a window, or no value when the lookup
 * fails.
 */
#include "zentyrcal/app/DisplayColorSpaces.h"

#include "platform/colordevice/DisplayColorSpace.h"

#include <QWidget>

namespace zentyr::app {

std::optional<ui::PatchColorSpace> DisplayColorSpaces::colorSpaceFor(const QWidget& window)
{
    // A child widget is judged by its top-level window's frame, which is in screen coordinates.
    const auto answer = colordevice::displayColorSpaceUnder(m_device, m_displays, window.window()->frameGeometry());
    if (!answer)
        return std::nullopt;
    return ui::PatchColorSpace{answer.value().profile, answer.value().space};
}

}  // namespace zentyr::app
