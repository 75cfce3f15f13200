/*
 * Passes measured ramps to the display object and decides whether the channel ramps are due again.
 * Dispatch takes the two gray-balanced download tasks and leaves other tasks to CoreLuminance.
 * Both reach handOverGB through the header's wrappers, which differ only in the channels flag. The
 * order there matters: readings and ramps are set first, then the correction is applied, and the
 * date and history record come last.
 */
#include "zentyrcal/engine/CoreGrayBalanced.h"

#include <QDateTime>

namespace zentyr::engine {
namespace {

// Half of a 365-day year. The comparison is strict, so ramps of exactly this age are not yet due.
constexpr double kChannelRampDays = 182.5;
// The library's time stamps count seconds from 1904-01-01 00:00 UTC.
const QDateTime kStampEpoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);

}  // namespace

int64_t CoreGrayBalanced::Dispatch(int64_t& completed)
{
    completed = 0;
    if (mTask == eCS::DownloadCorrectionGB || mTask == eCS::DownloadCorrectionGBFast) {
        if (mTask == eCS::DownloadCorrectionGB)
            DownloadCorrectionGB();
        else
            DownloadCorrectionGBFast();
        advance();
        return 0;
    }
    return CoreLuminance::Dispatch(completed);
}

int64_t CoreGrayBalanced::handOverGB(bool channels, bool stopOnFailure)
{
    plugins::IGamma& gamma = context().Gamma();
    gamma.SetUncorrectedBlack(mBlackPoint);
    gamma.SetUncorrectedWhite(mWhitePoint);
    gamma.SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    const int count = rampCount(mSamplesToTake);
    const plugins::SampleBlock gray = sampleBlock(mGraSamples, count);
    // The CalGB_ calls below need this kind, so another display object ends here with an exception
    // before a ramp is handed over.
    if (gamma.kind() != plugins::GammaKind::CalGB)
        throw IllegalCastError("the display object is not a gray-balanced calibration object");
    const int32_t handed = channels
        ? gamma.CalGB_SetSamplesRGBG(count, sampleBlock(mRedSamples, count), sampleBlock(mGrnSamples, count),
                                     sampleBlock(mBluSamples, count), gray)
        : gamma.CalGB_SetSamplesG(count, gray);
    if (stopOnFailure && handed != 0)
        return handed;
    const int32_t corrected = gamma.ApplyCorrection(1, 0);
    if (stopOnFailure && corrected != 0)
        return corrected;
    gamma.SetCalibrationDateTime();
    // A gray-only run gives the channel ramps the count 0: with 33 samples the history gets 0, 0,
    // 0 and 33.
    const int64_t n = mSamplesToTake, rgb = channels ? n : 0;
    if (context().history)
        context().history->WriteFile(tools::kHistoryCalibration, mBlackPoint, mWhitePoint, mRedPhosphor, mGrnPhosphor,
                                     mBluPhosphor, rgb, mRedSamples, rgb, mGrnSamples, rgb, mBluSamples, n,
                                     mGraSamples);
    return 0;
}

bool CoreGrayBalanced::FullCalGB()
{
    plugins::IGamma& gamma = context().Gamma();
    const QDateTime now = this->now();
    const uint32_t last = gamma.GetRawTimeStamp(0);
    // Without the service the name stays empty, so a profile name that is not empty counts as a
    // different display below.
    const QString currentName = services().monitorName ? services().monitorName(gamma.GetMonitorHandle()) : QString();
    const QString profileName = gamma.GetProfileMonitorName();
    QString version, serial;
    (void)context().Sensor().GetDeviceInformation(version, serial);
    QString storedSerial = context().Record().GetValue(QStringLiteral("SensorSN"), QString());
    if (storedSerial.isEmpty())
        storedSerial = gamma.GetProfileSensorSN();
    std::vector<double> points(16);
    const bool hasCorrection = gamma.GetCorrection(0, points);

    if (gamma.mDI_Index() == -1)
        return true;
    if (services().fullCalibration && services().fullCalibration())
        return true;
    if (!hasCorrection)
        return true;
    // Case is ignored, and two empty serial numbers compare equal.
    if (storedSerial.compare(serial, Qt::CaseInsensitive) != 0)
        return true;
    // Tested on every system this program runs on (App.IsBigSurOrLaterOnM1 is false here).
    if (profileName.compare(currentName, Qt::CaseInsensitive) != 0)
        return true;
    if (last == 0)
        return true;
    // Seconds become days: 15,811,200 s are 183 days and due, 15,724,800 s are 182 and not. A
    // stamp later than now gives a negative age, which is not due either.
    const double age = static_cast<double>(kStampEpoch.addSecs(last).secsTo(now)) / 60 / 60 / 24;
    return age > kChannelRampDays;
}

}  // namespace zentyr::engine
