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

base::Result<DisplayColorSpace> displayColorSpaceUnder(ColorDevice& device, display::DisplayServices& displays,
                                                       const QRect& rect)
{
    const display::DisplayId main = displays.mainDisplay();
    const base::Result<display::DisplayId> shown = displays.displayForRect(rect);
    base::Result<DisplayColorSpace> answer = displayColorSpace(device, shown ? shown.value() : main);
    if (!answer && shown && shown.value() != main)
        answer = displayColorSpace(device, main);
    return answer;
}

}  // namespace zentyr::colordevice
