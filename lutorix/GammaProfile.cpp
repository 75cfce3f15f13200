// Rebuilding a gamma object from the private record of its display's current profile, and the
// sampled access to its curve sets.
#include "lutorix/ColorSpaces.h"
#include "lutorix/Displays.h"
#include "lutorix/Gamma.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/LibraryUtils.h"
#include "lutorix/PrivateTags.h"
#include "lutorix/RawMeasurements.h"
#include "lutorix/TintaraTarget.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/plugin/TextBuffer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace zentyr::lutorix {
namespace {

// Status codes of the load.
constexpr int32_t kLoadNoProfile = 2;
constexpr int32_t kLoadUnreadable = 4;
// Stands for two failures: the profile file did not open, or the target refused it.
constexpr int32_t kLoadNoReader = 11;

// A text field of the record, cut at its zero or at the field's end.
std::string recordText(const QByteArray& record, uint32_t offset, uint32_t size)
{
    // The sum is taken in 64 bits, so a large offset cannot wrap round and pass. A field that runs
    // even one byte past the record comes back empty, not shortened.
    if (uint64_t(offset) + size > uint64_t(record.size()))
        return {};
    const char* p = record.constData() + offset;
    // strnlen stops at size, so text that fills its field with no closing zero is still bounded.
    return std::string(p, strnlen(p, size));
}

// One measured set as the record stores it: a stamp, a sample count and an XYZ ramp for each of
// four channels, the first index being the kGA_ channel.
struct RawSet {
    char stamps[4][kStampLength] = {};
    int32_t counts[4] = {};
    CMFixedXYZColor ramps[4][kMaxRampSamples] = {};
};

RawSet recordRawSet(const QByteArray& record, uint32_t stamps, uint32_t counts, uint32_t ramps)
{
    RawSet set;
    // The stamps start as spaces, not zeros, because isBlankStamp compares with spaces. A record
    // too short to hold them then reads as having no measurement, and loadPrivateRecord stops
    // there.
    std::memset(set.stamps, ' ', sizeof set.stamps);
    if (uint64_t(stamps) + sizeof set.stamps <= uint64_t(record.size()))
        std::memcpy(set.stamps, record.constData() + stamps, sizeof set.stamps);
    // Ramps lie kRampBytes apart with 12 bytes to a sample, so sample 3 of channel 2 is at ramps +
    // 2 * kRampBytes + 36. Every slot is read, whatever the channel's count says.
    for (uint32_t c = 0; c < 4; ++c) {
        set.counts[c] = recordField<int32_t>(record, counts + 4 * c);
        for (uint32_t i = 0; i < kMaxRampSamples; ++i)
            set.ramps[c][i] = recordField<CMFixedXYZColor>(record, ramps + c * tcpt::kRampBytes + i * 12);
    }
    return set;
}

// Blank means all spaces; a stamp of zero bytes counts as filled.
bool isBlankStamp(const char stamp[kStampLength])
{
    for (int i = 0; i < kStampLength; ++i)
        if (stamp[i] != ' ')
            return false;
    return true;
}

// Picks a set by the number the getters pass to sampleCurve; the result is indexed by channel.
// Anything other than 0, 1 or 2 gives the calibration set.
const Curve* curveSet(const Gamma& gamma, int which)
{
    switch (which) {
    case 0: return gamma.mTargetCurve;
    case 1: return gamma.mUncCurve;
    case 2: return gamma.mCorrectedCurve;
    default: return gamma.mCalibrationCurve;
    }
}

// A linear curve of n points through the samples at x = i / (n - 1).
std::unique_ptr<CSpline> sampledCurve(int64_t n, const double* points)
{
    // Callers run validRequest first: n of at least 2 keeps the divisor n - 1 above zero, and its
    // upper limit lets n narrow to int32_t. Five points land at x = 0, 0.25, 0.5, 0.75 and 1.
    auto curve = std::make_unique<CSpline>();
    if (curve->InitSpline(kSplineLinear, int32_t(n), 0.0, 1.0))
        return nullptr;
    for (int32_t i = 0; i < int32_t(n); ++i)
        curve->SetXY(i, double(i) / double(n - 1), points[i]);
    return curve;
}

// A target curve's whole form: the head's six doubles, then x and y of each point; no target
// curve the program makes has more points than a profile's curve tag holds.
constexpr int64_t kTargetSplineHead = 6;
// A double, so that SetTargetSpline can test the caller's count before converting it to an
// integer.
constexpr double kMaxTargetSplinePoints = 4096;

bool validRequest(int64_t chan, int64_t n, const void* points)
{
    return chan >= kGA_Red && chan <= kGA_Blu && n >= 2 && n <= 0x7fffffff && points;
}

}  // namespace

// A return of 0 means the profile was read, not that the object changed: loadPrivateRecord may
// find no usable record and leave every member as it was.
int32_t Gamma::LoadFromProfile(const QString& uuid)
{
    colordevice::ColorDevice& device = colorDevice();
    const base::Result<QString> path = device.currentProfile(uuid);
    if (!path.ok())
        return kLoadNoProfile;
    int16_t status = 0;
    std::unique_ptr<ProfileElements> profile = ProfileElements::open(path.value(), &status);
    TintaraTarget target;
    if (!profile || target.SetProfileRef(std::move(profile)) != 0)
        return kLoadNoReader;
    int16_t read = 0;
    {
        QuietHost quiet;
        read = target.ReadTarget();
    }
    if (read != 0) {
        target.CloseTarget();
        return kLoadUnreadable;
    }
    // Must come before CloseTarget, since the record is read through a pointer that the target
    // hands out.
    loadPrivateRecord(target);
    target.CloseTarget();
    return 0;
}

// The checks that end the load without an error, then every field the record carries.
void Gamma::loadPrivateRecord(const TintaraTarget& target)
{
    const uint32_t version = target.PD_GetVersion();
    const QByteArray* data = target.PD_GetPrivateData();
    if (version <= 2 || !data)
        return;
    const int32_t byteOrder = target.PD_GetByteOrder();
    // Fields are copied out of the record as raw bytes with no swapping, so just a record written
    // in this host's byte order can be used.
    if (byteOrder == 0 || byteOrder != OSHostByteOrder())
        return;
    const QByteArray& record = *data;
    // Read ahead of any assignment: the red count and stamp decide whether the record holds a
    // measurement at all, and a refusal here must leave the object untouched.
    RawSet uncorrected = recordRawSet(record, tcpt::kUncStamps, tcpt::kUncCounts, tcpt::kUncRamps);
    if (uncorrected.counts[kGA_Red] == 0 || isBlankStamp(uncorrected.stamps[kGA_Red]))
        return;

    mMonitorType = int16_t(target.PD_GetDisplayType());
    mTargetGamma = target.PD_GetTargetGamma();
    // The two named codes are tested before the sign, so they never reach the conversions below.
    // Otherwise 6500 is kept as the kelvin value and goes to Kelvin2XYZ, while -65 is kept as -65
    // and 65 goes to DValueToXYZ.
    const int32_t code = target.PD_GetTargetKelvin();
    if (code == kTGT_WhitePointNative) {
        // mTargetWhite keeps its earlier value in this case.
        mTargetKelvin = kTGT_WhitePointNative;
    } else if (code == kTGT_WhitePointXYZ) {
        mTargetWhite = target.PD_GetTargetWhitePoint();
        mTargetKelvin = 0;
    } else if (code > 0) {
        mTargetKelvin = int16_t(code);
        mTargetWhite = Kelvin2XYZ(mTargetKelvin);
    } else {
        mTargetKelvin = int16_t(code);
        mTargetWhite = DValueToXYZ(int16_t(-code));
    }
    mLuminanceMode = target.PD_GetLuminanceMode();
    mTargetFileBlackLuminance = target.PD_GetTargetBlackLuminance();
    mTargetFileWhiteLuminance = target.PD_GetTargetWhiteLuminance();
    mGrayBalanced = target.PD_GetGrayBalanced();
    mAmbientLight = target.PD_GetAmbientLight();
    // The date comes from the gray stamp, although the check above looked at the red one.
    mCalibrationDateTime = parseStamp(uncorrected.stamps[kGA_Gra]);
    if (recordField<int32_t>(record, tcpt::kGammaOn) != 0)
        GammaOn();
    else
        GammaOff();

    const std::string targetName = recordText(record, tcpt::kTargetName, 256);
    SetTargetName(targetName.c_str());
    // Stays all zero when the record is too short for the three tables, and is passed on that way.
    uint8_t curves[3][256] = {};
    if (uint64_t(tcpt::kTargetCurves) + sizeof curves <= uint64_t(record.size()))
        std::memcpy(curves, record.constData() + tcpt::kTargetCurves, sizeof curves);
    SetTargetCurves(curves[0], curves[1], curves[2]);
    // The record keeps the target as truncated bytes, which crush the shadows (below about 8 %
    // a gamma 2.2 curve is 0): a gamma it names is shaped again from its number, as every other
    // route to that gamma shapes it; a drawn curve (-1) keeps its bytes.
    SetTargetGamma(mTargetGamma);
    const RawSet corrected = recordRawSet(record, tcpt::kCorStamps, tcpt::kCorCounts, tcpt::kCorRamps);
    SetRawCorrected(corrected.stamps, corrected.counts, corrected.ramps[0], corrected.ramps[1], corrected.ramps[2],
                    corrected.ramps[3]);
    SetRawUncorrected(uncorrected.stamps, uncorrected.counts, uncorrected.ramps[0], uncorrected.ramps[1],
                      uncorrected.ramps[2], uncorrected.ramps[3]);

    // Any kind the record can hold, none included; the object's class was chosen from it
    // (gray balanced for none), and a value past the kinds is a damaged record.
    if (const int32_t kind = recordField<int32_t>(record, tcpt::kCalType); kind >= kGTCalNone && kind <= kGTCalRGB)
        mCalType = kind;
    double ambient[3] = {};
    if (uint64_t(tcpt::kAmbientXYZ) + sizeof ambient <= uint64_t(record.size()))
        std::memcpy(ambient, record.constData() + tcpt::kAmbientXYZ, sizeof ambient);
    mAmbientXYZ = {ambient[0], ambient[1], ambient[2]};
    plugin::copyTextCut(mProfileSensorSN, recordText(record, tcpt::kSensorSerial, 32));

    // Defaults for version 3 records, where the curve takes the target's name and the monitor is
    // "?". From version 4 on, both are replaced by the record's own fields.
    SetCurveName(targetName.c_str());
    plugin::copyTextCut(mProfileMonitorName, "?");
    if (version >= 4) {
        SetCurveName(recordText(record, tcpt::kCurveName, 256).c_str());
        plugin::copyTextCut(mProfileMonitorName, recordText(record, tcpt::kDisplayName, 256));
    }
    // Versions 3 and 4 take mUncorrectedWhite as it stands here, after the raw sets have been
    // handed over.
    mUncWhiteTrue =
        version >= 5 ? FixedXYZ2X(recordField<CMFixedXYZColor>(record, tcpt::kUncWhiteTrue)) : mUncorrectedWhite;
}

bool Gamma::sampleCurve(int which, int64_t chan, int64_t n, double* points) const
{
    const Curve* set = curveSet(*this, which);
    // validRequest runs first, so chan is within range by the time it indexes the set. On false,
    // points is not written.
    if (!validRequest(chan, n, points) || !set[0] || set[0]->GetNumberOfPoints() < 2 || !set[chan])
        return false;
    const double step = double(n - 1);
    // Each x is divided out afresh instead of adding a step, so rounding does not build up and the
    // last x is exactly 1. For n = 3 the curve is asked at 0, 0.5 and 1.
    for (int64_t i = 0; i < n; ++i)
        points[i] = set[chan]->GetYValX(double(i) / step);
    return true;
}

bool Gamma::GetTarget(int64_t chan, int64_t n, double* points) const { return sampleCurve(0, chan, n, points); }
bool Gamma::GetUncalibrated(int64_t chan, int64_t n, double* points) const { return sampleCurve(1, chan, n, points); }
bool Gamma::GetCalibrated(int64_t chan, int64_t n, double* points) const { return sampleCurve(2, chan, n, points); }

// Not const, unlike the other getters, because it runs CalcCorrection before sampling. The request
// is checked first, so a bad one starts no calculation.
bool Gamma::GetCorrection(int64_t chan, int64_t n, double* points)
{
    if (!validRequest(chan, n, points) || !mCalibrationCurve[0] || mCalibrationCurve[0]->GetNumberOfPoints() < 2)
        return false;
    if (CalcCorrection(nullptr, 0) != 0)
        return false;
    return sampleCurve(3, chan, n, points);
}

// Reports nothing: a bad request, a curve that cannot be built and the result of updateTarget are
// all dropped silently.
void Gamma::SetTarget(int64_t chan, int64_t n, const double* points)
{
    if (!validRequest(chan, n, points))
        return;
    const std::unique_ptr<CSpline> curve = sampledCurve(n, points);
    if (!curve)
        return;
    updateTarget(int(chan), curve.get());
}

// Returns the number of doubles the curve needs, whether or not it copied them, so a caller can
// ask with null data first and then compare the result with its size. A curve of 2 points needs 6
// + 2 * 2 = 10. Zero means a bad channel or no curve.
int64_t Gamma::GetTargetSpline(int64_t chan, int64_t size, double* data) const
{
    if (chan < kGA_Red || chan > kGA_Blu || !mTargetCurve[chan])
        return 0;
    const CSpline& curve = *mTargetCurve[chan];
    const int32_t n = curve.GetNumberOfPoints();
    const int64_t needed = kTargetSplineHead + 2 * int64_t(n);
    if (!data || size < needed)
        return needed;
    // SetTargetSpline reads these six by position, so the order must match in both.
    const double head[kTargetSplineHead] = {
        double(curve.GetSplineType()), double(n), curve.start(), curve.end(), curve.bias(), curve.tension()};
    std::copy(std::begin(head), std::end(head), data);
    for (int32_t i = 0; i < n; ++i) {
        const Point2D point = curve.GetPoint(i);
        data[kTargetSplineHead + 2 * i] = point.x;
        data[kTargetSplineHead + 2 * i + 1] = point.y;
    }
    return needed;
}

bool Gamma::SetTargetSpline(int64_t chan, int64_t size, const double* data)
{
    if (chan < kGA_Red || chan > kGA_Blu || !data || size < kTargetSplineHead)
        return false;
    const double n = data[1];
    // Written as a negated range so that NaN fails too, and placed before the casts because
    // converting an out-of-range double to an integer is undefined. A count of 2.7 passes and is
    // cut to 2, which needs a size of 10.
    if (!(n >= 1 && n <= kMaxTargetSplinePoints) || size < kTargetSplineHead + 2 * int64_t(n))
        return false;
    CSpline curve;
    if (curve.InitSpline(int32_t(data[0]), int32_t(n), data[2], data[3]) != 0)
        return false;
    curve.SetBiasAndTension(data[4], data[5]);
    for (int32_t i = 0; i < int32_t(n); ++i)
        curve.SetXY(i, data[kTargetSplineHead + 2 * i], data[kTargetSplineHead + 2 * i + 1]);
    return updateTarget(int(chan), &curve) == 0;
}

// Overwrites the y values of the existing correction curve, which keeps its own number of points
// m. Fewer points than m are stretched over it; more are refused.
bool Gamma::SetCorrection(int64_t chan, int64_t n, const double* points)
{
    if (!validRequest(chan, n, points) || !mCalibrationCurve[0] || !mCalibrationCurve[chan])
        return false;
    CSpline& correction = *mCalibrationCurve[chan];
    const int32_t m = correction.GetNumberOfPoints();
    if (m < 2 || n > m)
        return false;
    // With equal counts the values are stored exactly as given, with no interpolation.
    if (n == m) {
        for (int32_t i = 0; i < m; ++i)
            correction.SetY(i, points[i]);
        return true;
    }
    const std::unique_ptr<CSpline> curve = sampledCurve(n, points);
    if (!curve)
        return false;
    // Points 0 and 1 given for a curve of m = 5 become 0, 0.25, 0.5, 0.75 and 1. The check that m
    // is at least 2 keeps this divisor above zero.
    for (int32_t i = 0; i < m; ++i)
        correction.SetY(i, curve->GetYValX(double(i) / double(m - 1)));
    return true;
}

}  // namespace zentyr::lutorix
