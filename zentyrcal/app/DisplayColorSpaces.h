#pragma once
// The measurement patch's colour space, answered from the colour manager: the current profile
// of the display that shows most of the window, or the main display's when that one has none.
#include "common/ui/DisplayColorSpaceSource.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"

namespace zentyr::app {

class DisplayColorSpaces : public ui::DisplayColorSpaceSource {
public:
    DisplayColorSpaces(display::DisplayServices& displays, colordevice::ColorDevice& device)
        : m_displays(displays), m_device(device)
    {
    }
    std::optional<ui::PatchColorSpace> colorSpaceFor(const QWidget& window) override;

private:
    display::DisplayServices& m_displays;
    colordevice::ColorDevice& m_device;
};

}  // namespace zentyr::app
