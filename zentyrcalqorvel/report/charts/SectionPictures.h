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
// The logo at two thirds of its size, 40 pixels in from the chart's right edge and fromBottom
// up from its bottom edge.
void drawCornerLogo(QImage& picture, const QSize& chart, const QImage& logo, int fromBottom);

}  // namespace zentyr::qorvel
