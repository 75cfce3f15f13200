/*
 * Fills three of the services' functions with lambdas that refer to the colour device, and words
 * the notice for a desktop that was not told of a profile.
 */
#include "zentyrtray/core/ColorDeviceBinding.h"

#include "common/texts/UtilityStrings.h"
#include "platform/colordevice/ColorDevice.h"

namespace zentyr::tray {

void bindColorDevice(UtilityServices& services, colordevice::ColorDevice& device)
{
    services.displayProfilePath = [&device](uint32_t displayId) {
        const base::Result<QString> path = device.profilePath(displayId);
        // A failed query becomes an empty path, so the reason for the failure does not reach the
        // caller.
        return path ? path.value() : QString();
    };
    services.calibrationLoadFailed = [&device](const QString& displayUuid) {
        return device.lastCalibrationLoadFailed(displayUuid);
    };
    services.setDisplayProfile = [&device](uint32_t displayId, const QString& profilePath) {
        // Setting the profile and telling the desktop are reported separately, since the first can
        // succeed without the second.
        const colordevice::AssignmentOutcome outcome = device.setProfile(displayId, profilePath);
        return DisplayProfileSet(outcome.status.ok(), outcome.desktopUntold);
    };
}

QString desktopNotToldText(const QString& reason)
{
    // The reason on a line of its own.
    return reason.isEmpty() ? QString() : texts::UtilityStrings::kDesktopNotTold() + QLatin1Char('\n') + reason;
}

}  // namespace zentyr::tray
