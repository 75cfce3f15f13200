#include "lutorix/Displays.h"

namespace zentyr::lutorix {
namespace {
display::DisplayServices* g_displays = nullptr;
}

display::DisplayServices* displays() { return g_displays; }

void setDisplays(display::DisplayServices* services) { g_displays = services; }

std::optional<display::DisplayId> displayIdForUuid(const QString& uuid)
{
    if (!g_displays || uuid.isEmpty())
        return std::nullopt;
    for (const display::DisplayInfo& info : g_displays->activeDisplays())
        if (info.uuid.compare(uuid, Qt::CaseInsensitive) == 0)
            return info.id;
    return std::nullopt;
}

}  // namespace zentyr::lutorix
