/*
 * Turns an RGB matrix/TRC ICC profile into a panel model that gives absolute XYZ for a drive.
 * fromBytes() takes the luminance and the white adaptation first, because the primaries are scaled
 * by both, and then the colorants and curves. What it needs from lcms2 is copied into the model,
 * so the profile can be closed on return. emitted() then works from the stored primaries and
 * curves alone.
 */
#include "sim/panel/PanelProfile.h"

#include "sim/panel/Matrix3_p.h"

#include "common/base/RegularFile.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace zentyr::sim {

namespace {

using detail::Mat3;
using detail::Vec3;

// Profiles without a luminance tag are taken as a common desktop panel.
constexpr double kDefaultLuminance = 100.0;
// The white of the ICC connection space, to which a profile's colorants are relative.
constexpr Vec3 kD50{0.9642, 1.0, 0.8249};

base::Error failure(const QString& name, const QString& what) { return {1, (name + ": " + what).toStdString()}; }

std::unique_ptr<void, int (*)(cmsHPROFILE)> openProfile(const QByteArray& icc)
{
    return {cmsOpenProfileFromMem(icc.constData(), static_cast<cmsUInt32Number>(icc.size())), cmsCloseProfile};
}

ToneCurve toneCurveFrom(const cmsToneCurve* curve)
{
    // lcms2 numbers the ICC parametric types from 1, ToneCurve from 0: type 4 here becomes type 3
    // with five parameters. Other curves, such as tabulated ones or inverted types with negative
    // numbers, are taken from the 16-bit table.
    const cmsInt32Number type = cmsGetToneCurveParametricType(curve);
    if (type >= 1 && type <= 5) {
        static constexpr int kCounts[] = {1, 3, 4, 5, 7};
        const cmsFloat64Number* params = cmsGetToneCurveParams(curve);
        return ToneCurve::parametric(type - 1, std::vector<double>(params, params + kCounts[type - 1]));
    }
    const cmsUInt32Number count = cmsGetToneCurveEstimatedTableEntries(curve);
    const cmsUInt16Number* table = cmsGetToneCurveEstimatedTable(curve);
    std::vector<double> entries;
    for (cmsUInt32Number i = 0; i < count; ++i)
        entries.push_back(table[i] / 65535.0);
    return ToneCurve::table(entries);
}

}  // namespace

ToneCurve ToneCurve::parametric(int type, std::vector<double> parameters)
{
    ToneCurve curve;
    curve.m_type = type;
    curve.m_values = std::move(parameters);
    return curve;
}

ToneCurve ToneCurve::table(std::vector<double> entries)
{
    // The type stays at its default, which must lie outside 0 to 4 for operator() to reach the
    // table branch.
    ToneCurve curve;
    curve.m_values = std::move(entries);
    return curve;
}

double ToneCurve::operator()(double x) const
{
    const std::vector<double>& p = m_values;
    x = std::clamp(x, 0.0, 1.0);
    // pow() of a negative base with a fractional exponent is NaN; such a base gives 0 here.
    const auto power = [](double base, double exponent) { return base > 0.0 ? std::pow(base, exponent) : 0.0; };
    switch (m_type) {
    case 0: return power(x, p[0]);
    case 1: return x >= -p[2] / p[1] ? power(p[1] * x + p[2], p[0]) : 0.0;
    case 2: return x >= -p[2] / p[1] ? power(p[1] * x + p[2], p[0]) + p[3] : p[3];
    case 3: return x >= p[4] ? power(p[1] * x + p[2], p[0]) : p[3] * x;
    case 4: return x >= p[4] ? power(p[1] * x + p[2], p[0]) + p[5] : p[3] * x + p[6];
    default: break;
    }
    if (p.empty())
        return x;
    if (p.size() == 1)
        return p[0];
    const double position = x * static_cast<double>(p.size() - 1);
    // Capped so that x = 1 uses the last interval with fraction 1. With five entries, x = 0.6
    // falls at 2.4: p[2] plus 0.4 of the way to p[3].
    const size_t below = std::min(static_cast<size_t>(position), p.size() - 2);
    return p[below] + (position - static_cast<double>(below)) * (p[below + 1] - p[below]);
}

base::Result<PanelProfile> PanelProfile::load(const QString& path)
{
    // ZENTYR_SIM_PANEL names it: a pipe there must not hold up every program's start.
    auto bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return base::Error{1, bytes.error().message};  // it names the file
    return fromBytes(bytes.value(), path);
}

base::Result<PanelProfile> PanelProfile::fromBytes(const QByteArray& icc, const QString& name)
{
    auto profile = openProfile(icc);
    if (!profile)
        return failure(name, "not an ICC profile");
    cmsHPROFILE handle = profile.get();
    if (cmsGetColorSpace(handle) != cmsSigRgbData || !cmsIsMatrixShaper(handle))
        return failure(name, "not an RGB matrix/TRC profile");

    PanelProfile panel;
    panel.m_name = name;
    if (const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(handle, cmsSigLuminanceTag)); lumi && lumi->Y > 0)
        panel.m_luminance = lumi->Y;
    else
        panel.m_luminance = kDefaultLuminance;

    // Stays the identity when neither tag below can be read or the white's Y is not positive; the
    // colours then remain relative to D50.
    Mat3 chadInverse{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // lcms2 reads the chad tag as nine doubles, row by row.
    if (const auto* chad = static_cast<const cmsFloat64Number*>(cmsReadTag(handle, cmsSigChromaticAdaptationTag))) {
        const Mat3 forward{chad[0], chad[1], chad[2], chad[3], chad[4], chad[5], chad[6], chad[7], chad[8]};
        // The chad tag leads from the panel's white to D50, so its inverse leads back.
        if (!detail::invert(forward, chadInverse))
            return failure(name, "the chad matrix cannot be inverted");
    } else if (const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(handle, cmsSigMediaWhitePointTag))) {
        if (white->Y > 0)
            chadInverse = detail::bradford(kD50, {white->X, white->Y, white->Z});
    }
    // With the luminance in the matrix, colorants whose Y values add up to 1 give a white of the
    // panel's luminance, 100 by default.
    for (int i = 0; i < 9; ++i)
        panel.m_toAbsolute[i] = chadInverse[i] * panel.m_luminance;

    static constexpr cmsTagSignature kColorants[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                                     cmsSigBlueColorantTag};
    static constexpr cmsTagSignature kCurves[] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    for (int channel = 0; channel < 3; ++channel) {
        const auto* colorant = static_cast<const cmsCIEXYZ*>(cmsReadTag(handle, kColorants[channel]));
        const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(handle, kCurves[channel]));
        // The profile passed the matrix/TRC check above, but reading a tag can still fail and give
        // null.
        if (!colorant || !curve)
            return failure(name, "a colorant or TRC tag is missing");
        const Vec3 absolute = detail::multiply(panel.m_toAbsolute, Vec3{colorant->X, colorant->Y, colorant->Z});
        panel.m_primaries[channel] = {absolute[0], absolute[1], absolute[2]};
        panel.m_trc[channel] = toneCurveFrom(curve);
    }
    return panel;
}

Xyz PanelProfile::emitted(const Rgb& drive) const
{
    Xyz out;
    for (int channel = 0; channel < 3; ++channel) {
        // The channels add without influencing one another; a curve that gives 0.01 at drive 0
        // leaves 1% of that primary's light in the black.
        const double response = m_trc[channel](drive[channel]);
        out.X += m_primaries[channel].X * response;
        out.Y += m_primaries[channel].Y * response;
        out.Z += m_primaries[channel].Z * response;
    }
    return out;
}

// One channel's light at a curve response of 1, before any panel controls; channel must be 0 to 2.
Xyz PanelProfile::primary(int channel) const { return m_primaries[channel]; }

}  // namespace zentyr::sim
