// The calibration target of a gamma object: white, luminances, tone curves, names, and the
// fitted gamma of the measured gray ramps.
#include "lutorix/ColorSpaces.h"
#include "lutorix/Gamma.h"
#include "platform/plugin/TextBuffer.h"

#include <QFileInfo>

#include <cctype>
#include <cmath>
#include <cstring>
#include <new>

namespace zentyr::lutorix {
namespace {

constexpr int kTargetCurvePoints = 64;
constexpr int kCurveBytes = 256;

// The part after the last ':' with the extension (".tgt" or ".crv", any case) cut when the
// part is longer than the extension.
void nameOfPath(const char (&path)[1024], const char* extension, char* name)
{
    std::string_view text = plugin::bufferText(path);
    if (const size_t colon = text.rfind(':'); colon != std::string_view::npos)
        text.remove_prefix(colon + 1);
    const size_t ext = std::strlen(extension);
    if (text.size() > ext) {
        bool same = true;
        for (size_t i = 0; i < ext; ++i)
            same = same && std::tolower(static_cast<unsigned char>(text[text.size() - ext + i])) == extension[i];
        if (same)
            text.remove_suffix(ext);
    }
    plugin::copyTextCut(name, 1024, text);
}

void setPath(char (&field)[1024], const char* text)
{
    std::memset(field, 0, sizeof field);
    if (text)
        plugin::copyTextCut(field, text);
}

}  // namespace

int16_t Gamma::SetTargetWhitePoint(int16_t kelvin)
{
    DeleteCorrected();
    mTargetKelvin = kelvin;
    if (kelvin >= 3000 && kelvin <= 13000) {
        const xyzColor white = Kelvin2XYZ(kelvin);
        mTargetWhite = {white.X / white.Y, 1.0, white.Z / white.Y};
    }
    return 0;
}

int16_t Gamma::SetTargetWhitePoint(const xyzColor& white)
{
    // A white without luminance (or with a NaN) has no chromaticity: refuse it, keep the target.
    if (!std::isfinite(white.X) || !std::isfinite(white.Y) || !std::isfinite(white.Z) || white.Y == 0.0)
        return kErrDegenerateRange;
    DeleteCorrected();
    mTargetWhite = {white.X / white.Y, 1.0, white.Z / white.Y};
    mTargetKelvin = kTGT_WhitePointXYZ;
    return 0;
}

void Gamma::SetTargetWhitePoint()
{
    mCorrectedBlack.Y = -1.0;
    mCorrectedWhite.Y = -1.0;
    mUserWhiteLuminance = -1.0;
    mUserBlackLuminance = -1.0;
}

xyzColor Gamma::GetTargetWhitePoint() const
{
    if (mTargetKelvin == kTGT_WhitePointNative)
        return Kelvin2XYZ(6500);
    if (mTargetKelvin == kTGT_WhitePointXYZ)
        return mTargetWhite;
    if (mTargetKelvin > 0)
        return Kelvin2XYZ(mTargetKelvin);
    return DValueToXYZ(static_cast<int16_t>(-mTargetKelvin));
}

int32_t Gamma::GetTargetGray(xyzColor* gray)
{
    if (!mTargetCurve[0] || !mTargetCurve[1] || !mTargetCurve[2]) {
        *gray = mTargetWhite;
        return 0;
    }
    const double half = 0.5;
    const rgbColor v{mTargetCurve[0]->GetYValX(half), mTargetCurve[1]->GetYValX(half), mTargetCurve[2]->GetYValX(half)};
    if (v.r == v.g && v.g == v.b) {
        *gray = mTargetWhite;
        return 1;
    }
    int16_t model = kErrDegeneratePrimaries;
    if (HasBeenValidated())
        model = InitializeRGBXYZTransforms(mCorrectedRed, mCorrectedGreen, mCorrectedBlue, mCorrectedWhite);
    else if (HasBeenCalibrated())
        model = InitializeRGBXYZTransforms(mUncorrectedRed, mUncorrectedGreen, mUncorrectedBlue, mUncorrectedWhite);
    // No display model (or one whose primaries give no matrix): the target white stands in.
    *gray = model == 0 ? RGB2XYZ(v) : mTargetWhite;
    return 0;
}

double Gamma::GetTargetWhiteLuminance() const
{
    if (mTargetFileWhiteLuminance != -1.0)
        return mTargetFileWhiteLuminance;
    return mUserWhiteLuminance != -1.0 ? mUserWhiteLuminance : -1.0;
}

double Gamma::GetTargetBlackLuminance() const
{
    if (mTargetFileBlackLuminance != -1.0)
        return mTargetFileBlackLuminance;
    return mUserBlackLuminance != -1.0 ? mUserBlackLuminance : -1.0;
}

void Gamma::setTarget(int channel, CSpline* curve)
{
    DeleteCorrected();
    mTargetCurve[channel].reset(curve);
}

int16_t Gamma::updateTarget(int channel, const CSpline* curve)
{
    DeleteCorrected();
    if (!mTargetCurve[channel]) {
        mTargetCurve[channel].reset(new (std::nothrow) CSpline);
        if (!mTargetCurve[channel])
            return -108;
    }
    return mTargetCurve[channel]->Copy(curve);
}

void Gamma::GetTargetCurves(uint8_t* red, uint8_t* grn, uint8_t* blu) const
{
    uint8_t* out[3] = {red, grn, blu};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < kCurveBytes; ++i) {
            const double x = i / 255.0;
            const double y = mTargetCurve[c] ? mTargetCurve[c]->GetYValX(x) * 255.0 : 0.0;
            out[c][i] = static_cast<uint8_t>(y > 0.0 ? (y < 255.0 ? static_cast<int>(y) : 255) : 0);
        }
}

int16_t Gamma::SetTargetCurves(const uint8_t* red, const uint8_t* grn, const uint8_t* blu)
{
    const uint8_t* in[3] = {red, grn, blu};
    Curve curves[3];
    for (int c = 0; c < 3; ++c) {
        curves[c].reset(new (std::nothrow) CSpline);
        const int16_t code = curves[c] ? curves[c]->InitSpline(kSplineData, kCurveBytes, 0.0, 1.0) : int16_t(-108);
        if (code)
            return code;
        for (int i = 0; i < kCurveBytes; ++i)
            curves[c]->SetY(i, in[c][i] / 255.0);
    }
    SetRedTarget(curves[0].release());
    SetGreenTarget(curves[1].release());
    SetBlueTarget(curves[2].release());
    return 0;
}

// The one shape of a gamma on every route to it (the defaults, the number alone, the popup):
// 64 linear points. Fewer points put the shadows far above the power curve (11 points make the
// 5 % target 2.3 times it at gamma 2.2), and curves a profile restored as sampled data would
// otherwise keep their coarser lookup.
int16_t Gamma::shapeTargetCurves(double gamma)
{
    if (const int16_t code = ResizeTarget(kTargetCurvePoints))
        return code;
    for (Curve& curve : mTargetCurve)
        if (curve) {
            curve->SetSplineType(kSplineLinear);
            curve->SetSplineGamma(gamma);
        }
    return 0;
}

void Gamma::SetTargetGammaExt(double gamma)
{
    SaveUndo();
    mTargetGamma = gamma;
    if (gamma == 0.0)
        DeleteTarget();
    else
        shapeTargetCurves(gamma);
    TargetHasChanged();
    SaveReset();
    Reset();
}

void Gamma::SetTargetGamma(double gamma)
{
    mTargetGamma = gamma;
    if (!(gamma > 0.0))
        return;
    if (shapeTargetCurves(gamma) != 0)
        return;
    TargetHasChanged();
    SaveReset();
}

void Gamma::SetTargetPath(const char* path) { setPath(mTargetPath, path); }
void Gamma::GetTargetPath(char* path) const { std::memcpy(path, mTargetPath, sizeof mTargetPath); }
void Gamma::GetTargetName(char* name) const { nameOfPath(mTargetPath, ".tgt", name); }
void Gamma::SetCurvePath(const char* path) { setPath(mCurvePath, path); }
void Gamma::GetCurvePath(char* path) const { std::memcpy(path, mCurvePath, sizeof mCurvePath); }
void Gamma::GetCurveName(char* name) const { nameOfPath(mCurvePath, ".crv", name); }

bool Gamma::GetProfilePath(char* path) const
{
    if (mProfileURL.isEmpty() || !mProfileURL.isLocalFile())
        return false;
    const QByteArray local = QFileInfo(mProfileURL.toLocalFile()).absoluteFilePath().toUtf8();
    plugin::copyTextCut(path, 1024, std::string_view(local.constData(), local.size()));
    return true;
}

CSpline* Gamma::CreateSpline(const xyzColor* ramp, int32_t n)
{
    if (!ramp || n < 2)
        return nullptr;
    const double y0 = ramp[0].Y, yn = ramp[n - 1].Y;
    const double range = yn - y0;
    if (!std::isfinite(range) || range == 0.0)
        return nullptr;
    auto curve = std::unique_ptr<CSpline>(new (std::nothrow) CSpline);
    if (!curve || curve->InitSpline(kSplineLinear, n, 0.0, 1.0) != 0)
        return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        double y = (ramp[i].Y - y0) / range;
        if (!std::isfinite(y))
            return nullptr;
        y = y < 0.0 ? 0.0 : (y > 1.0 ? 1.0 : y);
        curve->SetXY(i, i / double(n - 1), y);
    }
    return curve.release();
}

namespace {
void fitGray(RawMeasurements& set, double* gamma, double* fit)
{
    *gamma = 0.0;
    *fit = 0.0;
    const int32_t count = set.mCount[kGA_Gra];
    if (count < 3 || count > kMaxRampSamples)
        return;
    const std::unique_ptr<CSpline> curve(Gamma::CreateSpline(set.mGraRaw, count));
    if (curve)
        curve->GetSplineGamma(*gamma, *fit);
}
}  // namespace

int16_t Gamma::GammaUncalibrated(double* gamma, double* fit)
{
    fitGray(mUncorrectedRaw, gamma, fit);
    return 0;
}

int16_t Gamma::GammaCalibrated(double* gamma, double* fit)
{
    fitGray(mCorrectedRaw, gamma, fit);
    return 0;
}

int16_t Gamma::CalcUncalibratedFromGray()
{
    if (const int16_t code = InitRGB2XYZ(&mUncorrectedRed, &mUncorrectedGreen, &mUncorrectedBlue, &mUncorrectedWhite))
        return code;
    // Readings are in cd/m2 while the matrices put the white at Y = 1: take the gray relative
    // to the white, or every channel of a real reading would lie far above 1.
    xyzColor gray = mUncorrectedGray;
    if (mUncorrectedWhite.Y > 0.0)
        gray = {gray.X / mUncorrectedWhite.Y, gray.Y / mUncorrectedWhite.Y, gray.Z / mUncorrectedWhite.Y};
    const rgbColor rgb = XYZ2RGB(gray);
    const double channel[3] = {rgb.r, rgb.g, rgb.b};
    double g[3];
    for (int c = 0; c < 3; ++c) {
        // A mid gray without a positive share of a channel gives no gamma for it.
        if (!(channel[c] > 0.0) || !std::isfinite(channel[c]))
            return kErrDegenerateRange;
        g[c] = std::log(channel[c]) / std::log(0.5);
    }
    if (!mUncCurve[0])
        if (const int16_t code = ResizeUncorrected(11))
            return code;
    for (int c = 0; c < 3; ++c)
        mUncCurve[c]->SetSplineGamma(g[c]);
    return 0;
}

}  // namespace zentyr::lutorix
