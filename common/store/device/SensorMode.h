#pragma once
// With which sensor mode the colorimeter measures a display, and the display technology
// (gamut and backlight codes) that mode names. The record's own codes win when both are known.
//   mode 3: normal gamut, CCFL   4: wide gamut, CCFL   5: normal gamut, white LED
//   mode 6: wide gamut, RGB LED  any other mode (the general mode 2 too): unknown (-1, -1)
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/records/DisplayInfo.h"

#include <cstdint>

namespace zentyr::store {

inline constexpr int64_t kGamutNormal = 1, kGamutWide = 2;
inline constexpr int64_t kBacklightCCFL = 1, kBacklightWhiteLED = 2, kBacklightRGBLED = 3;
inline constexpr int64_t kTechnologyUnknown = -1;

struct DisplayTechnology {
    int64_t gamut = kTechnologyUnknown;
    int64_t backlight = kTechnologyUnknown;
};
DisplayTechnology technologyOfSensorMode(int64_t sensorMode);

namespace MonitorListTechnology {

// The database's sensor mode for the record's "VID" and "PID"; -1 when it has none.
int64_t SensorMode(const MonitorList& list, const DisplayInfo& records, const RecordGamma& gamma);
void GetGamutBacklight(const MonitorList& list, const DisplayInfo& records, const RecordGamma& gamma, int64_t& gamut,
                       int64_t& backlight);

}  // namespace MonitorListTechnology
}  // namespace zentyr::store
