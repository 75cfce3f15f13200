/*
 * Builds display profiles as ICC bytes with lcms2, and has lcms2 evaluate such bytes again. For
 * building, a panel's black is first split into a share for each channel, and each share is worked
 * into that channel's tone curve; a plain gamma profile takes the same path without a black. For
 * evaluating, each drive passes through a relative-colorimetric transform to XYZ for D50, and a
 * matrix made from the profile's own tags takes that to absolute XYZ. The luminance tag links both
 * halves: it is written on building, and the evaluation needs it.
 */
#include "tests/sim/panel/GeneratedProfiles.h"

#include "common/colour/Daylight.h"

#include <lcms2_plugin.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace zentyr::sim::test {

// Built on the first call and kept to the end of the program, so the references given out here and
// by displayGamut stay valid.
const std::vector<Gamut>& displayGamuts()
{
    static const std::vector<Gamut> gamuts = {
        {"sRGB/BT.709", {0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, kD65},
        {"Display P3", {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, kD65},
        {"Adobe RGB (1998)", {0.640, 0.330}, {0.210, 0.710}, {0.150, 0.060}, kD65},
        {"BT.2020", {0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, kD65},
        {"OLED, deep blue", {0.660, 0.330}, {0.240, 0.700}, {0.140, 0.045}, kD65},
        // CIE daylight at 9300 K.
        {"cool 9300 K white", {0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, {0.2833, 0.2973}},
        // Each primary halfway from Display P3's to BT.2020's, as quantum-dot panels sit.
        {"quantum dot, between P3 and BT.2020", {0.694, 0.306}, {0.2175, 0.7435}, {0.1405, 0.053}, kD65},
    };
    return gamuts;
}

const Gamut& displayGamut(const char* name)
{
    for (const Gamut& gamut : displayGamuts())
        if (std::strcmp(gamut.name, name) == 0)
            return gamut;
    throw std::invalid_argument(std::string("no gamut named ") + name);
}

// Two passes: with a null buffer lcms2 reports just the size, then the second call fills an array
// of that size.
QByteArray saveToMemory(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<int>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

Chromaticity daylightWhite(int kelvin)
{
    const colour::XYZColor white = colour::Kelvin2XYZ(kelvin);
    const double sum = white.X + white.Y + white.Z;
    return {white.X / sum, white.Y / sum};
}

namespace {

// Y is the luminance and X and Z follow from it, so y must not be 0. D65 at luminance 1 gives
// about 0.9505, 1, 1.0891.
cmsVEC3 xyzOf(const Chromaticity& c, double luminance)
{
    cmsVEC3 xyz;
    _cmsVEC3init(&xyz, c.x / c.y * luminance, luminance, (1 - c.x - c.y) / c.y * luminance);
    return xyz;
}

// Each channel's share of the black, relative to its light at full drive: the mix of the
// primaries (scaled to add up to the white, as the profile's matrix is) that gives the black.
std::array<double, 3> blackShares(const PanelDescription& panel)
{
    if (!panel.black)
        return {0, 0, 0};
    const Gamut& g = panel.gamut;
    cmsMAT3 primaries;
    const Chromaticity chromaticities[3] = {g.red, g.green, g.blue};
    for (int channel = 0; channel < 3; ++channel) {
        const cmsVEC3 unit = xyzOf(chromaticities[channel], 1.0);
        for (int row = 0; row < 3; ++row)
            primaries.v[row].n[channel] = unit.n[row];
    }
    // Finds how much of each unit primary makes the white; once the columns are scaled by it,
    // drives of 1, 1, 1 add up to the white.
    cmsVEC3 white = xyzOf(g.white, 1.0), scale;
    if (!_cmsMAT3solve(&scale, &primaries, &white))
        throw std::invalid_argument("the primaries do not span a gamut");
    for (int row = 0; row < 3; ++row)
        for (int channel = 0; channel < 3; ++channel)
            primaries.v[row].n[channel] *= scale.n[channel];
    // The black is taken relative to the white: 0.12 cd/m² at a luminance of 120 is 0.001, and if
    // it has the white's colour each share is 0.001.
    cmsVEC3 black = xyzOf(panel.black->colour, panel.black->luminance / panel.luminance), shares;
    if (!_cmsMAT3solve(&shares, &primaries, &black))
        throw std::invalid_argument("the primaries do not span a gamut");
    // A negative share would need light taken away, and a share of 1 or more leaves no positive 1
    // − o for the root in displayProfile.
    for (int channel = 0; channel < 3; ++channel)
        if (shares.n[channel] < 0 || shares.n[channel] >= 1)
            throw std::invalid_argument("the black lies outside what the primaries can mix");
    return {shares.n[0], shares.n[1], shares.n[2]};
}

}  // namespace

QByteArray displayProfile(const PanelDescription& panel)
{
    const Gamut& gamut = panel.gamut;
    const cmsCIExyY white{gamut.white.x, gamut.white.y, 1.0};
    const cmsCIExyYTRIPLE primaries{
        {gamut.red.x, gamut.red.y, 1.0}, {gamut.green.x, gamut.green.y, 1.0}, {gamut.blue.x, gamut.blue.y, 1.0}};
    const std::array<double, 3> black = blackShares(panel);
    // Holds each curve once for freeing. The curves array can name the same one several times, and
    // freeing through it would free that one twice.
    std::vector<cmsToneCurve*> made;
    cmsToneCurve* curves[3];
    for (int channel = 0; channel < 3; ++channel) {
        const double gamma = panel.gammas[channel], o = black[channel];
        // One curve for channels alike: lcms2 then writes it once, as a profile of one tone curve is.
        if (channel > 0 && gamma == panel.gammas[0] && o == black[0]) {
            curves[channel] = curves[0];
            continue;
        }
        // (a·d + 0)^gamma + o, with a^gamma = 1 − o so that full drive gives 1.
        const cmsFloat64Number offset[4] = {gamma, std::pow(1 - o, 1 / gamma), 0, o};
        // With a share of 0.001 the curve runs from 0.001 at no drive to 0.999 + 0.001 = 1 at
        // full.
        curves[channel] = o > 0 ? cmsBuildParametricToneCurve(nullptr, 3, offset) : cmsBuildGamma(nullptr, gamma);
        made.push_back(curves[channel]);
    }
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    const cmsCIEXYZ lumi{0, panel.luminance, 0};
    cmsWriteTag(profile, cmsSigLuminanceTag, &lumi);
    const QByteArray bytes = saveToMemory(profile);
    cmsCloseProfile(profile);
    for (cmsToneCurve* curve : made)
        cmsFreeToneCurve(curve);
    return bytes;
}

QByteArray matrixTrcProfile(const Gamut& gamut, double luminance, double gamma)
{
    return displayProfile({gamut, luminance, {gamma, gamma, gamma}, std::nullopt});
}

std::array<double, 9> toAbsoluteByLcms(cmsHPROFILE profile)
{
    const double lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigLuminanceTag))->Y;
    std::array<double, 9> out{};
    // The chad tag leads from the panel's white to D50, so its inverse leads back; the luminance
    // then turns relative values into cd/m².
    if (const auto* chad = static_cast<const cmsMAT3*>(cmsReadTag(profile, cmsSigChromaticAdaptationTag))) {
        cmsMAT3 inverse;
        if (!_cmsMAT3inverse(chad, &inverse))
            throw std::runtime_error("singular chad tag");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out[r * 3 + c] = inverse.v[r].n[c] * lumi;
        return out;
    }
    const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    // Adapting the three unit vectors gives the matrix one column at a time, while out is stored
    // row by row.
    for (int c = 0; c < 3; ++c) {
        cmsCIEXYZ unit{c == 0 ? 1.0 : 0.0, c == 1 ? 1.0 : 0.0, c == 2 ? 1.0 : 0.0}, adapted;
        cmsAdaptToIlluminant(&adapted, cmsD50_XYZ(), white, &unit);
        out[c] = adapted.X * lumi;
        out[3 + c] = adapted.Y * lumi;
        out[6 + c] = adapted.Z * lumi;
    }
    return out;
}

std::vector<Xyz> emittedByLcms(const QByteArray& icc, const std::vector<Rgb>& drives)
{
    cmsHPROFILE rgb = cmsOpenProfileFromMem(icc.constData(), static_cast<cmsUInt32Number>(icc.size()));
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    // cmsFLAGS_NOOPTIMIZE keeps lcms2 from replacing the curves and matrix with a precomputed
    // approximation.
    cmsHTRANSFORM transform =
        cmsCreateTransform(rgb, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    const std::array<double, 9> toAbsolute = toAbsoluteByLcms(rgb);
    std::vector<Xyz> out;
    for (const Rgb& drive : drives) {
        cmsCIEXYZ pcs;
        cmsDoTransform(transform, drive.data(), &pcs, 1);
        out.push_back({toAbsolute[0] * pcs.X + toAbsolute[1] * pcs.Y + toAbsolute[2] * pcs.Z,
                       toAbsolute[3] * pcs.X + toAbsolute[4] * pcs.Y + toAbsolute[5] * pcs.Z,
                       toAbsolute[6] * pcs.X + toAbsolute[7] * pcs.Y + toAbsolute[8] * pcs.Z});
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(xyz);
    cmsCloseProfile(rgb);
    return out;
}

}  // namespace zentyr::sim::test
