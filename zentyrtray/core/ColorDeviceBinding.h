#pragma once
// The utility's questions to the display profiles, answered by colordevice: the current
// profile file of a display, whether the desktop's colour daemon keeps its ramp, and
// Panovex.SetProfile (the file becomes the display's profile and its vcgt is loaded).
#include "zentyrtray/core/UtilityServices.h"

namespace zentyr::colordevice {
class ColorDevice;
}

namespace zentyr::tray {

// The device must outlive the services.
void bindColorDevice(UtilityServices& services, colordevice::ColorDevice& device);

}  // namespace zentyr::tray
