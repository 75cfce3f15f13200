/*
 * Turns a list number into a sequence of step codes and carries out the steps peculiar to
 * profiling and validation. InitTaskList fills mTaskList from the tables; Dispatch then handles
 * the code in mTask, and passes codes it does not know to CoreSample::Dispatch. A step handled
 * here moves the run on by calling advance(), except that a refused save returns its code without
 * advancing. Both tasks hand over corrected readings through saveCorrected, which also writes the
 * history record.
 */
#include "zentyrcal/engine/ProfileTasks.h"

#include "common/texts/Vosk3_10_Strings.h"
#include "common/texts/ZentyrStrings.h"

namespace zentyr::engine {
namespace {

using namespace eCS;

// The end mark of a start part is overwritten by the first code of the main part. For list 1,
// Start and StartRepeating take slots 0 and 1, and ProfileBegin lands on slot 2, where EndOfList
// stood.
constexpr StepCode kProfileStart1[] = {Start, StartRepeating, EndOfList};
constexpr StepCode kProfileMain1[] = {ProfileBegin, RampSteps15,   ShowWhite,      ReadWhite, ReadBlack,
                                      SanityCheck,  ReadRed,       ReadGreen,      ReadBlue,  RampGray,
                                      SaveValues,   StopRepeating, CycleCompleted, EndOfList};
// Reads no red, green or blue, so the primaries saved are those the constructor loaded. It also
// has no StartRepeating; Dispatch makes up for that at ProfileBegin.
constexpr StepCode kProfileMain2[] = {Start,         ProfileBegin,   RampSteps15, ClearToBlack, ShowWhite,
                                      ReadWhite,     ReadBlack,      SanityCheck, RampGray,     SaveValues,
                                      StopRepeating, CycleCompleted, EndOfList};
constexpr TaskListKind kProfileLists[] = {
    {1, kProfileStart1, kProfileStart1, kProfileStart1, kProfileMain1},
    {2, {}, {}, {}, kProfileMain2},
};

constexpr StepCode kValidateStart1[] = {Start, StartRepeating, EndOfList};
constexpr StepCode kValidateStartPrompted[] = {Start, PromptWhiteLuminanceMax, StartRepeating, EndOfList};
constexpr StepCode kValidateMain1[] = {ValidateStart, RampSteps7,    ShowWhite,      ReadWhite, ReadBlack,
                                       SanityCheck,   ReadRed,       ReadGreen,      ReadBlue,  RampGray,
                                       SaveValues,    StopRepeating, CycleCompleted, EndOfList};
// Has no SaveValues step, so this list stores the white through SaveUncWhi and writes no history
// record here. Repeating stops before the second prompt.
constexpr StepCode kValidateMain2[] = {DisableButtons,
                                       RampSteps7,
                                       ShowWhite,
                                       ReadWhite,
                                       ReadBlack,
                                       SanityCheck,
                                       SaveUncorrectedWhite,
                                       EnableButtons,
                                       StopRepeating,
                                       PromptWhiteLuminanceDefault,
                                       CycleCompleted,
                                       EndOfList};
// A projector's white is not set by its controls: no first prompt.
constexpr TaskListKind kValidateLists[] = {
    {1, kValidateStart1, kValidateStart1, kValidateStart1, kValidateMain1},
    {2, kValidateStartPrompted, kValidateStart1, kValidateStartPrompted, kValidateMain2},
};

}  // namespace

void CorrectedReadingsTask::buildTaskList(std::span<const TaskListKind> kinds, int64_t listId)
{
    const auto row = std::find_if(kinds.begin(), kinds.end(), [&](const TaskListKind& k) { return k.kind == listId; });
    if (row == kinds.end())
        return;
    int at = 0;
    // An empty otherStart means no start part for any display type; the other two columns are not
    // consulted then. A row with a start part must therefore fill otherStart.
    if (!row->otherStart.empty()) {
        const int64_t type = context().Gamma().GetMonitorType();
        const std::span<const StepCode> start = type == store::gamma_codes::kGA_MonitorCRT ? row->crtStart
            : type == store::gamma_codes::kGA_MonitorProjector                             ? row->projectorStart
                                                                                           : row->otherStart;
        for (StepCode code : start) {
            // Both loops stop short of the last slot, which is never written here.
            if (at >= kTaskListSize - 1)
                break;
            mTaskList[static_cast<size_t>(at)] = code;
            if (code == EndOfList)
                break;
            // Not reached for the end mark, so at still points to it when the main part begins.
            ++at;
        }
    }
    // The main part's first code takes the place of the start part's end mark.
    for (size_t j = 0; j < row->main.size() && at < kTaskListSize - 1; ++j, ++at) {
        mTaskList[static_cast<size_t>(at)] = row->main[j];
        if (row->main[j] == EndOfList)
            break;
    }
}

// The window is optional: without one the step still advances.
void CorrectedReadingsTask::beginStep()
{
    if (mDial)
        mDial->DisableButtons();
    advance();
}

int64_t CorrectedReadingsTask::saveStep(int64_t code)
{
    if (code == 0)
        advance();
    return code;
}

int64_t CorrectedReadingsTask::saveCorrected(int64_t process)
{
    const int32_t refused = StoreCorrected();
    // The readings were taken whatever the library made of them: the history keeps them.
    if (tools::IDisplayHistory* history = context().history)
        history->WriteFile(process, mBlackPoint, mWhitePoint, mRedPhosphor, mGrnPhosphor, mBluPhosphor, 0, mRedSamples,
                           0, mGrnSamples, 0, mBluSamples, mSamplesToTake, mGraSamples);
    // A refused ramp would leave the profile to be written from the old curves: the run ends.
    return refused;
}

Profile::Profile(EngineContext context) : CorrectedReadingsTask(std::move(context))
{
    // The parameter has been moved from and hides the member function of the same name, hence
    // this->context().
    const plugins::IGamma& gamma = this->context().Gamma();
    mWhitePoint = gamma.GetCorrectedWhite();
    mGrayPoint = gamma.GetCorrectedGray();
    mBlackPoint = gamma.GetCorrectedBlack();
    mRedPhosphor = gamma.GetUncorrectedRed();
    mGrnPhosphor = gamma.GetUncorrectedGreen();
    mBluPhosphor = gamma.GetUncorrectedBlue();
}

std::span<const TaskListKind> Profile::lists() { return kProfileLists; }

void Profile::InitTaskList(int64_t listId)
{
    buildTaskList(lists(), listId);
    // Searched in the finished list, not in the tables: false for list 1, whose start part holds
    // StartRepeating, and true for list 2.
    m_startsItsTimer = std::find(mTaskList.begin(), mTaskList.end(), StartRepeating) == mTaskList.end();
}

QString Profile::stoppedRun() const { return texts::ZentyrStrings::IDS_StoppedProfiling(); }

int64_t Profile::Dispatch(int64_t& completed)
{
    completed = 0;
    switch (mTask) {
    case ProfileBegin:
        beginStep();
        // List 2 has no StartRepeating: its window's timer paces it from here on, as list 1's.
        if (mDial && m_startsItsTimer)
            mDial->StartRepeating();
        return 0;
    case ClearToBlack:
        mPatchColor = 0x000000;
        if (mDial) {
            mDial->SetMessage(QString());
            mDial->SetColor(mPatchColor);
        }
        advance();
        return 0;
    // Inside the class the plain name SaveValues means the member function, so the step code needs
    // its eCS:: prefix.
    case eCS::SaveValues: return saveStep(this->SaveValues());
    default: return CoreSample::Dispatch(completed);
    }
}

int64_t Profile::SaveValues() { return saveCorrected(tools::kHistoryProfiling); }

std::span<const TaskListKind> Validate::lists() { return kValidateLists; }

void Validate::InitTaskList(int64_t listId) { buildTaskList(lists(), listId); }

// Shows one of four texts, chosen by maximum or default and by whether mHasBacklight is exactly 1;
// any other value gives the Contrast wording. The caller advances. In list 2 the buttons enabled
// by the first prompt are disabled again by the DisableButtons step that opens the main part.
void Validate::prompt(bool maximum)
{
    const bool brightness = context().Gamma().field(store::RecordGamma::Field::mHasBacklight) == 1;
    using namespace texts::Vosk3_10_Strings;
    SetMessage(maximum ? (brightness ? IDS_SetWhiteLuminanceMaxB() : IDS_SetWhiteLuminanceMaxC())
                       : (brightness ? IDS_SetWhiteLuminanceDefaultB() : IDS_SetWhiteLuminanceDefaultC()));
    mPatchColor = 0xFFFFFF;
    if (mDial) {
        mDial->SetColor(mPatchColor);
        // The prompt asks for Continue: the first one comes before any step has shown it.
        mDial->EnableButtons();
    }
}

QString Validate::stoppedRun() const { return texts::ZentyrStrings::IDS_StoppedCheck(); }

int64_t Validate::Dispatch(int64_t& completed)
{
    completed = 0;
    switch (mTask) {
    case ValidateStart: beginStep(); return 0;
    case eCS::SaveValues: return saveStep(this->SaveValues());
    // Stores the white just read as the uncorrected white; the corrected readings are left alone.
    case SaveUncorrectedWhite:
        SaveUncWhi();
        advance();
        return 0;
    case PromptWhiteLuminanceMax:
    case PromptWhiteLuminanceDefault:
        prompt(mTask == PromptWhiteLuminanceMax);
        advance();
        return 0;
    default: return CoreSample::Dispatch(completed);
    }
}

void Validate::SaveUncWhi() { context().Gamma().SetUncorrectedWhite(mWhitePoint); }

int64_t Validate::SaveValues()
{
    // Tested before saveCorrected, so a wrong object gets neither readings nor a history record.
    // The measuring window meets this condition by switching the display object before it makes
    // the task.
    if (context().Gamma().kind() != plugins::GammaKind::CalG)
        throw IllegalCastError("the display object is not a gray-only calibration object");
    return saveCorrected(tools::kHistoryValidation);
}

}  // namespace zentyr::engine
