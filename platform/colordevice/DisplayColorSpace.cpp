#include "platform/colordevice/DisplayColorSpace.h"

#include <QFile>

namespace zentyr::colordevice {

base::Result<DisplayColorSpace> displayColorSpace(ColorDevice& device, display::DisplayId id)
{
    const base::Result<QString> path = device.profilePath(id);
    if (!path)
        return path.error();
    QFile file(path.value());
    if (!file.open(QIODevice::ReadOnly))
        return colorDeviceFailure(ColorDeviceError::BadProfile, path.value());
    DisplayColorSpace answer;
    answer.profile = file.readAll();
    answer.space = QColorSpace::fromIccProfile(answer.profile);
    return answer;
}

}  // namespace zentyr::colordevice
