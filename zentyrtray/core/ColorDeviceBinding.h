#pragma once
// The utility's questions to the display profiles, answered by colordevice: the current
// profile file of a display, whether the last load of its calibration failed, and
// Panovex.SetProfile (the file becomes the display's profile and its vcgt is loaded).
#include "zentyrtray/core/UtilityServices.h"

namespace zentyr::colordevice {
class ColorDevice;
}

namespace zentyr::tray {

// The device must outlive the services.
void bindColorDevice(UtilityServices& services, colordevice::ColorDevice& device);
/// What the user is told when the desktop's colour service was not told of a display's new
/// profile (the reason, ColorDevice::desktopNotTold); empty for no reason.
QString desktopNotToldText(const QString& reason);

}  // namespace zentyr::tray
