#include "zentyrcal/pagekit/ZentyrTune.h"

#include "common/base/SafeConvert.h"
#include "common/base/Utils.h"
#include "common/store/device/UncorrectedPrimaries.h"
#include "common/store/device/VideoCardGamma.h"

#include <QDebug>
#include <QDomNode>

#include <algorithm>
#include <cmath>

namespace zentyr::pages {
namespace {

constexpr store::OSType kVcgt = store::tagSignature("vcgt");
constexpr store::OSType kQV00 = store::tagSignature("QV00");
constexpr int kLastPoint = ZentyrTune::kCurvePoints - 1;

double topOf(const colour::Spline& curve) { return curve.GetPoint(curve.GetNumberOfPoints() - 1).y; }

// Multiplies points 1..last of each curve by its channel's factor; point 0 (black) stays.
void scaleAboveBlack(ZentyrTune::Curves& curves, int64_t points, const std::array<double, 3>& factors)
{
    for (int64_t j = points - 1; j >= 1; --j) {
        for (size_t c = 0; c < curves.size(); ++c) {
            colour::Spline::SplinePoint p = curves[c]->GetPoint(j);
            p.y *= factors[c];
            curves[c]->SetPoint(j, p);
        }
    }
}

// Adjustments that change nothing, as the sliders give them back: the white-point gains come
// through a matrix and its inverse, a rounding's width from 1.
bool isNeutral(const Adjustments& adjustments)
{
    constexpr double kSlack = 1e-9;
    for (size_t i = 0; i < adjustments.size(); ++i)
        if (std::abs(adjustments[i] - kNeutralAdjustments[i]) > kSlack)
            return false;
    return true;
}

// The profile's QV01 element; empty when the profile has none or it cannot be read.
QByteArray readTuneElement(const store::ICCProfile& profile)
{
    int64_t status = 0;
    return store::ICCSupport::readWholeTag(profile, kTuneValuesTag, status);
}

}  // namespace

ZentyrTune::ZentyrTune(display::DisplayServices& displays, colordevice::ColorDevice& device)
    : m_displays(displays), m_device(device)
{
    for (size_t i = 0; i < mAdjustmentName.size(); ++i)
        mAdjustmentName[i] = QString::fromLatin1(kAdjustmentNames[i]);
    for (size_t i = 0; i < mSliderName.size(); ++i)
        mSliderName[i] = QString::fromLatin1(kSliderNames[i]);
}

void ZentyrTune::clearCurves()
{
    for (auto& curve : mLutSpline)
        curve.reset();
    for (auto& channel : mLut)
        channel.clear();
    mGammaMin = 0.0;
    mGammaMax = 0.0;
}

void ZentyrTune::Init(const store::RecordGamma&, const store::ChannelArray& red, const store::ChannelArray& green,
                      const store::ChannelArray& blue)
{
    // Fewer than two entries have no input scale (i / (count - 1)); short arrays cannot be sampled.
    const auto count = static_cast<size_t>(std::max<int64_t>(mEntryCount, 0));
    if (mEntryCount < 2 || red.size() < count || green.size() < count || blue.size() < count) {
        clearCurves();
        return;
    }
    const std::array<const store::ChannelArray*, 3> channels{&red, &green, &blue};
    for (size_t c = 0; c < channels.size(); ++c) {
        mLut[c].assign(channels[c]->begin(), channels[c]->begin() + static_cast<std::ptrdiff_t>(count));
        mLutSpline[c] = std::make_unique<colour::Spline>();
        mLutSpline[c]->InitSpline(colour::Spline::SplineType::Linear, kCurvePoints, 0.0, 1.0);
    }
    for (int g = 0; g <= kLastPoint; ++g) {
        const auto k = static_cast<size_t>(std::round(static_cast<double>(g * (mEntryCount - 1)) / 16.0));
        for (size_t c = 0; c < channels.size(); ++c)
            mLutSpline[c]->SetY(g, static_cast<double>((*channels[c])[k]));
    }

    mGammaMin = 1.0;
    mGammaMax = 1.0;
    for (const auto& curve : mLutSpline) {
        const double top = topOf(*curve);
        for (int j = 1; j < kLastPoint; ++j) {
            const colour::Spline::SplinePoint p = curve->GetPoint(j);
            const double g = std::log(p.y / top) / std::log(p.x);
            // A top of 0 or an inner 0 gives no exponent (infinite or not a number): skipped.
            if (!std::isfinite(g))
                continue;
            if (g < mGammaMin)
                mGammaMin = g;
            if (g > mGammaMax)
                mGammaMax = g;
        }
    }
}

void ZentyrTune::InitFromVideo(const store::RecordGamma& gamma)
{
    const display::DisplayId id = gamma.GetMonitorHandle();
    store::ChannelArray red, green, blue;
    int64_t count = 0;
    // The table this process loaded, not a night light another program wrote over it: the
    // tuning would carry that into the profile's vcgt.
    const int64_t err = store::DeviceSupport::GetLoadedLUT(m_displays, id, red, green, blue, count);
    if (err != 0)
        base::Utils::DebugMsgBox(QString("DebugBuild: ZentyrTune.InitFromVideo - GetLUT (%1)").arg(err));
    mEntryCount = count;
    Init(gamma, red, green, blue);
}

void ZentyrTune::InitFromProfile(const store::RecordGamma& gamma)
{
    const display::DisplayId id = gamma.GetMonitorHandle();
    store::ChannelArray red, green, blue;
    int64_t entrySize = 0, count = 0;
    store::ICCSupport::GetVCGT(m_device, id, QStringLiteral("QV00"), red, green, blue, entrySize, count);
    mEntryCount = count;
    Init(gamma, red, green, blue);
}

void ZentyrTune::AdjustGamma(Curves& curves, double offset)
{
    const int64_t n = curves[0]->GetNumberOfPoints();
    for (auto& curve : curves) {
        const double top = topOf(*curve);
        for (int64_t j = n - 2; j >= 1; --j) {
            const colour::Spline::SplinePoint p = curve->GetPoint(j);
            const double normalised = p.y / top;
            double e = normalised == 0.0 ? 1.0 : std::log(normalised) / std::log(p.x);
            e += offset;
            const double y = top * std::pow(p.x, e);
            // A curve without a usable top keeps its points rather than carry NaN into the LUT.
            if (std::isfinite(y))
                curve->SetPoint(j, {p.x, y});
        }
    }
}

void ZentyrTune::AdjustBrightness(Curves& curves, double factor) const
{
    scaleAboveBlack(curves, mLutSpline[0]->GetNumberOfPoints(), {factor, factor, factor});
}

void ZentyrTune::AdjustWhitePoint(Curves& curves, double red, double green, double blue) const
{
    scaleAboveBlack(curves, mLutSpline[0]->GetNumberOfPoints(), {red, green, blue});
}

void ZentyrTune::AdjustLUT(const store::RecordGamma& gamma, const Adjustments& adjustment)
{
    if (!mLutSpline[0])
        return;  // never initialised, or from a LUT too small to sample
    const display::DisplayId id = gamma.GetMonitorHandle();
    Curves working;
    for (size_t c = 0; c < working.size(); ++c)
        working[c] = mLutSpline[c]->Duplicate();
    AdjustGamma(working, adjustment[1]);
    AdjustBrightness(working, adjustment[0]);
    AdjustWhitePoint(working, adjustment[2], adjustment[3], adjustment[4]);

    // Untuned, the display gets the table itself: the 17 kept points would put a smooth
    // correction one step off in many entries, and that LUT stayed after the page was left.
    std::array<store::ChannelArray, 3> lut = mLut;
    if (!isNeutral(adjustment)) {
        const auto count = static_cast<size_t>(mEntryCount);
        for (size_t i = 0; i < count; ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(mEntryCount - 1);
            for (size_t c = 0; c < lut.size(); ++c) {
                // The low 32 bits of the rounded value; nothing clamps it to the LUT's range.
                lut[c][i] = static_cast<uint32_t>(base::roundClamped<int64_t>(working[c]->GetYValX(x)));
            }
        }
    }

    // A channel whose top falls below an eighth of the brightest one is a collapsed channel.
    const int64_t points = working[0]->GetNumberOfPoints();
    double brightest = working[0]->GetPoint(points - 1).y;
    for (const auto& curve : working)
        brightest = std::max(brightest, curve->GetPoint(points - 1).y);
    const int64_t threshold = base::truncateClamped<int64_t>(brightest) / 8;
    for (const auto& channel : lut) {
        if (static_cast<int64_t>(channel.back()) < threshold)
            return;
    }

    // The profile's own calibration is shown as every route shows it: a table of ours written
    // over a desktop daemon's ramp would take its night light away until the next hand-back.
    mShowsProfile = false;
    if (isProfilesCalibration(id, lut))
        if (const auto display = m_displays.display(id))
            if (const colordevice::CalibrationShown shown = m_device.showCalibration(display.value().uuid)) {
                mShowsProfile = true;
                return;
            }
    const int64_t err = store::DeviceSupport::SetLUT(m_displays, id, lut[0], lut[1], lut[2], mEntryCount, true);
    if (err != 0)
        base::Utils::DebugMsgBox(QString("DebugBuild: ZentyrTune.AdjustLUT - SetLUT (%1)").arg(err));
}

bool ZentyrTune::isProfilesCalibration(display::DisplayId id, const std::array<store::ChannelArray, 3>& lut) const
{
    store::ChannelArray red, green, blue;
    int64_t entrySize = 0, count = 0;
    if (store::ICCSupport::GetVCGT(m_device, id, QStringLiteral("vcgt"), red, green, blue, entrySize, count) != 0)
        return false;
    const std::array<const store::ChannelArray*, 3> vcgt{&red, &green, &blue};
    const auto entries = static_cast<size_t>(mEntryCount);
    if (count < 2 || mEntryCount < 2 || red.size() < static_cast<size_t>(count) ||
        green.size() < static_cast<size_t>(count) || blue.size() < static_cast<size_t>(count))
        return false;
    for (const auto& channel : lut)
        if (channel.size() < entries)
            return false;
    const double ours = static_cast<double>(store::DeviceSupport::lutScale(lut[0], lut[1], lut[2], mEntryCount));
    const double its = static_cast<double>(store::DeviceSupport::lutScale(red, green, blue, count));
    const double step = 1.0 / std::min(ours, its) + 1e-9;
    for (size_t c = 0; c < lut.size(); ++c)
        for (size_t i = 0; i < entries; ++i) {
            const auto j = static_cast<size_t>(
                std::lround(static_cast<double>(i) * static_cast<double>(count - 1) / static_cast<double>(entries - 1)));
            if (std::abs(lut[c][i] / ours - (*vcgt[c])[j] / its) > step)
                return false;
        }
    return true;
}

void ZentyrTune::TuneValuesLoad(const store::RecordGamma& gamma, SliderPositions& sliders,
                                Adjustments& adjustments) const
{
    store::ICCProfile profile;
    if (store::ICCSupport::ICC_OpenMonitorProfile(m_device, gamma.GetMonitorHandle(), profile) != 0)
        return;
    const QByteArray element = readTuneElement(profile);
    if (element.size() < store::kCMTextTypeSize)
        return;
    // A bad tag must not stop the page that loads it: the values stay as they were.
    if (!readTuneValues(element, sliders, adjustments))
        qWarning().noquote() << "ZentyrTune: the tuning values in" << profile.path()
                             << "are not a plain XML document; not loaded";
}

int64_t ZentyrTune::TuneValuesSave(const store::RecordGamma& gamma, const SliderPositions& sliders,
                                   const Adjustments& adjustments) const
{
    const QByteArray element = tuneValuesElement(sliders, adjustments);
    store::ICCProfile profile;
    int64_t status = store::ICCSupport::ICC_OpenMonitorProfile(m_device, gamma.GetMonitorHandle(), profile);
    if (status != 0)
        return status;
    status = store::ICCSupport::ICC_SetTagData(profile, kTuneValuesTag, static_cast<uint32_t>(element.size()),
                                               element.constData());
    if (status != 0)
        return status;
    return store::ICCSupport::ICC_UpdateProfile(profile);
}

int64_t ZentyrTune::UpdateMonitorProfileVCGT(const store::RecordGamma& gamma) const
{
    // The profile's vcgt is the tuning shown: what the display holds may be a desktop daemon's.
    if (mShowsProfile)
        return 0;
    const display::DisplayId id = gamma.GetMonitorHandle();
    store::ChannelArray red, green, blue;
    int64_t count = 0;
    // What the tuning loaded, whatever another program wrote over it since.
    int64_t status = store::DeviceSupport::GetLoadedLUT(m_displays, id, red, green, blue, count);
    if (status != 0)
        return status;
    status = store::ICCSupport::UpdateVCGT(m_device, id, red, green, blue, count);
    if (status != 0)
        base::Utils::DebugMsgBox(
            QString("DebugBuild: ZentyrTune.UpdateMonitorProfileVCGT UpdateVCGT err = %1").arg(status));
    return status;
}

bool ZentyrTune::Active(colordevice::ColorDevice& device, const store::RecordGamma& gamma)
{
    store::ICCProfile profile;
    if (store::ICCSupport::ICC_OpenMonitorProfile(device, gamma.GetMonitorHandle(), profile) != 0)
        return false;
    return store::ICCSupport::ICC_TagExists(profile, kTuneValuesTag);
}

QString ZentyrTune::GetXML(colordevice::ColorDevice& device, const store::RecordGamma& gamma)
{
    store::ICCProfile profile;
    if (store::ICCSupport::ICC_OpenMonitorProfile(device, gamma.GetMonitorHandle(), profile) != 0)
        return {};
    return QString::fromUtf8(tuneValuesText(readTuneElement(profile)));
}

int64_t ZentyrTune::Remove(colordevice::ColorDevice& device, const store::RecordGamma& gamma)
{
    // One update for both steps: a failure leaves the profile tuned as it was, never a tuned
    // vcgt without the QV01 that lets a reset undo it.
    store::ICCProfile profile;
    int64_t status = store::ICCSupport::ICC_OpenMonitorProfile(device, gamma.GetMonitorHandle(), profile);
    if (status != 0)
        return status;
    store::ICCSupport::ICC_DeleteTag(profile, kTuneValuesTag);  // an untuned profile has none
    if (store::ICCSupport::ICC_TagExists(profile, kQV00)) {
        const QByteArray kept = store::ICCSupport::readWholeTag(profile, kQV00, status);
        if (status != 0)
            return status;
        status =
            store::ICCSupport::ICC_SetTagData(profile, kVcgt, static_cast<uint32_t>(kept.size()), kept.constData());
        if (status != 0)
            return status;
    }
    return store::ICCSupport::ICC_UpdateProfile(profile);
}

void ZentyrTune::ParseXmlToDict(QHash<QString, QString>& dictionary, const QDomNode& node)
{
    store::ICCSupport::ParseXmlToDict(dictionary, node);
}

store::OSType ZentyrTune::SwapOSTypeBigToHost(store::OSType code)
{
    return store::ICCSupport::SwapOSTypeBigToHost(code);
}

}  // namespace zentyr::pages
