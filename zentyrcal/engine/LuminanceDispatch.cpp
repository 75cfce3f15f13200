// The luminance task's dispatcher, the maximum-luminance record and whether it is due again,
// and its hand-over of the gray ramp with the luminance target.
#include "common/texts/Vosk3_10_Strings.h"
#include "zentyrcal/engine/CoreLuminance.h"

#include <algorithm>

namespace zentyr::engine {
namespace {

// storeMaximum writes the stamp in this format and FullCal parses it with the same one. A changed
// format would leave stamps already in the records unreadable, and FullCal would then ask for a
// new calibration.
const QString kSqlDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Compared strictly: a reading exactly 182.5 days old is not yet due.
constexpr double kRemeasureDays = 182.5;

}  // namespace

// Passes a failed reading's code through without touching the record, so the caller's row can hold
// the task on its step. The number is saved as text with six significant digits: 123.4567 is
// stored as 123.457.
int64_t CoreLuminance::storeMeasurement(int64_t result, double value, const char* key)
{
    if (result != 0)
        return result;
    // -1 means there is no value to keep. The record stays as it was, and the result is still 0,
    // so the task moves on.
    if (value != -1) {
        IDisplayRecord& record = context().Record();
        record.SetValue(QLatin1String(key), QString::number(value));
        record.WriteRecord();
    }
    return 0;
}

// Takes only the result code and reads mMaxLuminance in the body, after LuminanceMeasureMax,
// called for the argument, has set it.
int64_t CoreLuminance::storeMaximum(int64_t result)
{
    if (result != 0)
        return result;
    const QDateTime measured = now();
    if (mMaxLuminance != -1) {
        IDisplayRecord& record = context().Record();
        // The value and its stamp are both set before the one WriteRecord, because FullCal judges
        // the age of the value by the stamp.
        record.SetValue(QStringLiteral("WhiteLumMax"), QString::number(mMaxLuminance));
        record.SetValue(QStringLiteral("WhiteLumMaxMeasured"), measured.toString(kSqlDateTime));
        record.WriteRecord();
    }
    return 0;
}

// One row a group of the luminance task's step codes: what the step does on this tick and
// whether the task then moves on. StepMovesOn: the step itself moves on inside its body, when its
// measurement, iteration or adjustment is done or before it starts the repeating timer.
struct CoreLuminance::LuminanceRow {
    // Advance moves on whatever the step returned; AdvanceOnSuccess needs a result of 0, so after
    // a failed reading mTask stays where it is. A StepMovesOn row has to call advance() itself, or
    // the same step runs again on the next tick.
    enum class Then { Advance, AdvanceOnSuccess, StepMovesOn };
    std::vector<StepCode> codes;
    // A plain function pointer, so the lambdas in the table can't capture: everything a step needs
    // has to come through task or tick.
    int64_t (*run)(CoreLuminance& task, const LuminanceTick& tick);
    Then then;
};

// What every step of one tick may look at: the measurement window and the brightness control.
struct CoreLuminance::LuminanceTick {
    // Both flags are taken once, before the step runs, and do not follow changes the step makes.
    bool hasWindow;
    bool brightness;
    CoreLuminance& task;
    void stopTimer() const
    {
        if (hasWindow)
            task.mDial->StopRepeating();
    }
    void startTimer() const
    {
        if (hasWindow)
            task.mDial->StartRepeating();
    }
};

// Built on the first call and shared by every task object, so a row must hold no state of a run.
// Dispatch takes the first row that lists the code; a code repeated in a later row would never be
// reached there.
const std::vector<CoreLuminance::LuminanceRow>& CoreLuminance::luminanceTable()
{
    using Then = LuminanceRow::Then;
    using Tick = LuminanceTick;
    static const std::vector<LuminanceRow> table{
        {{eCS::SetBlackLuminanceInit},
         [](CoreLuminance& t, const Tick& tick) {
             // Without a brightness control, or in another program mode than 2, nothing is opened
             // or stopped, and the task passes straight to its next step.
             if (tick.brightness && t.context().AppFlavor() == 2) {
                 tick.stopTimer();
                 if (tick.hasWindow)
                     t.mDial->EnableButtons();
                 t.SetBlackLuminanceInit(false, true);
             }
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::BrightnessSetup},
         [](CoreLuminance& t, const Tick& tick) {
             if (tick.brightness) {
                 if (ILuminanceViewHost* host = t.viewHost()) {
                     host->SetIcon(0);
                     hideViewControls(*host);
                     t.mDial->ShowProgressBar();
                 }
                 // With mode 0, MeasureLuminance stores its reading in mBlackPoint unrounded; mode
                 // 2 rounds the luminance down and stores the reading in mWhitePoint.
                 t.mLumMode = 0;
             }
             // Moving on comes before the timer starts, so that the next tick finds the next step
             // and not this one again.
             t.advance();
             tick.startTimer();
             return int64_t(0);
         },
         Then::StepMovesOn},
        {{eCS::SetBlackWhiteLuminanceInit},
         [](CoreLuminance& t, const Tick& tick) {
             // The timer stays stopped when the adjustment opened, so the run waits; it restarts
             // here only when there was nothing to open.
             tick.stopTimer();
             const bool opened = t.SetBlackWhiteLuminanceInit();
             t.advance();
             // Nothing to adjust: the run goes on by itself instead of waiting with only Cancel usable.
             if (!opened)
                 tick.startTimer();
             return int64_t(0);
         },
         Then::StepMovesOn},
        {{eCS::BlackWhiteLuminanceSet},
         [](CoreLuminance& t, const Tick& tick) {
             t.BlackWhiteLuminanceSet();
             t.advance();
             tick.startTimer();
             return int64_t(0);
         },
         Then::StepMovesOn},
        {{eCS::DownloadCorrectionWPWL},
         [](CoreLuminance& t, const Tick&) {
             t.DownloadCorrectionWPWL(1);
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::IterateWPWL, eCS::RefineWhitePointLuminance},
         [](CoreLuminance& t, const Tick&) {
             int64_t done = 0;
             // The flag chooses how the new LUT tops reach the display: RefineWhitePointLuminance
             // goes through ApplyCorrection, IterateWPWL writes the white point LUT directly. done
             // also becomes 1 when the passes run out or a pass changes nothing, so the loop ends
             // even short of its target.
             const int64_t result = t.IterateWPWL(t.mTask == eCS::RefineWhitePointLuminance, done);
             if (result == 0 && done == 1)
                 t.advance();
             return result;
         },
         Then::StepMovesOn},
        {{eCS::LuminanceMeasureMin},
         [](CoreLuminance& t, const Tick&) {
             return t.storeMeasurement(t.LuminanceMeasureMin(), t.mMinLuminance, "WhiteLumMin");
         },
         Then::AdvanceOnSuccess},
        {{eCS::LuminanceMeasureMid},
         [](CoreLuminance& t, const Tick&) {
             return t.storeMeasurement(t.LuminanceMeasureMid(), t.mMidLuminance, "WhiteLumMid");
         },
         Then::AdvanceOnSuccess},
        {{eCS::LuminanceMeasureMax},
         [](CoreLuminance& t, const Tick&) { return t.storeMaximum(t.LuminanceMeasureMax()); },
         Then::AdvanceOnSuccess},
        {{eCS::BrightnessAdjust},
         [](CoreLuminance& t, const Tick& tick) {
             const bool ok = t.BrightnessAdjust();
             // LuminanceStable puts this text in front of its own progress lines, so it has to be
             // set before that step runs.
             t.mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_BrightAdjustControl();
             if (ok) {
                 t.advance();
                 tick.startTimer();
             }
             return int64_t(0);
         },
         Then::StepMovesOn},
        {{eCS::LuminanceStableReset},
         [](CoreLuminance& t, const Tick&) {
             // An empty start time is how LuminanceStable knows its first pass. If the old one
             // stayed, say from 150 s ago, the 120 s limit would declare the light stable after a
             // single reading.
             t.mLuminanceStableStart.reset();
             t.mLuminanceStableAverage.reset();
             t.mLuminanceTotalChange = 0;
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::LuminanceStable},
         [](CoreLuminance& t, const Tick&) {
             bool stable = false;
             const int64_t result = t.LuminanceStable(stable);
             // Until the light settles or the time limit passes, the code stays and each tick
             // takes one more reading.
             if (result == 0 && stable)
                 t.advance();
             return result;
         },
         Then::StepMovesOn},
        {{eCS::MessageMinimumBrightness},
         [](CoreLuminance& t, const Tick&) {
             t.mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_MeasuringMinimumLuminance();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::BrightnessSetMax},
         [](CoreLuminance& t, const Tick&) {
             t.BrightnessSetMax();
             t.mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_MeasuringMaximumLuminance();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::BrightnessSaveCurrent},
         [](CoreLuminance& t, const Tick&) {
             t.BrightnessSaveCurrent();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::BrightnessRestore},
         [](CoreLuminance& t, const Tick&) {
             t.BrightnessRestore();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::MessageMediumBrightness},
         [](CoreLuminance& t, const Tick&) {
             t.mLuminanceStableMessage = texts::Vosk3_10_Strings::IDS_MeasuringMediumLuminance();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::BrightnessAdjustInit},
         [](CoreLuminance& t, const Tick& tick) {
             tick.stopTimer();
             t.BrightnessAdjustInit();
             return int64_t(0);
         },
         Then::Advance},
    };
    return table;
}

int64_t CoreLuminance::Dispatch(int64_t& completed)
{
    // Steps found in the table leave this at 0; only the base class's dispatcher can set it
    // otherwise.
    completed = 0;
    const LuminanceTick tick{mDial != nullptr, hasControl(store::RecordGamma::Field::mHasBrightness), *this};
    for (const LuminanceRow& row : luminanceTable()) {
        if (std::find(row.codes.begin(), row.codes.end(), mTask) == row.codes.end())
            continue;
        const int64_t result = row.run(*this, tick);
        using Then = LuminanceRow::Then;
        // The step may already have changed mTask, so the decision rests on the row that was
        // found, not on a new lookup.
        if (row.then == Then::Advance || (row.then == Then::AdvanceOnSuccess && result == 0))
            advance();
        return result;
    }
    // Codes the table does not list belong to the white-point loop's base class.
    return CoreIterative::Dispatch(completed);
}

// Answers true at the first reason found: no display index, a forced full calibration, another
// sensor, no stored maximum, and last the age of that maximum.
bool CoreLuminance::FullCal()
{
    plugins::IGamma& gamma = context().Gamma();
    if (gamma.mDI_Index() == -1 || (services().fullCalibration && services().fullCalibration()))
        return true;
    const IDisplayRecord& record = context().Record();
    QString version, serial;
    (void)context().Sensor().GetDeviceInformation(version, serial);
    // A record without a serial number reads as empty, so it differs from any sensor that reports
    // one.
    if (serial.compare(record.GetValue(QStringLiteral("SensorSN"), QString()), Qt::CaseInsensitive) != 0)
        return true;
    if (record.GetValue(QStringLiteral("WhiteLumMax"), QString()).isEmpty())
        return true;
    const QDateTime at = now();
    // A stamp that is missing or cannot be read as an SQL date-time counts as a year old.
    QDateTime measured =
        QDateTime::fromString(record.GetValue(QStringLiteral("WhiteLumMaxMeasured"), QString()), kSqlDateTime);
    // A year is 365 or 366 days, well over the limit, so this fallback always makes the
    // measurement due.
    if (!measured.isValid())
        measured = at.addYears(-1);
    // The conversion to double comes before the divisions, which keeps part days: 15,811,200 s
    // gives 183 days and is due, 15,724,800 s gives 182 and is not.
    const double days = static_cast<double>(measured.secsTo(at)) / 60 / 60 / 24;
    return days > kRemeasureDays;
}

void CoreLuminance::DownloadCorrection()
{
    plugins::IGamma& gamma = context().Gamma();
    // The ramp's black: the latest black reading, taken at the brightness the ramp was.
    gamma.SetUncorrectedBlack(mBlackPoint);
    // As the gray-only hand-over: a ramp made up for a CRT goes without levels.
    const bool madeUp = !context().realCRT && gamma.GetMonitorType() == store::gamma_codes::kGA_MonitorCRT;
    if (madeUp)
        CalcSamplesAsGamma();
    // One count serves both the samples and their levels, so that each sample keeps its own level.
    const int count = rampCount(mSamplesToTake);
    (void)gamma.SetSamples(count, sampleBlock(mGraSamples, count));
    if (!madeUp)
        (void)gamma.SetSampleLevels(grayLevels(count));
    (void)gamma.ApplyCorrection(1, 1);
    gamma.SetCalibrationDateTime();
    // The history is optional. Only the gray ramp is handed over with a sample count; the three
    // colour ramps go with 0.
    if (context().history)
        context().history->WriteFile(tools::kHistoryCalibration, mBlackPoint, mWhitePoint, mRedPhosphor, mGrnPhosphor,
                                     mBluPhosphor, 0, mRedSamples, 0, mGrnSamples, 0, mBluSamples, mSamplesToTake,
                                     mGraSamples);
}

// The result is dropped and the table row advances regardless, so a correction that could not be
// applied does not stop the run here.
void CoreLuminance::DownloadCorrectionWPWL(int64_t includeLuminance)
{
    (void)context().Gamma().ApplyCorrectionWP(1, static_cast<int32_t>(includeLuminance));
}

}  // namespace zentyr::engine
