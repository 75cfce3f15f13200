#pragma once
// Our Adobe RGB (1998): the space the system image decoders render into. Primaries (0.64, 0.33),
// (0.21, 0.71), (0.15, 0.06), D65 white and a pure power of 563/256, built with lcms2.
#include <QByteArray>

namespace zentyr::colour {

inline constexpr double kAdobeRgbGamma = 563.0 / 256.0;

// The profile's bytes (version 4 as lcms2 writes it); the same bytes on every call.
const QByteArray& adobeRgb1998Profile();

}  // namespace zentyr::colour
