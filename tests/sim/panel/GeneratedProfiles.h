#pragma once
// Matrix/TRC display profiles made with lcms2 from chromaticities and a white, and lcms2's own
// evaluation of a profile: the independent side the panel model is checked against.
#include "sim/panel/PanelProfile.h"

#include <QByteArray>

#include <array>
#include <lcms2.h>
#include <vector>

namespace zentyr::sim::test {

struct Chromaticity {
    double x, y;
};

struct Gamut {
    const char* name;
    Chromaticity red, green, blue, white;
};

constexpr Chromaticity kD65{0.3127, 0.3290};

/// The gamuts of the displays users calibrate, by name.
const std::vector<Gamut>& displayGamuts();
const Gamut& displayGamut(const char* name);

QByteArray saveToMemory(cmsHPROFILE profile);

/// A v4 display profile with a D65-or-other white (so it carries a chad tag), pure gamma TRCs
/// and a luminance tag.
QByteArray matrixTrcProfile(const Gamut& gamut, double luminance = 120.0, double gamma = 2.2);

/// lumi × chad⁻¹ as lcms2 gives it: the inverse of the chad tag, or Bradford from D50 to the
/// profile's white when there is none.
std::array<double, 9> toAbsoluteByLcms(cmsHPROFILE profile);

/// Absolute XYZ of each drive through the profile, by a relative-colorimetric lcms2 transform.
std::vector<Xyz> emittedByLcms(const QByteArray& icc, const std::vector<Rgb>& drives);

}  // namespace zentyr::sim::test
