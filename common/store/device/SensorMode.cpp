/*
 * Works out a display's gamut and backlight codes. The codes stored in the display's record are
 * tried first; only when either is below 1 does the monitor database's sensor mode for the
 * record's VID and PID supply both.
 */
#include "common/store/device/SensorMode.h"

#include "common/store/prefs/StoreText.h"

namespace zentyr::store {

DisplayTechnology technologyOfSensorMode(int64_t sensorMode)
{
    switch (sensorMode) {
    case 3: return {kGamutNormal, kBacklightCCFL};
    case 4: return {kGamutWide, kBacklightCCFL};
    case 5: return {kGamutNormal, kBacklightWhiteLED};
    case 6: return {kGamutWide, kBacklightRGBLED};
    default: return {};
    }
}

namespace MonitorListTechnology {

int64_t SensorMode(const MonitorList& list, const DisplayInfo& records, const RecordGamma& gamma)
{
    return list.LookupVIDPID(records.GetValue(gamma, "VID", {}), records.GetValue(gamma, "PID", {}));
}

void GetGamutBacklight(const MonitorList& list, const DisplayInfo& records, const RecordGamma& gamma, int64_t& gamut,
                       int64_t& backlight)
{
    gamut = leadingInteger(records.GetValue(gamma, "Gamut", "-1"));
    backlight = leadingInteger(records.GetValue(gamma, "Backlight", "-1"));
    // Known codes start at 1, so 0 counts as unknown like -1. A record with gamut 2 and backlight
    // 0 in sensor mode 5 ends as gamut 1, backlight 2.
    if (gamut < 1 || backlight < 1) {
        // A known gamut is replaced too when only the backlight is unknown.
        const DisplayTechnology technology = technologyOfSensorMode(SensorMode(list, records, gamma));
        gamut = technology.gamut;
        backlight = technology.backlight;
    }
}

}  // namespace MonitorListTechnology
}  // namespace zentyr::store
