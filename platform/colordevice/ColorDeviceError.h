#pragma once
// What the colour device's calls come back with, and the records' one key for a display.
#include "common/base/Result.h"

#include <QString>

namespace zentyr::colordevice {

enum class ColorDeviceError {
    None = 0,
    NoSuchDisplay,
    NoProfile,         ///< the display has no profile assigned
    BadProfile,        ///< missing, unreadable, or not a display profile
    Io,                ///< the store could not be read or written
    VcgtRefused,       ///< the profile's vcgt failed its checks: the display's LUT was left linear
    NoDefaultProfile,  ///< the display's default profile cannot be written (a read-only home)
    NotHandedBack,     ///< the desktop's colour daemon did not take back a ramp of ours
};
const char* colorDeviceErrorText(ColorDeviceError error);
// A failure carrying the error's code and its text followed by the context.
base::Error colorDeviceFailure(ColorDeviceError error, const QString& context);

/// The store and the records know a display by its UUID in upper case.
inline QString displayKey(const QString& displayUuid) { return displayUuid.toUpper(); }

}  // namespace zentyr::colordevice
