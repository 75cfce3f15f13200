/*
 * Holds one replaceable pointer to the display services; the colour device and the UUID lookups
 * here fetch it on each call, so a replacement takes effect at the next one.
 */
#include "lutorix/Displays.h"

namespace zentyr::lutorix {
namespace {
// Borrowed, not owned: whoever hands it in keeps it alive while it is set.
display::DisplayServices* g_displays = nullptr;
}

display::DisplayServices* displays() { return g_displays ? g_displays : &display::displayServices(); }

void setDisplays(display::DisplayServices* services) { g_displays = services; }

colordevice::ColorDevice& colorDevice() { return colordevice::colorDeviceFor(*displays()); }

std::optional<display::DisplayInfo> displayForUuid(const QString& uuid)
{
    if (uuid.isEmpty())
        return std::nullopt;
    base::Result<display::DisplayInfo> info = displays()->displayByUuid(uuid);
    return info.ok() ? std::optional(std::move(info.value())) : std::nullopt;
}

std::optional<display::DisplayId> displayIdForUuid(const QString& uuid)
{
    const std::optional<display::DisplayInfo> info = displayForUuid(uuid);
    return info ? std::optional(info->id) : std::nullopt;
}

}  // namespace zentyr::lutorix
