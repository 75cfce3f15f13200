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

// Read as a regular file only: a FIFO or device at the profile's path is an error, never a hang.
base::Result<DisplayColorSpace> displayColorSpace(ColorDevice& device, display::DisplayId id);
// The display that shows most of a window's frame: its current profile, or the main display's
// when that display has none. A profile that cannot be read is the caller's error.
base::Result<DisplayColorSpace> windowColorSpace(display::DisplayServices& displays, ColorDevice& device,
                                                 const QRect& frame);

}  // namespace zentyr::colordevice
