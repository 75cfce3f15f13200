#pragma once
// The section charts' own pictures, each made once per process: the gamut chart's markers of
// the three primaries and the logo inverted for the colour uniformity maps.
#include <QImage>

#include <array>

namespace zentyr::qorvel {

// "Red_Primary", "Green_Primary", "Blue_Primary", in that order; a missing one is null.
const std::array<QImage, 3>& primaryMarkers();
// The report's logo, white on black.
const QImage& invertedLogo();

}  // namespace zentyr::qorvel
