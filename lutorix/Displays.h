#pragma once
// The display services the library works on: the process's own unless a caller (a test, or a
// program holding its own simulated world) hands another one in.
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"

#include <optional>

namespace zentyr::lutorix {

// Never null: the process's display services unless another was handed in.
display::DisplayServices* displays();
void setDisplays(display::DisplayServices* services);  // nullptr: back to the process's own
// The process's colour device over those displays, the one the programs share.
colordevice::ColorDevice& colorDevice();
// The active display of a UUID, and its display ID.
std::optional<display::DisplayInfo> displayForUuid(const QString& uuid);
std::optional<display::DisplayId> displayIdForUuid(const QString& uuid);

}  // namespace zentyr::lutorix
