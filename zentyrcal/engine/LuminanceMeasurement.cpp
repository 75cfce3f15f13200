// The luminance readings: the stability wait after the user turned a control, the maximum
// white luminance and the views' live reading.
#include "common/base/Utils.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "platform/colordevice/RampForReading.h"
#include "zentyrcal/engine/CoreLuminance.h"

#include <chrono>
#include <cmath>

namespace zentyr::engine {
namespace {

constexpr double kStableRate = 0.4;  // cd/m² per reading, strictly below
constexpr auto kStableLimit = std::chrono::seconds(120);
// Pattern "#0.0".
QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

}  // namespace

int64_t CoreLuminance::LuminanceStable(bool& stable)
{
    stable = false;
    system::Clock& clock = context().Clock();
    const system::Clock::Duration at = clock.now();
    const bool first = !mLuminanceStableStart;
    if (first) {
        SetMessage(mLuminanceStableMessage + QLatin1Char('\n') + texts::Vosk3_10_Strings::IDS_BrightStable());
        mLuminanceStableStart = at;
        mLuminanceStableAverage.emplace();
    }
    // The reading routine has stopped the timer and told the user: its code ends the run.
    if (const int64_t read = ReadPatch(1, 0, mReading, mCount, isProjector()); read != 0)
        return read;

    const double change = std::fabs(mReading.Y - mWhitePoint.Y);
    const auto elapsed = at - *mLuminanceStableStart;
    double rate = 0;
    if (!first) {
        rate = mLuminanceStableAverage->Average(change);
        mLuminanceTotalChange += change;
        const double seconds = std::chrono::duration<double>(elapsed).count();
        SetMessage(mLuminanceStableMessage + QLatin1Char('\n') +
                   texts::Vosk3_10_Strings::IDS_BrightStable2()
                       .replace(QStringLiteral("%0"), oneDecimal(mReading.Y))
                       .replace(QStringLiteral("%1"), oneDecimal(rate))
                       .replace(QStringLiteral("%2"), oneDecimal(mLuminanceTotalChange))
                       .replace(QStringLiteral("%3"), QString::number(std::llround(seconds))));
    }
    mWhitePoint = mReading;
    if (!first && mLuminanceStableAverage->Valid() && rate < kStableRate) {
        stable = true;
        CS_LogWrite(QStringLiteral("CoreSample.LuminanceStable - rate dropped below 0.4\n"));
    }
    if (elapsed > kStableLimit) {
        stable = true;
        CS_LogWrite(QStringLiteral("CoreSample.LuminanceStable - safety valve\n"));
    }
    return 0;
}

bool CoreLuminance::LuminanceStable()
{
    bool stable = false;
    (void)LuminanceStable(stable);
    return stable;
}

bool CoreLuminance::LuminanceStable(int64_t mode) { return mode != 0 || LuminanceStable(); }

int64_t CoreLuminance::LuminanceMeasureMax()
{
    mPatchColor = 0xFFFFFF;
    if (mDial)
        mDial->SetColor(mPatchColor);
    SetMessage(texts::Vosk3_10_Strings::IDS_MeasuringMaximumLuminance());
    XYZ reading;
    double luminance = 0;
    const int64_t result = ReadPatch(1, 0, reading, luminance, isProjector());
    if (result != 0)
        return result;
    mMaxLuminance = reading.Y;
    mWhitePoint = reading;
    CS_LogWrite(QStringLiteral("CoreLuminance.LuminanceMeasureMax %1 (0)\n").arg(oneDecimal(mMaxLuminance)));
    return 0;
}

int64_t CoreLuminance::MeasureLuminance(double& luminance)
{
    if (mLumMode == 2 && mValidLUT) {
        // Every white reading of the adjustment is taken with the LUT the adjustment opened with.
        const display::DisplayId id = context().Gamma().GetMonitorHandle();
        const int64_t loaded = context().displays
            ? store::DeviceSupport::SetLUT(*context().displays, id, mRedLUT, mGrnLUT, mBluLUT, mLUTEntryCount, true)
            : -1;
        if (loaded != 0)
            base::Utils::DebugMsgBox(
                QStringLiteral("DebugBuild: CoreLuminance.MeasureLuminance - SetLUT (%1)").arg(loaded));
    }
    XYZ reading;
    // The live reading too is shown through the run's ramp, a ramp that will not stay is the
    // run's readings' to report; and it is read off the patch alone, as every reading.
    const int64_t result = readOnScreen([&] {
        return colordevice::readThroughOwnRamp(context().displays, context().currentDisplay(), [&] {
            waitTicks(15, false);
            reading = {};
            return context().Sensor().ReadXYZ(reading, 0, 0);
        });
    });
    if (result == kPatchNotShown)
        return result;  // the readout keeps what it showed
    if (mLumMode == 2) {
        luminance = std::floor(reading.Y);
        mWhitePoint = reading;
    } else {
        luminance = reading.Y;
        mBlackPoint = reading;
    }
    return result;
}

}  // namespace zentyr::engine
