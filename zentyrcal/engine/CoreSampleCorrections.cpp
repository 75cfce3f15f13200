// The hand-over of a run's readings to the display object, and the calibration record.
#include "common/colour/ColorSpaces.h"
#include "zentyrcal/engine/CoreSample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zentyr::engine {

// Packs X, Y and Z as three doubles at the start of each record. Records past count stay zero, and
// count is held to the block's size so the copy cannot run over its end.
plugins::SampleBlock CoreSample::sampleBlock(const std::array<XYZ, kRampSize>& ramp, int count)
{
    plugins::SampleBlock block{};
    const int filled = std::clamp(count, 0, plugins::kSampleRecords);
    for (int i = 0; i < filled; ++i) {
        const double record[3] = {ramp[static_cast<size_t>(i)].X, ramp[static_cast<size_t>(i)].Y,
                                  ramp[static_cast<size_t>(i)].Z};
        std::memcpy(block.data() + static_cast<size_t>(i) * plugins::kSampleRecordBytes, record, sizeof record);
    }
    return block;
}

std::vector<double> CoreSample::grayLevels(int count) const
{
    std::vector<double> levels;
    // A gray patch has equal channels, so the byte at bits 16 to 23 gives the drive: 0x808080
    // becomes 128/255, about 0.502.
    for (int i = 0; i < count; ++i)
        levels.push_back(static_cast<double>((mGraPatches.at(static_cast<size_t>(i)) >> 16) & 0xFF) / 255.0);
    return levels;
}

// The block holds 32 records; a ramp longer than that cannot be handed over.
int CoreSample::rampCount(int64_t samplesToTake)
{
    if (samplesToTake < 0 || samplesToTake > plugins::kSampleRecords - 1)
        throw std::out_of_range("a ramp of more than 32 steps does not fit the sample block");
    // Turns a last index into a count: 7 gives 8 records, and 31 gives the full 32.
    return static_cast<int>(samplesToTake) + 1;
}

// Replaces the measured gray ramp with a power curve from 0.3 up to the white's luminance, all at
// the white's chromaticity. The exponent comes from a single sample about three quarters up the
// ramp.
void CoreSample::CalcSamplesAsGamma()
{
    const int64_t n = mSamplesToTake;
    const double yw = mWhitePoint.Y;
    const colour::xyYColor white = colour::XYZ2xyY(mWhitePoint);
    plugins::IGamma& gamma = m_context.Gamma();
    XYZ red = mRedPhosphor, green = mGrnPhosphor, blue = mBluPhosphor, whitePoint = mWhitePoint;
    (void)gamma.InitRGBXYZ(red, green, blue, whitePoint);
    // Gives index 11 for n = 15 and 5 for n = 7. With a drive of 0.75 and half the white's
    // luminance there, the exponent is log 0.5 / log 0.75, about 2.41.
    const size_t k = static_cast<size_t>(std::trunc(3.0 * static_cast<double>(n) / 4.0));
    const double v = static_cast<double>((mGraPatches.at(k) >> 16) & 0xFF) / 255.0;
    const double yk = mGraSamples.at(k).Y;
    const double exponent = std::log(yk / yw) / std::log(v);
    // Without a usable fit the measured ramp goes over as it is.
    if (!(yk > 0) || !(yw > 0.3) || !std::isfinite(exponent))
        return;
    for (int64_t i = 0; i <= n; ++i) {
        // Runs from 1/(n+1) to exactly 1, so the last sample gets the white's own luminance and
        // the first lies a little above 0.3.
        const double t = static_cast<double>(i + 1) / static_cast<double>(n + 1);
        const double y = std::pow(t, exponent) * (yw - 0.3) + 0.3;
        mGraSamples.at(static_cast<size_t>(i)) = colour::xyY2XYZ({white.x, white.y, y});
    }
    // Replaces the measured black that DownloadCorrection stored just before, so this has to run
    // after that call. mBlackPoint itself is unchanged.
    gamma.SetUncorrectedBlack(colour::xyY2XYZ({white.x, white.y, 0.3}));
}

void CoreSample::DownloadCorrection()
{
    plugins::IGamma& gamma = m_context.Gamma();
    if (gamma.kind() != plugins::GammaKind::CalG)
        throw IllegalCastError("the display object is not a gray-only calibration object");
    // Throws for a ramp that is too long before anything on the display object has been changed.
    const int count = rampCount(mSamplesToTake);
    gamma.SetUncorrectedBlack(mBlackPoint);
    gamma.SetUncorrectedWhite(mWhitePoint);
    gamma.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    // A ramp made up for a CRT stands at evenly spaced levels, where the object places a ramp
    // it is given no levels for.
    const bool madeUp = !m_context.realCRT && gamma.GetMonitorType() == store::gamma_codes::kGA_MonitorCRT;
    if (madeUp)
        CalcSamplesAsGamma();
    (void)gamma.CalG_SetSamples(count, sampleBlock(mGraSamples, count));
    if (!madeUp)
        (void)gamma.SetSampleLevels(grayLevels(count));
    (void)gamma.ApplyCorrection(1, 0);
    gamma.SetCalibrationDateTime();
    // The history is optional. After CalcSamplesAsGamma has fitted a curve, the gray ramp written
    // here is the computed one, beside the measured black.
    if (m_context.history)
        m_context.history->WriteFile(tools::kHistoryCalibration, mBlackPoint, mWhitePoint, mRedPhosphor, mGrnPhosphor,
                                     mBluPhosphor, 0, mRedSamples, 0, mGrnSamples, 0, mBluSamples, mSamplesToTake,
                                     mGraSamples);
}

// The black stored here is one that trueWhite can later match against the run's first pair.
void CoreSample::SetUncorrRGBBlaGraWhi()
{
    plugins::IGamma& gamma = m_context.Gamma();
    gamma.SetUncorrectedBlack(mBlackPoint);
    gamma.SetUncorrectedGray(mGrayPoint);
    gamma.SetUncorrectedWhite(mWhitePoint);
    gamma.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
}

// Drops the ramp's result code; a caller that needs it uses StoreCorrected.
void CoreSample::SetCorrected() { (void)StoreCorrected(); }

int32_t CoreSample::StoreCorrected()
{
    plugins::IGamma& gamma = m_context.Gamma();
    // Worked out first, so an oversized ramp throws before any corrected value is stored.
    const int count = rampCount(mSamplesToTake);
    gamma.SetCorrectedGray(mGrayPoint);
    gamma.SetCorrectedBlack(mBlackPoint);
    gamma.SetCorrectedWhite(mWhitePoint);
    gamma.SetCorrectedPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    return gamma.SetCorrected(count, sampleBlock(mGraSamples, count));
}

}  // namespace zentyr::engine
