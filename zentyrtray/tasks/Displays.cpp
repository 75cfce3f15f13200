/*
 * Copies the system's active display ids into the list that the Displays objects share, and
 * formats a rectangle as text. Constructing a Displays object zeroes the count, so Load must
 * follow before the list is read.
 */
#include "zentyrtray/tasks/Displays.h"

#include <algorithm>

namespace zentyr::tray {

uint32_t DeviceSupportMac::GetDisplayList_Mac(display::DisplayServices* displays, int64_t& count,
                                              std::array<uint32_t, 65>& ids)
{
    if (!displays)
        return static_cast<uint32_t>(display::DisplayError::NotSupported);
    if (const base::Status available = displays->availability(); !available.ok())
        return static_cast<uint32_t>(available.error().code);
    const QVector<display::DisplayInfo> active = displays->activeDisplays();
    // Extra displays are dropped: 40 active ones give a count of 32. Slots from count on keep
    // older ids, so readers must stop at count.
    const int64_t found = std::min<int64_t>(active.size(), kMaxActiveDisplays);
    count = found;
    for (int64_t i = 0; i < found; ++i)
        ids[static_cast<size_t>(i)] = active[i].id;
    return 0;
}

Displays::Displays(ActiveDisplayList& list, display::DisplayServices* displays) : m_list(list), m_displays(displays)
{
    m_list.mCount = 0;
}

int64_t Displays::Load_Mac() { return DeviceSupportMac::GetDisplayList_Mac(m_displays, m_list.mCount, m_list.mHandle); }

RectObject::operator QString() const
{
    return QStringLiteral("%1, %2, %3, %4").arg(top).arg(left).arg(bottom).arg(right);
}

}  // namespace zentyr::tray
