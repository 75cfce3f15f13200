// The luminance task's dispatcher, the maximum-luminance record and whether it is due again,
// and its hand-over of the gray ramp with the luminance target.
#include "common/texts/Vosk3_10_Strings.h"
#include "zentyrcal/engine/CoreLuminance.h"

namespace zentyr::engine {
namespace {

const QString kSqlDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr double kRemeasureDays = 182.5;

}  // namespace

int64_t CoreLuminance::storeMeasurement(int64_t result, double value, const char* key)
{
    if (result != 0)
        return result;
    if (value != -1) {
        IDisplayRecord& record = context().Record();
        record.SetValue(QLatin1String(key), QString::number(value));
        record.WriteRecord();
    }
    advance();
    return 0;
}

int64_t CoreLuminance::storeMaximum(int64_t result)
{
    if (result != 0)
        return result;
    const QDateTime measured = now();
    if (mMaxLuminance != -1) {
        IDisplayRecord& record = context().Record();
        record.SetValue(QStringLiteral("WhiteLumMax"), QString::number(mMaxLuminance));
        record.SetValue(QStringLiteral("WhiteLumMaxMeasured"), measured.toString(kSqlDateTime));
        record.WriteRecord();
    }
    advance();
    return 0;
}

int64_t CoreLuminance::Dispatch(int64_t& completed)
{
    completed = 0;
    const bool hasWindow = mDial != nullptr;
    const bool brightness = hasControl(store::RecordGamma::Field::mHasBrightness);
    auto stopTimer = [&] {
        if (hasWindow)
            mDial->StopRepeating();
    };
    auto startTimer = [&] {
        if (hasWindow)
            mDial->StartRepeating();
    };
    switch (mTask) {
    case eCS::SetBlackLuminanceInit:
        if (brightness && context().AppFlavor() == 2) {
            stopTimer();
            if (hasWindow)
                mDial->EnableButtons();
            SetBlackLuminanceInit(false, true);
        }
        advance();
        return 0;
    case eCS::BrightnessSetup:
        if (brightness) {
            if (ILuminanceViewHost* host = viewHost()) {
                host->SetIcon(0);
                hideViewControls(*host);
                mDial->ShowProgressBar();
            }
            mLumMode = 0;
        }
        advance();
        startTimer();
        return 0;
    case eCS::SetBlackWhiteLuminanceInit: {
        stopTimer();
        const bool opened = SetBlackWhiteLuminanceInit();
        advance();
        // Nothing to adjust: the run goes on by itself instead of waiting with only Cancel usable.
        if (!opened)
            startTimer();
        return 0;
    }
    case eCS::BlackWhiteLuminanceSet:
        BlackWhiteLuminanceSet();
        advance();
        startTimer();
        return 0;
    case eCS::DownloadCorrectionWPWL:
        DownloadCorrectionWPWL(1);
        advance();
        return 0;
    case eCS::IterateWPWL:
    case eCS::RefineWhitePointLuminance: {
        int64_t done = 0;
        const int64_t result = IterateWPWL(mTask == eCS::RefineWhitePointLuminance, done);
        if (result == 0 && done == 1)
            advance();
        return result;
    }
    case eCS::LuminanceMeasureMin: return storeMeasurement(LuminanceMeasureMin(), mMinLuminance, "WhiteLumMin");
    case eCS::LuminanceMeasureMid: return storeMeasurement(LuminanceMeasureMid(), mMidLuminance, "WhiteLumMid");
    case eCS::LuminanceMeasureMax: return storeMaximum(LuminanceMeasureMax());
    case eCS::BrightnessAdjust: {
        const bool ok = BrightnessAdjust();
        mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_BrightAdjustControl();
        if (ok) {
            advance();
            startTimer();
        }
        return 0;
    }
    case eCS::LuminanceStableReset:
        mLuminanceStableStart.reset();
        mLuminanceStableAverage.reset();
        mLuminanceTotalChange = 0;
        advance();
        return 0;
    case eCS::LuminanceStable: {
        bool stable = false;
        const int64_t result = LuminanceStable(stable);
        if (result == 0 && stable)
            advance();
        return result;
    }
    case eCS::MessageMinimumBrightness:
        mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_MeasuringMinimumLuminance();
        advance();
        return 0;
    case eCS::BrightnessSetMax:
        BrightnessSetMax();
        mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_MeasuringMaximumLuminance();
        advance();
        return 0;
    case eCS::BrightnessSaveCurrent:
        BrightnessSaveCurrent();
        advance();
        return 0;
    case eCS::BrightnessRestore:
        BrightnessRestore();
        advance();
        return 0;
    case eCS::MessageMediumBrightness:
        mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_MeasuringMediumLuminance();
        advance();
        return 0;
    case eCS::BrightnessAdjustInit:
        stopTimer();
        BrightnessAdjustInit();
        advance();
        return 0;
    default: return CoreIterative::Dispatch(completed);
    }
}

bool CoreLuminance::FullCal()
{
    plugins::IGamma& gamma = context().Gamma();
    if (gamma.mDI_Index() == -1 || (services().fullCalibration && services().fullCalibration()))
        return true;
    const IDisplayRecord& record = context().Record();
    QString version, serial;
    (void)context().Sensor().GetDeviceInformation(version, serial);
    if (serial.compare(record.GetValue(QStringLiteral("SensorSN"), QString()), Qt::CaseInsensitive) != 0)
        return true;
    if (record.GetValue(QStringLiteral("WhiteLumMax"), QString()).isEmpty())
        return true;
    const QDateTime at = now();
    // A stamp that is missing or cannot be read as an SQL date-time counts as a year old.
    QDateTime measured =
        QDateTime::fromString(record.GetValue(QStringLiteral("WhiteLumMaxMeasured"), QString()), kSqlDateTime);
    if (!measured.isValid())
        measured = at.addYears(-1);
    const double days = static_cast<double>(measured.secsTo(at)) / 60 / 60 / 24;
    return days > kRemeasureDays;
}

void CoreLuminance::DownloadCorrection()
{
    plugins::IGamma& gamma = context().Gamma();
    if (!context().realCRT && gamma.GetMonitorType() == store::gamma_codes::kGA_MonitorCRT)
        CalcSamplesAsGamma();
    const int count = rampCount(mSamplesToTake);
    (void)gamma.SetSamples(count, sampleBlock(mGraSamples, count));
    (void)gamma.ApplyCorrection(1, 1);
    gamma.SetCalibrationDateTime();
    if (context().history)
        context().history->WriteFile(tools::kHistoryCalibration, mBlackPoint, mWhitePoint, mRedPhosphor, mGrnPhosphor,
                                     mBluPhosphor, 0, mRedSamples, 0, mGrnSamples, 0, mBluSamples, mSamplesToTake,
                                     mGraSamples);
}

void CoreLuminance::DownloadCorrectionWPWL(int64_t includeLuminance)
{
    (void)context().Gamma().ApplyCorrectionWP(1, static_cast<int32_t>(includeLuminance));
}

}  // namespace zentyr::engine
