/*
 * Turns colour device error values into a base::Error whose message joins a fixed text and the
 * caller's context.
 */
#include "platform/colordevice/ColorDeviceError.h"

namespace zentyr::colordevice {

base::Error colorDeviceFailure(ColorDeviceError error, const QString& context)
{
    // The enumerator's number becomes the code: NoSuchDisplay with context "display 7" gives code
    // 1 and "no such display: display 7".
    return {static_cast<int>(error), std::string(colorDeviceErrorText(error)) + ": " + context.toStdString()};
}

const char* colorDeviceErrorText(ColorDeviceError error)
{
    switch (error) {
    case ColorDeviceError::None: return "no error";
    case ColorDeviceError::NoSuchDisplay: return "no such display";
    case ColorDeviceError::NoProfile: return "the display has no profile";
    case ColorDeviceError::BadProfile: return "not a usable display profile";
    case ColorDeviceError::Io: return "the profile assignments could not be read or written";
    case ColorDeviceError::VcgtRefused: return "the profile's calibration was refused";
    case ColorDeviceError::NoDefaultProfile: return "the display's default profile could not be written";
    case ColorDeviceError::NotHandedBack: return "the desktop's colour service did not take the display's ramp back";
    }
    // Reached only by a number cast to the enum that matches no enumerator; without a default
    // case, compilers can warn when a new enumerator lacks its text.
    return "unknown colour device error";
}

}  // namespace zentyr::colordevice
