#pragma once
// The active displays as the display poller snapshots them: a count and the display ids, held
// in the application object (ActiveDisplayList) and shared by every Displays object of it.
// Making one empties the list for all; Load refreshes it.
#include "common/store/records/DeviceSupport.h"
#include "platform/display/DisplayServices.h"
#include "zentyrtray/core/UtilityState.h"

#include <QString>

#include <array>
#include <cstdint>

namespace zentyr::tray {

namespace DeviceSupportMac {
// At most this many ids are asked for.
inline constexpr int64_t kMaxActiveDisplays = 32;
// The system's active displays into count and ids; 0, or the backend's error code with count
// and ids left as they were (no display services or a backend this session cannot use).
uint32_t GetDisplayList_Mac(display::DisplayServices* displays, int64_t& count, std::array<uint32_t, 65>& ids);
}  // namespace DeviceSupportMac

class Displays {
public:
    Displays(ActiveDisplayList& list, display::DisplayServices* displays);

    int64_t Load() { return Load_Mac(); }
    int64_t Load_Mac();

    int64_t mCount() const { return m_list.mCount; }
    uint32_t mHandle(int64_t index) const { return m_list.mHandle.at(static_cast<size_t>(index)); }

private:
    ActiveDisplayList& m_list;
    display::DisplayServices* m_displays;
};

// A display's rectangle as the poller stores it (STRUCTs.MyRect is store::MyRect).
struct RectObject {
    int64_t bottom = 0, left = 0, right = 0, top = 0;

    RectObject() = default;
    // Copies each edge, widened with its sign.
    RectObject(const store::MyRect& rect) : bottom(rect.bottom), left(rect.left), right(rect.right), top(rect.top) {}
    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
    // "top, left, bottom, right".
    explicit operator QString() const;
};

}  // namespace zentyr::tray
