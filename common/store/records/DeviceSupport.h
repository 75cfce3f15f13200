#pragma once
// What a display is called and where it lies. The name (a base name, "-" and the display's
// 1-based position among the active displays, or "UNKNOWN-X") is the key the display records
// are filed and matched under, so its form must not drift.
#include "common/store/records/DisplayFacts.h"

#include <QString>

#include <cstdint>

namespace zentyr::store {

struct MyRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

namespace DeviceSupport {

// Text constants, looked up under "DeviceSupportMac.<name>" with the English default.
QString kColorLCD();
QString kBuiltInRetinaDisplay();
QString kiMac();
QString kProDisplay();
QString kStudioDisplay();

// The out flag is always set to false.
QString GetMonitorNameNEW(DisplayFacts& facts, display::DisplayId id, bool& flag);
QString GetMonitorNameNEW(DisplayFacts& facts, display::DisplayId id);
// The display's rectangle (right = left + width); no menu-bar or dock allowance. Always 0;
// a display the system does not know leaves the rectangle as it was.
int64_t GetMonitorRect(DisplayFacts& facts, display::DisplayId id, MyRect& rect);
int64_t GetWorkingRect(DisplayFacts& facts, display::DisplayId id, MyRect& rect);

}  // namespace DeviceSupport
}  // namespace zentyr::store
