#include "zentyrtray/core/ColorDeviceBinding.h"

#include "platform/colordevice/ColorDevice.h"

namespace zentyr::tray {

void bindColorDevice(UtilityServices& services, colordevice::ColorDevice& device)
{
    services.displayProfilePath = [&device](uint32_t displayId) {
        const base::Result<QString> path = device.profilePath(displayId);
        return path ? path.value() : QString();
    };
    services.desktopAppliesProfile = [&device](const QString& displayUuid) {
        return device.desktopAppliesProfile(displayUuid);
    };
    services.calibrationLoadFailed = [](const QString& displayUuid) {
        return colordevice::ColorDevice::lastCalibrationLoadFailed(displayUuid);
    };
    services.setDisplayProfile = [&device](uint32_t displayId, const QString& profilePath) {
        return device.setProfile(displayId, profilePath).ok();
    };
}

}  // namespace zentyr::tray
