/*
 * Runs a display measurement as a list of step codes. FinishCreateSelf has the list built, refuses
 * one without an end mark, loads the first code and totals the readings for the progress bar.
 * After that RunStep calls the virtual Dispatch, which looks up the current code in a table, runs
 * its action and lets the row decide whether advance() loads the next code. Readings stay in the
 * task's members, where later steps check them or pass them to the display object.
 */
#include "zentyrcal/engine/CoreSample.h"

#include "common/store/device/VideoLut.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/DialogService.h"
#include "common/ui/ErrorDisplay.h"

#include <algorithm>

namespace zentyr::engine {

// Turns an absent display object into a NilObjectError at the point of use, so steps can take the
// reference without a null test. Sensor, Record and Clock keep the same rule; dialogs and displays
// are tested by the code that uses them.
plugins::IGamma& EngineContext::Gamma() const
{
    if (!gamma)
        throw NilObjectError("there is no current display object");
    return *gamma;
}

plugins::ISensor& EngineContext::Sensor() const
{
    if (!sensor)
        throw NilObjectError("there is no sensor object");
    return *sensor;
}

IDisplayRecord& EngineContext::Record() const
{
    if (!record)
        throw NilObjectError("there is no display record");
    return *record;
}

system::Clock& EngineContext::Clock() const
{
    if (!clock)
        throw NilObjectError("there is no clock");
    return *clock;
}

CoreSample::CoreSample(EngineContext context) : m_context(std::move(context)) {}

CoreSample::~CoreSample()
{
    // The task does not own its window: the pointer is cleared and nothing is deleted.
    mDial = nullptr;
    mDialMirel = nullptr;
}

// Must succeed before the first RunStep, because it loads the first code. Building the list here
// rather than in the constructor lets a subclass's InitTaskList run.
int64_t CoreSample::FinishCreateSelf(IMeasurementWindow* window, int64_t listId)
{
    mDial = window;
    mDialMirel = nullptr;
    m_monitors.emplace(m_context.displays);
    InitTaskList(listId);
    // A list without its end mark would let code 0 run the next code for ever.
    const auto codes = std::span(mTaskList).first(kTaskListSize - 1);
    if (std::find(codes.begin(), codes.end(), eCS::EndOfList) == codes.end()) {
        showError(QStringLiteral("CoreSample.FinishCreateSelf - the task list %1 has no end mark").arg(listId),
                  kListWithoutEnd, "FinishCreateSelf");
        return kListWithoutEnd;
    }
    advance();
    mTotalTasks = 0;
    // Follows the value mSamplesToTake will have when the run gets there, starting from the same
    // 15. A ramp reads indices 0 to ramp, so RampSteps7, RampGray and one ReadWhite add 8 + 1 = 9.
    // A new code that changes the ramp length in stepTable has to be counted here too, or the
    // progress bar drifts from the run.
    int64_t ramp = 15;
    for (int i = 0; i < kTaskListSize - 1; ++i) {
        const StepCode code = mTaskList[static_cast<size_t>(i)];
        if (isSingleRead(code))
            mTotalTasks += 1;
        else if (isRamp(code))
            mTotalTasks += static_cast<double>(ramp + 1);
        else if (code == eCS::RampSteps7 || code == eCS::RampSteps15 || code == eCS::RampStepsByTargetGamma)
            ramp = code == eCS::RampSteps7 ? 7 : code == eCS::RampSteps15 ? 15 : rampSamplesToTake(ramp);
        else if (code == eCS::CycleCompleted)
            break;
    }
    return 0;
}

void CoreSample::FinishCreateSelf(ZentyrUI::MirelCoreSampleDialog&, int64_t) {}

// Leaves the list all zeros. The end mark is 33, so FinishCreateSelf refuses a task that does not
// override this.
void CoreSample::InitTaskList(int64_t) {}

// Sections do not nest: one SkipEnd ends the skipping however many SkipBegin came before. The
// answer already applies to the code passed in, so without keepAll SkipBegin is dropped and
// SkipEnd is kept.
bool CoreSample::CheckSkip(StepCode code, bool skipping, bool keepAll)
{
    if (keepAll)
        return false;
    if (code == eCS::SkipBegin)
        return true;
    if (code == eCS::SkipEnd)
        return false;
    return skipping;
}

int CoreSample::AppendListPart(int at, std::span<const StepCode> part, bool keepAll)
{
    bool skipping = false;
    for (StepCode code : part) {
        // Stops at index 128. Codes that did not fit are left out together with the end mark,
        // which FinishCreateSelf then reports.
        if (at >= kTaskListSize - 1)
            break;
        // Each code is written first and kept only if the index then moves; a skipped one is
        // overwritten by the next. From index 0, ShowWhite, SkipBegin, ReadRed, SkipEnd, EndOfList
        // becomes ShowWhite, SkipEnd, EndOfList, and 2 is returned.
        mTaskList[static_cast<size_t>(at)] = code;
        // Tested before the skipping state, so the end mark is copied even inside a skipped
        // section. Passing the returned index to the next call overwrites this mark and joins the
        // two parts.
        if (code == eCS::EndOfList)
            return at;
        skipping = CheckSkip(code, skipping, keepAll);
        if (!skipping)
            ++at;
    }
    return at;
}

void CoreSample::UpdateProgress()
{
    if (!isReading(mTask))
        return;
    // Dispatch calls this before the step runs, so a reading is counted when it is started, not
    // when it succeeds.
    mTaskCount += 1;
    // The percentage is cut to a whole number: 5 of 16 readings give 31.25, shown as 31. A list
    // without readings has a total of 0 and is kept out of the division.
    if (mDial && mTotalTasks > 0)
        mDial->ProgressBarUpdate(static_cast<int64_t>(mTaskCount / mTotalTasks * 100));
}

// mNextTask stands one past the entry held in mTask: the first call loads entry 0 and leaves
// mNextTask at 1.
void CoreSample::advance()
{
    // Past the last entry the run stands on the end mark.
    mTask = mNextTask < kTaskListSize ? mTaskList[static_cast<size_t>(mNextTask)] : eCS::EndOfList;
    mNextTask += 1;
}

int64_t CoreSample::RunStep(int64_t& completed)
{
    // Codes 0 and 18 hand the next code to the most derived Dispatch in the same call.
    int64_t result = 0;
    do {
        // Cleared before each pass so that one request gives one extra pass. Only the last pass's
        // result is returned; the two table rows that ask for another pass both return 0, so no
        // failure is lost there.
        m_dispatchAgain = false;
        result = Dispatch(completed);
    } while (m_dispatchAgain);
    return result;
}

int64_t CoreSample::rampSamplesToTake(int64_t) const
{
    // The current length plays no part. A target gamma of 2.2 gives 7, so eight readings; -1 or 0
    // gives 15, so sixteen.
    const double target = m_context.Gamma().GetTargetGamma();
    return target == -1 || target == 0 ? 15 : 7;
}

void CoreSample::showError(const QString& message, int64_t code, const char* method)
{
    // Without a dialog service nothing is shown, and the caller's returned code is the one sign of
    // the failure.
    if (m_context.dialogs)
        ui::DisplayError(*m_context.dialogs, m_context.currentDisplay(), message, code, QStringLiteral("CoreSample"),
                         QString::fromLatin1(method), false, 6);
}

// One row a group of step codes: what the step does and whether the task then moves on.
// StepMovesOn: the step itself moves on inside its body, when its reading or iteration is done or
// before it starts or stops the repeating timer, which must see the next code; Stay: it holds.
struct CoreSample::StepRow {
    enum class Then { Advance, AdvanceOnSuccess, AdvanceAndDispatchAgain, StepMovesOn, Stay };
    std::vector<StepCode> codes;
    int64_t (*run)(CoreSample& task, bool hasWindow, int64_t& completed);
    Then then;
};

const std::vector<CoreSample::StepRow>& CoreSample::stepTable()
{
    using Then = StepRow::Then;
    // Built once and shared by all tasks, so the actions capture nothing and get the task as an
    // argument. Dispatch takes the first row that lists the code; a code placed in two rows would
    // run the earlier one.
    static const std::vector<StepRow> table{
        {{eCS::Start}, [](CoreSample& t, bool, int64_t&) { return t.start(); }, Then::AdvanceAndDispatchAgain},
        {{eCS::SetLinearLUT},
         [](CoreSample& t, bool, int64_t&) { return int64_t(t.m_context.Gamma().SetLinear()); },
         Then::Advance},
        {{eCS::ShowWhite},
         [](CoreSample& t, bool, int64_t&) {
             t.SetMessageAndColor();
             return t.MeasureRefresh();
         },
         Then::AdvanceOnSuccess},
        // The buttons go before the repeating starts and come back only after it stops.
        {{eCS::StartRepeating},
         [](CoreSample& t, bool hasWindow, int64_t&) {
             if (hasWindow)
                 t.mDial->DisableButtons();
             t.advance();
             if (hasWindow)
                 t.mDial->StartRepeating();
             return int64_t(0);
         },
         Then::StepMovesOn},
        {{eCS::StopRepeating},
         [](CoreSample& t, bool hasWindow, int64_t&) {
             t.advance();
             if (hasWindow)
                 t.mDial->StopRepeating();
             // With the repeating stopped, the next code is run in this call instead of being left
             // for a tick.
             t.dispatchAgain();
             return int64_t(0);
         },
         Then::StepMovesOn},
        {{eCS::ReadWhite, eCS::ReadGray, eCS::ReadBlack, eCS::ReadRed, eCS::ReadGreen, eCS::ReadBlue},
         [](CoreSample& t, bool, int64_t&) { return t.readStep(false); },
         Then::StepMovesOn},
        {{eCS::RampGray, eCS::RampRed, eCS::RampGreen, eCS::RampBlue},
         [](CoreSample& t, bool, int64_t&) { return t.readStep(true); },
         Then::StepMovesOn},
        {{eCS::CycleCompleted},
         [](CoreSample& t, bool hasWindow, int64_t& completed) {
             if (hasWindow)
                 t.mDial->ProgressBarUpdate(100);
             // Set on each dispatch of this code, since the row stays here. FinishCreateSelf also
             // ends its count at this code, which is where the bar is put at 100.
             completed = 1;
             if (hasWindow)
                 t.mDial->CompletedCycle();
             return int64_t(0);
         },
         Then::Stay},
        {{eCS::EnableButtons},
         [](CoreSample& t, bool hasWindow, int64_t&) {
             if (hasWindow)
                 t.mDial->EnableButtons();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::DisableButtons, eCS::DisableButtonsAtStart},
         [](CoreSample& t, bool hasWindow, int64_t&) {
             if (hasWindow)
                 t.mDial->DisableButtons();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::RampSteps7},
         [](CoreSample& t, bool, int64_t&) {
             // This is the last index of a ramp, not the number of readings: 7 means patches 0 to
             // 7.
             t.mSamplesToTake = 7;
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::RampSteps15},
         [](CoreSample& t, bool, int64_t&) {
             t.mSamplesToTake = 15;
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::DownloadCorrection},
         [](CoreSample& t, bool, int64_t&) {
             t.DownloadCorrection();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::DownloadCorrectionWP},
         [](CoreSample& t, bool, int64_t&) {
             t.DownloadCorrectionWP();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::NoOp61, eCS::NoOp62, eCS::NoOp63, eCS::SkipBegin, eCS::SkipEnd},
         [](CoreSample&, bool, int64_t&) { return int64_t(0); },
         Then::Advance},
        {{eCS::SetCorrected},
         [](CoreSample& t, bool, int64_t&) {
             t.SetCorrected();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::ReadAmbient},
         [](CoreSample& t, bool hasWindow, int64_t&) { return t.readAmbient(hasWindow); },
         Then::Advance},
        {{eCS::IterateWP, eCS::RefineWhitePoint},
         [](CoreSample& t, bool, int64_t&) {
             // Read before advance(), which replaces mTask with the next code.
             const bool refining = t.mTask == eCS::RefineWhitePoint;
             if (refining)
                 t.SetMessage(texts::Vosk3_10_Strings::IDS_RefiningCalibration());
             int64_t done = 0;
             const int64_t result = t.IterateWP(refining, done);
             // While done is not 1 the code stays, and the next tick makes another pass. A failed
             // pass also stays and returns its code.
             if (result == 0 && done == 1)
                 t.advance();
             return result;
         },
         Then::StepMovesOn},
        {{eCS::ResetIterations},
         [](CoreSample& t, bool, int64_t&) {
             t.mIterCount = 0;
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::SetUncorrRGBBlaGraWhi},
         [](CoreSample& t, bool, int64_t&) {
             t.SetUncorrRGBBlaGraWhi();
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::SanityCheck},
         [](CoreSample& t, bool, int64_t&) {
             const int64_t result = t.SanityCheck(t.mBlackPoint, t.mWhitePoint);
             // Only the first pair that passes is kept; a later check in the same run does not
             // replace it. trueWhite depends on this.
             if (result == 0 && !t.mFirstBlackAndWhite)
                 t.mFirstBlackAndWhite = std::pair(t.mBlackPoint, t.mWhitePoint);
             return result;
         },
         Then::AdvanceOnSuccess},
        {{eCS::DebugPause},
         [](CoreSample& t, bool, int64_t&) {
             t.SetMessage(QStringLiteral("\nPress Return to continue, silly wabbit..."));
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::StoreUncorrectedWhite},
         [](CoreSample& t, bool, int64_t&) {
             // trueWhite compares against the uncorrected black held by the display object, so a
             // list has to store that black before it reaches this step.
             t.m_context.Gamma().SetUncWhiteTrue(t.trueWhite());
             t.m_context.Gamma().SetUncorrectedWhite(t.mWhitePoint);
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::SaveLUT}, [](CoreSample& t, bool, int64_t&) { return t.saveLUT(); }, Then::Advance},
        {{eCS::RestoreLUT}, [](CoreSample& t, bool, int64_t&) { return t.restoreLUT(); }, Then::Advance},
        {{eCS::SaveWhite},
         [](CoreSample& t, bool, int64_t&) {
             t.mSaveWhite = t.mWhitePoint;
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::RestoreWhite},
         [](CoreSample& t, bool, int64_t&) {
             t.mWhitePoint = t.mSaveWhite;
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::RampStepsByTargetGamma},
         [](CoreSample& t, bool, int64_t&) {
             t.mSamplesToTake = t.rampSamplesToTake(t.mSamplesToTake);
             return int64_t(0);
         },
         Then::Advance},
        {{eCS::TechCheck},
         [](CoreSample& t, bool, int64_t&) {
             return int64_t(t.TechCheck(t.mRedPhosphor, t.mGrnPhosphor, t.mBluPhosphor, t.mWhitePoint));
         },
         Then::AdvanceOnSuccess},
    };
    return table;
}

CoreSample::XYZ CoreSample::trueWhite() const
{
    // The white read beside the black the display keeps as its uncorrected one (entry 0 of its
    // ramps): the first pair where the run read no black again once its brightness was set, else
    // the white just read, at that brightness.
    const XYZ black = m_context.Gamma().GetUncorrectedBlack();
    // The match is exact in all three components, with no tolerance: a black read again that
    // differs in the last digit already selects mWhitePoint.
    if (mFirstBlackAndWhite && black.X == mFirstBlackAndWhite->first.X && black.Y == mFirstBlackAndWhite->first.Y &&
        black.Z == mFirstBlackAndWhite->first.Z)
        return mFirstBlackAndWhite->second;
    return mWhitePoint;
}

// Progress is updated before the lookup, so a subclass that passes its codes on to this method
// gets them counted too. A code with no row changes nothing, and the subclass that defines it has
// to advance the task itself.
int64_t CoreSample::Dispatch(int64_t& completed)
{
    const bool hasWindow = mDial != nullptr;
    completed = 0;
    UpdateProgress();
    for (const StepRow& row : stepTable()) {
        if (std::find(row.codes.begin(), row.codes.end(), mTask) == row.codes.end())
            continue;
        const int64_t result = row.run(*this, hasWindow, completed);
        using Then = StepRow::Then;
        // Advancing comes after the action, which may still need mTask. With AdvanceOnSuccess a
        // result such as kSanityFailed leaves the task on its code; with Advance the task moves on
        // even when the failing result is returned.
        if (row.then == Then::Advance || row.then == Then::AdvanceAndDispatchAgain ||
            (row.then == Then::AdvanceOnSuccess && result == 0))
            advance();
        if (row.then == Then::AdvanceAndDispatchAgain)
            dispatchAgain();
        return result;
    }
    return 0;  // held: a code of a subclass, 33 or 36
}

// Needs the display object, sensor and record, and throws NilObjectError when one is absent. The
// sensor's calibration follows the monitor type, except for sensor type 1, which gets the fixed
// code 2.
int64_t CoreSample::start()
{
    mDuration = 50;
    plugins::IGamma& gamma = m_context.Gamma();
    plugins::ISensor& sensor = m_context.Sensor();
    gamma.SetWhitePointScale(-1, -1, -1);
    if (sensor.GetSensorType() == 1)
        sensor.ResetCalibration(2);
    else
        sensor.ResetCalibration(static_cast<int32_t>(gamma.GetMonitorType()));
    QString version, serial;
    (void)sensor.GetDeviceInformation(version, serial);
    IDisplayRecord& record = m_context.Record();
    record.SetValue(QStringLiteral("SensorSN"), serial);
    record.SetValue(QStringLiteral("SensorVersion"), version);
    record.WriteRecord();
    return 0;
}

bool CoreSample::longSettle() const
{
    // mArrayIndex is 0 outside a ramp, so single readings settle long as well. In a ramp with
    // mSamplesToTake 7, steps 0 and 7 do, and steps 1 to 6 only on a projector.
    if (mArrayIndex == 0 || mArrayIndex == mSamplesToTake)
        return true;
    return m_context.Gamma().GetMonitorType() == store::gamma_codes::kGA_MonitorProjector;
}

// Takes one patch per call, so a ramp keeps its code over several ticks. A failed reading is
// neither stored nor followed by advance().
int64_t CoreSample::readStep(bool ramp)
{
    SetMessageAndColor();
    const int64_t result = ReadPatch(1, 0, mReading, mCount, longSettle());
    if (result != 0)
        return result;  // held; the window ends the run
    StoreReading();
    if (!ramp) {
        advance();
    } else if (mArrayIndex > mSamplesToTake) {
        // The ramp ends once the index has passed the last patch, at 8 for mSamplesToTake 7. Going
        // back to 0 lets the next ramp start from its first patch.
        mArrayIndex = 0;
        advance();
    }
    return 0;
}

int64_t CoreSample::readAmbient(bool hasWindow)
{
    // Flavor 0 takes no ambient reading; returning 0 lets the run go on.
    if (m_context.AppFlavor() == 0)
        return 0;
    SetMessage(texts::Vosk3_10_WizardStrings::IDS_TGT_AmbientMeasurement());
    mPatchColor = 0xFFFFFF;
    if (hasWindow)
        mDial->SetColor(mPatchColor);
    const int64_t result = m_context.Sensor().ReadAmbientLight(mReading);
    // A failed reading leaves the earlier mAmbientLight in place. The table row advances in either
    // case, and the code still reaches the caller.
    if (result == 0)
        mAmbientLight = mReading;
    return result;
}

namespace {

void lutMessage(const EngineContext& context, const char* operation, int64_t code)
{
    if (!context.dialogs)
        return;
    ui::MessageRequest message;
    message.message = QStringLiteral("CoreSample.Dispatch - %1 (%2)").arg(QLatin1String(operation)).arg(code);
    message.display = context.currentDisplay();
    context.dialogs->message(message);
}

}  // namespace

// Keeps the three tables and their entry count in the task for restoreLUT, so SaveLUT has to come
// before RestoreLUT in a list. A failure shows a message and is returned, but the row still
// advances.
int64_t CoreSample::saveLUT()
{
    const display::DisplayId id = m_context.Gamma().GetMonitorHandle();
    int64_t result = -1;
    if (m_context.displays)
        result = store::DeviceSupport::GetLoadedLUT(*m_context.displays, id, LUTred, LUTgrn, LUTblu, mLUTEntryCount);
    if (result != 0)
        lutMessage(m_context, "GetLUT", result);
    return result;
}

int64_t CoreSample::restoreLUT()
{
    const display::DisplayId id = m_context.Gamma().GetMonitorHandle();
    // Stays -1 when there is no display service, so that case is reported like a failed write.
    int64_t result = -1;
    if (m_context.displays)
        result = store::DeviceSupport::SetLUT(*m_context.displays, id, LUTred, LUTgrn, LUTblu, mLUTEntryCount, true);
    if (result != 0)
        lutMessage(m_context, "SetLUT", result);
    return result;
}

}  // namespace zentyr::engine
