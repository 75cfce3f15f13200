#pragma once
// The colour space of a display as its current profile gives it: the profile's bytes and, when
// they parse, a QColorSpace. Every display has a current profile (at least its generated
// default), so only an unknown display or an unreadable file has none.
#include "common/base/Result.h"
#include "platform/colordevice/ColorDevice.h"

#include <QByteArray>
#include <QColorSpace>

namespace zentyr::colordevice {

struct DisplayColorSpace {
    QByteArray profile;
    QColorSpace space;  // invalid when the profile does not parse
};

base::Result<DisplayColorSpace> displayColorSpace(ColorDevice& device, display::DisplayId id);
// The colour space of the display that shows most of the rectangle, or the main display's when
// that one has none (or no display shows the rectangle).
base::Result<DisplayColorSpace> displayColorSpaceUnder(ColorDevice& device, display::DisplayServices& displays,
                                                       const QRect& rect);

}  // namespace zentyr::colordevice
