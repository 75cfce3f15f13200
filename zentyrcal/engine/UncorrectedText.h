#pragma once
// The private text a display profile save carries: the display object's uncorrected
// primaries and white as the QV02 tag's XML, without the tag's 8-byte header and closing NUL.
#include "common/plugins/IGamma.h"

#include <QString>

namespace zentyr::engine {

QString qv02Text(const plugins::IGamma& gamma);

}  // namespace zentyr::engine
