#pragma once
// The colour space of a display as its current profile gives it: the profile's bytes and, when
// they parse, a QColorSpace. Every display has a current profile (at least its generated
// default), so only an unknown display or an unreadable file has none.
#include "common/base/Result.h"
#include "platform/colordevice/ColorDevice.h"

#include <QByteArray>
#include <QColorSpace>
#include <QRect>

namespace zentyr::colordevice {

struct DisplayColorSpace {
    QByteArray profile;
    QColorSpace space;  // invalid when the profile does not parse
};

// The colour space of an RGB display profile. QColorSpace reads matrix-shaper profiles only;
// any other one that lcms2 reads (a LUT-based profile, as other calibration tools write)
// becomes the space of its primaries, white and grey response as lcms2 transforms them.
// Invalid for bytes that are no RGB profile.
QColorSpace colorSpaceOfProfile(const QByteArray& profile);

// Read as a regular file only: a FIFO or device at the profile's path is an error, never a hang.
base::Result<DisplayColorSpace> displayColorSpace(ColorDevice& device, display::DisplayId id);
// What a profile that cannot be read gives: the main display's colour space (the measurement
// patch must paint) or the error (a window's own colour space is the caller's to judge).
enum class UnreadableProfile { MainDisplays, Error };
// The colour space of the display that shows most of the rectangle, or the main display's when
// that one has no profile (or no display shows the rectangle).
base::Result<DisplayColorSpace> displayColorSpaceUnder(ColorDevice& device, display::DisplayServices& displays,
                                                       const QRect& rect,
                                                       UnreadableProfile unreadable = UnreadableProfile::MainDisplays);

}  // namespace zentyr::colordevice
