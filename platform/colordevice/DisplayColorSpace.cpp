#include "platform/colordevice/DisplayColorSpace.h"

#include "common/base/RegularFile.h"

namespace zentyr::colordevice {
namespace {

base::Result<DisplayColorSpace> readColorSpace(const QString& path)
{
    const base::Result<QByteArray> bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return colorDeviceFailure(ColorDeviceError::BadProfile, path);
    return DisplayColorSpace{bytes.value(), QColorSpace::fromIccProfile(bytes.value())};
}

}  // namespace

base::Result<DisplayColorSpace> displayColorSpace(ColorDevice& device, display::DisplayId id)
{
    const base::Result<QString> path = device.profilePath(id);
    if (!path)
        return path.error();
    return readColorSpace(path.value());
}

base::Result<DisplayColorSpace> displayColorSpaceUnder(ColorDevice& device, display::DisplayServices& displays,
                                                       const QRect& rect, UnreadableProfile unreadable)
{
    const display::DisplayId main = displays.mainDisplay();
    const base::Result<display::DisplayId> shown = displays.displayForRect(rect);
    const display::DisplayId id = shown ? shown.value() : main;
    const base::Result<QString> path = device.profilePath(id);
    if (path && !path.value().isEmpty()) {
        base::Result<DisplayColorSpace> answer = readColorSpace(path.value());
        if (answer || unreadable == UnreadableProfile::Error || id == main)
            return answer;
    }
    return displayColorSpace(device, main);
}

}  // namespace zentyr::colordevice
