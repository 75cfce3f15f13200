#include "tests/sim/panel/GeneratedProfiles.h"

#include <lcms2_plugin.h>

#include <cstring>
#include <stdexcept>

namespace zentyr::sim::test {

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

QByteArray saveToMemory(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<int>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

QByteArray matrixTrcProfile(const Gamut& gamut, double luminance, double gamma)
{
    const cmsCIExyY white{gamut.white.x, gamut.white.y, 1.0};
    const cmsCIExyYTRIPLE primaries{
        {gamut.red.x, gamut.red.y, 1.0}, {gamut.green.x, gamut.green.y, 1.0}, {gamut.blue.x, gamut.blue.y, 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    const cmsCIEXYZ lumi{0, luminance, 0};
    cmsWriteTag(profile, cmsSigLuminanceTag, &lumi);
    const QByteArray bytes = saveToMemory(profile);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);
    return bytes;
}

std::array<double, 9> toAbsoluteByLcms(cmsHPROFILE profile)
{
    const double lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigLuminanceTag))->Y;
    std::array<double, 9> out{};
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
