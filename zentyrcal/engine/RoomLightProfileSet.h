#pragma once
// The room-light profile set: one gray-balanced calibration with a luminance target for each
// of three room-light levels (high, medium, low), each saved as a display profile named after
// the display with the level's suffix. The room-light switches find the three profiles by that
// suffix. The high level is measured whole; the medium and low levels repeat only the
// luminance loop, the gray ramp and the correction. A failed correction ends the run with the
// library's code (the library has reported it), so no profile is saved from it.
#include "zentyrcal/engine/CoreGrayBalanced.h"

#include <QString>

#include <functional>
#include <span>

namespace zentyr::net {
class ShareInfo;
}

namespace zentyr::engine {

// What the room-light set reaches besides the luminance tasks' services.
struct RoomLightServices {
    // The recommended white luminance per room-light class (TGT_AmbientMeasurement.gWlRecc).
    std::span<const int64_t> recommendedWhiteLuminance;
    std::function<void()> clearFullCalibration;  // Globals.gFullCalibration = false
    std::function<void()> updateRecord;          // DisplayInfo.UpdateRecord of the current display
    net::ShareInfo* reports = nullptr;           // the shared-data report; none: nothing sent
};

// The name of a level's profile: the user's display name with the characters a file name
// cannot hold (and control characters) removed, cut on a character boundary so that it, the
// suffix and ".icc" fit the library's 255 bytes, the suffix last.
QString roomLightProfileName(const QString& userName, const QString& suffix);

class CalibrateGBL_ARLS : public CoreGrayBalanced {
public:
    CalibrateGBL_ARLS(EngineContext context, LuminanceServices services, RoomLightServices roomLight);

    // The same list whatever the selector: the base list, then the full or fast continuation.
    void InitTaskList(int64_t listId) override;
    int64_t Dispatch(int64_t& completed) override;
    virtual void SaveProfile(const QString& suffix);

private:
    // The level's entry of the recommended white luminances as the display's target.
    void setLevelTarget(size_t index);
    void shareReport();

    RoomLightServices m_roomLight;
};

}  // namespace zentyr::engine
