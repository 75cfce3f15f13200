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

base::Result<DisplayColorSpace> windowColorSpace(display::DisplayServices& displays, ColorDevice& device,
                                                 const QRect& frame)
{
    const base::Result<display::DisplayId> shown = displays.displayForRect(frame);
    const base::Result<QString> path = device.profilePath(shown ? shown.value() : 0);
    if (!path || path.value().isEmpty())
        return displayColorSpace(device, displays.mainDisplay());
    return readColorSpace(path.value());
}

}  // namespace zentyr::colordevice
