#pragma once
// Matrix/TRC display profiles made with lcms2 from chromaticities and a white, and lcms2's own
// evaluation of a profile: the independent side the panel model is checked against.
#include "sim/panel/PanelProfile.h"

#include <QByteArray>

#include <array>
#include <lcms2.h>
#include <optional>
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

/// The white of the CIE daylight locus at a correlated colour temperature.
Chromaticity daylightWhite(int kelvin);

/// The gamuts of the displays users calibrate, by name.
const std::vector<Gamut>& displayGamuts();
const Gamut& displayGamut(const char* name);

QByteArray saveToMemory(cmsHPROFILE profile);

struct Black {
    Chromaticity colour;
    double luminance;  ///< cd/m²
};

/// A panel as a matrix/TRC profile describes it: its primaries and native white (the gamut's),
/// the white's luminance, a gamma per channel (R, G, B) and its black, if it has one.
struct PanelDescription {
    Gamut gamut;
    double luminance = 120.0;
    std::array<double, 3> gammas{2.2, 2.2, 2.2};
    std::optional<Black> black;
};

/// A v4 display profile of the panel (a chad tag from its white, a luminance tag). Each channel's
/// TRC is o_k + (1 − o_k)·d^gamma_k: its response on top of its share o_k of the black, the
/// shares chosen so that the black has its colour and luminance. Throws std::invalid_argument
/// for a black the primaries cannot mix.
QByteArray displayProfile(const PanelDescription& panel);

/// A v4 display profile with a D65-or-other white (so it carries a chad tag), pure gamma TRCs
/// and a luminance tag.
QByteArray matrixTrcProfile(const Gamut& gamut, double luminance = 120.0, double gamma = 2.2);

/// lumi × chad⁻¹ as lcms2 gives it: the inverse of the chad tag, or Bradford from D50 to the
/// profile's white when there is none.
std::array<double, 9> toAbsoluteByLcms(cmsHPROFILE profile);

/// Absolute XYZ of each drive through the profile, by a relative-colorimetric lcms2 transform.
std::vector<Xyz> emittedByLcms(const QByteArray& icc, const std::vector<Rgb>& drives);

}  // namespace zentyr::sim::test
