// The lists of the gamma variants, one table per list, and the rule that picks one.
#include "common/store/records/RecordGamma.h"
#include "zentyrcal/engine/CalibrateTasks.h"

namespace zentyr::engine {
namespace {

using namespace eCS;
using namespace store::gamma_codes;

// Gives four task variants their step lists by copying one constant table of step codes into the
// task, starting at position 0. Each InitTaskList looks at the list selector or at the display's
// luminance mode and monitor type, picks a table and hands it to AppendListPart. The two luminance
// variants share one helper and differ only in the set of tables they pass. The order of codes in
// a table is the order of the calibration, so a moved entry changes what later steps find measured
// or loaded. A variant whose luminance mode does not fit appends nothing at all.
constexpr int64_t kWhitePointSelector = 99;

// CalibrateG: the default list serves the projector too.
constexpr StepCode kGDefault[] = {
    Start,          StartRepeating,     DisableButtonsAtStart,  RampSteps15, SetLinearLUT, ShowWhite,    ReadWhite,
    ReadBlack,      SanityCheck,        StoreUncorrectedWhite,  ReadRed,     ReadGreen,    ReadBlue,     TechCheck,
    RampGray,       DownloadCorrection, RampStepsByTargetGamma, ReadBlack,   RampGray,     SetCorrected, StopRepeating,
    CycleCompleted, EndOfList};
// Gray read with white and black, then the white-point correction in place of the ramps.
constexpr StepCode kGWhitePoint[] = {Start,
                                     StartRepeating,
                                     DisableButtonsAtStart,
                                     RampSteps15,
                                     SetLinearLUT,
                                     ShowWhite,
                                     ReadWhite,
                                     ReadBlack,
                                     ReadGray,
                                     SanityCheck,
                                     ReadRed,
                                     ReadGreen,
                                     ReadBlue,
                                     TechCheck,
                                     SetUncorrRGBBlaGraWhi,
                                     DownloadCorrectionWP,
                                     ReadWhite,
                                     ResetIterations,
                                     IterateWP,
                                     SetCorrected,
                                     StopRepeating,
                                     CycleCompleted,
                                     EndOfList};

// Serves each monitor type but the projector, a CRT included. RefineCalibration stands straight
// after DownloadCorrection, because it needs a correction to work on, and before
// RampStepsByTargetGamma, so the closing ramp measures the refined result. Black is read once,
// near the start, and the closing RampGray works with that reading.
constexpr StepCode kGIDefault[] = {Start,
                                   StartRepeating,
                                   DisableButtonsAtStart,
                                   RampSteps15,
                                   SetLinearLUT,
                                   ShowWhite,
                                   ReadWhite,
                                   ReadBlack,
                                   SanityCheck,
                                   StoreUncorrectedWhite,
                                   ReadRed,
                                   ReadGreen,
                                   ReadBlue,
                                   TechCheck,
                                   RampGray,
                                   DownloadCorrection,
                                   RefineCalibration,
                                   RampStepsByTargetGamma,
                                   RampGray,
                                   SetCorrected,
                                   StopRepeating,
                                   CycleCompleted,
                                   EndOfList};
// Differs from kGIDefault in one code: a second ReadBlack between RampStepsByTargetGamma and the
// closing RampGray, which makes 24 codes instead of 23. A step added to one of the two tables
// usually belongs in the other as well, since nothing ties them together.
constexpr StepCode kGIProjector[] = {Start,
                                     StartRepeating,
                                     DisableButtonsAtStart,
                                     RampSteps15,
                                     SetLinearLUT,
                                     ShowWhite,
                                     ReadWhite,
                                     ReadBlack,
                                     SanityCheck,
                                     StoreUncorrectedWhite,
                                     ReadRed,
                                     ReadGreen,
                                     ReadBlue,
                                     TechCheck,
                                     RampGray,
                                     DownloadCorrection,
                                     RefineCalibration,
                                     RampStepsByTargetGamma,
                                     ReadBlack,
                                     RampGray,
                                     SetCorrected,
                                     StopRepeating,
                                     CycleCompleted,
                                     EndOfList};

// The luminance lists; the section from SkipBegin to SkipEnd measures the maximum white
// luminance and is dropped when no full calibration is due. Black is read again once the
// brightness is set, before the ramp (on a CRT after its set-up): the table is normalised to the
// black of the display as it is calibrated, which at a low white lies far below the black at
// full brightness. (Not between the adjustment and the white loop, which reads the patch shown.)
constexpr StepCode kGLCrt[] = {Start,
                               StartRepeating,
                               DisableButtonsAtStart,
                               RampSteps15,
                               SetLinearLUT,
                               ShowWhite,
                               ReadWhite,
                               ReadBlack,
                               SanityCheck,
                               SetBlackLuminanceInit,
                               BrightnessSetup,
                               ReadBlack,
                               ReadGray,
                               ReadWhite,
                               ReadRed,
                               ReadGreen,
                               ReadBlue,
                               TechCheck,
                               SetUncorrRGBBlaGraWhi,
                               DownloadCorrectionWP,
                               ReadWhite,
                               ResetIterations,
                               IterateWP,
                               SkipBegin,
                               BrightnessSetMax,
                               StartRepeating,
                               LuminanceStableReset,
                               LuminanceStable,
                               LuminanceMeasureMax,
                               SkipEnd,
                               SetBlackWhiteLuminanceInit,
                               BlackWhiteLuminanceSet,
                               ResetIterations,
                               IterateWPWL,
                               DownloadCorrectionWPWL,
                               RampGray,
                               DownloadCorrection,
                               SaveLUT,
                               SetLinearLUT,
                               ReadWhite,
                               StoreUncorrectedWhite,
                               RestoreLUT,
                               RampStepsByTargetGamma,
                               ReadBlack,
                               RampGray,
                               SetCorrected,
                               StopRepeating,
                               CycleCompleted,
                               EndOfList};
// Serves monitor types that are neither CRT nor projector. In place of the CRT's black and white
// set-up it has BrightnessAdjustInit and BrightnessAdjust, and it reads black anew after
// DownloadCorrectionWPWL. The closing RampGray has no ReadBlack of its own and relies on that
// second reading. ResetIterations comes before IterateWP, before the brightness adjustment and
// before IterateWPWL, so that no loop starts with the count left by the one before it.
constexpr StepCode kGLGeneral[] = {Start,
                                   StartRepeating,
                                   DisableButtonsAtStart,
                                   RampSteps15,
                                   SetLinearLUT,
                                   ShowWhite,
                                   ReadWhite,
                                   ReadBlack,
                                   SanityCheck,
                                   ReadGray,
                                   ReadRed,
                                   ReadGreen,
                                   ReadBlue,
                                   TechCheck,
                                   SetUncorrRGBBlaGraWhi,
                                   DownloadCorrectionWP,
                                   ReadWhite,
                                   ResetIterations,
                                   IterateWP,
                                   SkipBegin,
                                   BrightnessSetMax,
                                   StartRepeating,
                                   LuminanceStableReset,
                                   LuminanceStable,
                                   LuminanceMeasureMax,
                                   SkipEnd,
                                   ResetIterations,
                                   BrightnessAdjustInit,
                                   BrightnessAdjust,
                                   ResetIterations,
                                   IterateWPWL,
                                   DownloadCorrectionWPWL,
                                   ReadBlack,
                                   RampGray,
                                   DownloadCorrection,
                                   SaveLUT,
                                   SetLinearLUT,
                                   ReadWhite,
                                   StoreUncorrectedWhite,
                                   RestoreLUT,
                                   RampStepsByTargetGamma,
                                   RampGray,
                                   SetCorrected,
                                   StopRepeating,
                                   CycleCompleted,
                                   EndOfList};
// Holds the same steps in the same order as kGLGeneral, without the section from SkipBegin to
// SkipEnd: 39 codes against 46, the seven missing ones being the two marks and the five steps
// between them. A projector therefore runs the same steps whether or not a full calibration is
// due, and a change to the shared steps has to be made in both tables.
constexpr StepCode kGLProjector[] = {Start,
                                     StartRepeating,
                                     DisableButtonsAtStart,
                                     RampSteps15,
                                     SetLinearLUT,
                                     ShowWhite,
                                     ReadWhite,
                                     ReadBlack,
                                     SanityCheck,
                                     ReadGray,
                                     ReadRed,
                                     ReadGreen,
                                     ReadBlue,
                                     TechCheck,
                                     SetUncorrRGBBlaGraWhi,
                                     DownloadCorrectionWP,
                                     ReadWhite,
                                     ResetIterations,
                                     IterateWP,
                                     ResetIterations,
                                     BrightnessAdjustInit,
                                     BrightnessAdjust,
                                     ResetIterations,
                                     IterateWPWL,
                                     DownloadCorrectionWPWL,
                                     ReadBlack,
                                     RampGray,
                                     DownloadCorrection,
                                     SaveLUT,
                                     SetLinearLUT,
                                     ReadWhite,
                                     StoreUncorrectedWhite,
                                     RestoreLUT,
                                     RampStepsByTargetGamma,
                                     RampGray,
                                     SetCorrected,
                                     StopRepeating,
                                     CycleCompleted,
                                     EndOfList};

// CalibrateGIL: no uncorrected values step, the refinement after the correction, and no
// luminance correction after the closing loop except on a CRT.
constexpr StepCode kGILCrt[] = {Start,
                                StartRepeating,
                                DisableButtonsAtStart,
                                RampSteps15,
                                SetLinearLUT,
                                ShowWhite,
                                ReadWhite,
                                ReadBlack,
                                SanityCheck,
                                SetBlackLuminanceInit,
                                BrightnessSetup,
                                ReadBlack,
                                ReadGray,
                                ReadWhite,
                                ReadRed,
                                ReadGreen,
                                ReadBlue,
                                TechCheck,
                                DownloadCorrectionWP,
                                ReadWhite,
                                ResetIterations,
                                IterateWP,
                                SkipBegin,
                                BrightnessSetMax,
                                StartRepeating,
                                LuminanceStableReset,
                                LuminanceStable,
                                LuminanceMeasureMax,
                                SkipEnd,
                                SetBlackWhiteLuminanceInit,
                                BlackWhiteLuminanceSet,
                                ResetIterations,
                                IterateWPWL,
                                DownloadCorrectionWPWL,
                                RampGray,
                                DownloadCorrection,
                                RefineCalibration,
                                SaveLUT,
                                SetLinearLUT,
                                ReadWhite,
                                StoreUncorrectedWhite,
                                RestoreLUT,
                                RampStepsByTargetGamma,
                                ReadBlack,
                                RampGray,
                                SetCorrected,
                                StopRepeating,
                                CycleCompleted,
                                EndOfList};
// Follows kGLGeneral with three differences: SetUncorrRGBBlaGraWhi is gone after TechCheck,
// DownloadCorrectionWPWL is gone after IterateWPWL, and RefineCalibration is added after
// DownloadCorrection. That gives 46 - 2 + 1 = 45 codes. The refinement has to come before SaveLUT,
// because RestoreLUT later brings back what was saved there; refined after the save, the table
// would be lost before the closing ramp.
constexpr StepCode kGILGeneral[] = {Start,
                                    StartRepeating,
                                    DisableButtonsAtStart,
                                    RampSteps15,
                                    SetLinearLUT,
                                    ShowWhite,
                                    ReadWhite,
                                    ReadBlack,
                                    SanityCheck,
                                    ReadGray,
                                    ReadRed,
                                    ReadGreen,
                                    ReadBlue,
                                    TechCheck,
                                    DownloadCorrectionWP,
                                    ReadWhite,
                                    ResetIterations,
                                    IterateWP,
                                    SkipBegin,
                                    BrightnessSetMax,
                                    StartRepeating,
                                    LuminanceStableReset,
                                    LuminanceStable,
                                    LuminanceMeasureMax,
                                    SkipEnd,
                                    ResetIterations,
                                    BrightnessAdjustInit,
                                    BrightnessAdjust,
                                    ResetIterations,
                                    IterateWPWL,
                                    ReadBlack,
                                    RampGray,
                                    DownloadCorrection,
                                    RefineCalibration,
                                    SaveLUT,
                                    SetLinearLUT,
                                    ReadWhite,
                                    StoreUncorrectedWhite,
                                    RestoreLUT,
                                    RampStepsByTargetGamma,
                                    RampGray,
                                    SetCorrected,
                                    StopRepeating,
                                    CycleCompleted,
                                    EndOfList};
// Equals kGILGeneral without the two skip marks and the five steps between them, so 38 codes
// instead of 45. IterateWP is followed directly by ResetIterations and the brightness adjustment,
// with no measurement of the maximum white in between.
constexpr StepCode kGILProjector[] = {Start,
                                      StartRepeating,
                                      DisableButtonsAtStart,
                                      RampSteps15,
                                      SetLinearLUT,
                                      ShowWhite,
                                      ReadWhite,
                                      ReadBlack,
                                      SanityCheck,
                                      ReadGray,
                                      ReadRed,
                                      ReadGreen,
                                      ReadBlue,
                                      TechCheck,
                                      DownloadCorrectionWP,
                                      ReadWhite,
                                      ResetIterations,
                                      IterateWP,
                                      ResetIterations,
                                      BrightnessAdjustInit,
                                      BrightnessAdjust,
                                      ResetIterations,
                                      IterateWPWL,
                                      ReadBlack,
                                      RampGray,
                                      DownloadCorrection,
                                      RefineCalibration,
                                      SaveLUT,
                                      SetLinearLUT,
                                      ReadWhite,
                                      StoreUncorrectedWhite,
                                      RestoreLUT,
                                      RampStepsByTargetGamma,
                                      RampGray,
                                      SetCorrected,
                                      StopRepeating,
                                      CycleCompleted,
                                      EndOfList};

// Groups the tables of one luminance variant by display type, so that copyLuminanceList can hold
// the choice once for both variants. The spans own nothing: they point into the constant tables
// above, which live as long as the program, and they carry each table's length with its EndOfList
// included.
struct LuminanceLists {
    // All three members have the same type and are filled by position, so a swapped pair in an
    // initialiser would compile and quietly give a display the wrong steps. Keep the order CRT,
    // general, projector here and in the two sets below.
    std::span<const StepCode> crt, general, projector;
};
// The set for CalibrateGL. Its three tables include SetUncorrRGBBlaGraWhi and
// DownloadCorrectionWPWL and have no RefineCalibration.
constexpr LuminanceLists kGLLists{kGLCrt, kGLGeneral, kGLProjector};
// The set for CalibrateGIL. RefineCalibration is in all three of its tables, while
// DownloadCorrectionWPWL is in the CRT one only.
constexpr LuminanceLists kGILLists{kGILCrt, kGILGeneral, kGILProjector};

// Luminance mode 0 is the visual mode, and any other value counts as measured. CalibrateGI fills
// its list only when this is true, and copyLuminanceList only when it is false, so for a given
// mode just one of the two sides produces steps.
bool visualMode(const CoreSample& task) { return task.context().Gamma().mLuminanceMode() == 0; }

// Fills the list of a luminance variant from the table that fits the monitor type, or leaves it
// untouched in visual mode. The task is taken as CoreLuminance because FullCal is asked of it, and
// the table set comes from the caller, so this function needs no knowledge of which variant it
// serves.
void copyLuminanceList(CoreLuminance& task, const LuminanceLists& lists)
{
    // Asked once: the list does not change while it is copied.
    const bool full = task.FullCal();
    // The luminance tables adjust or set up brightness, which has no place in visual mode.
    // Returning before the append leaves the list as it was, and the engine then refuses an empty
    // list before the run. FullCal has already been asked at this point, so it is called in visual
    // mode too.
    if (visualMode(task))
        return;
    // Read from the same gamma object as the luminance mode, so the mode test and the table choice
    // describe the same display settings.
    const int64_t type = task.context().Gamma().GetMonitorType();
    // Only the CRT and projector codes are tested by name, and every other value falls through to
    // the general table. A monitor type added later would therefore get kGLGeneral or kGILGeneral
    // without any change here, and needs its own branch if those steps do not suit it.
    const std::span<const StepCode> list = type == kGA_MonitorCRT ? lists.crt
        : type == kGA_MonitorProjector                            ? lists.projector
                                                                  : lists.general;
    // Position 0 makes this the start of the list, and the returned position is not needed because
    // a single table is the whole list. The last argument decides about the skip section: for
    // kGLGeneral with full false, the five steps from BrightnessSetMax to LuminanceMeasureMax are
    // left out and the run goes from IterateWP on to ResetIterations, just as in kGLProjector. The
    // projector tables have no such section, so the flag drops nothing from them.
    task.AppendListPart(0, list, full);
}

}  // namespace

// Chooses by the selector alone: 99 gives kGWhitePoint, and any other value, zero and negative
// ones included, gives kGDefault. Neither the luminance mode nor the monitor type is consulted, so
// unlike the other variants here this one appends a list on every call.
void CalibrateG::InitTaskList(int64_t listId)
{
    // The visual list in either mode: a sensor other than the ZentyrC gets this variant in
    // measured mode too, and an empty list would leave it nothing to run.
    const std::span<const StepCode> list =
        listId == kWhitePointSelector ? std::span<const StepCode>(kGWhitePoint) : std::span<const StepCode>(kGDefault);
    // Passing true asks for the complete table. Neither of the two has a skip section, so nothing
    // depends on whether a full calibration is due; if a section were added to one of them, it
    // would be included on every run.
    AppendListPart(0, list, true);
}

// Leaves the stepping itself to CoreSample and only fixes the starting value of the completion
// flag. The base's return value goes back to the caller unchanged.
int64_t CalibrateG::Dispatch(int64_t& completed)
{
    // The flag is passed by reference, so the caller's variable is changed at once. Clearing it
    // first means that a value left from an earlier call neither reaches the base nor survives as
    // a false completion when the base returns without writing it.
    completed = 0;
    // The qualified name calls the base version directly. An unqualified Dispatch would be a
    // virtual call back into this override and would recurse without end.
    return CoreSample::Dispatch(completed);
}

// Fills the list in visual mode only, the reverse of the two luminance variants. The selector is
// left unnamed because it has no influence: 99 gives the same list as any other value.
void CalibrateGI::InitTaskList(int64_t)
{
    // There is no table here for a measured luminance, so the list stays as it was. Without this
    // test a measured mode would run a list that never adjusts the brightness.
    if (!visualMode(*this))
        return;
    // A CRT is not singled out here as it is in copyLuminanceList, because without luminance steps
    // it needs no black and white set-up and shares the default table.
    const bool projector = context().Gamma().GetMonitorType() == kGA_MonitorProjector;
    // The casts to a span are needed because the tables have different lengths, 24 and 23 codes. A
    // conditional between two such arrays would decay to a bare pointer and lose the length that
    // AppendListPart takes from the span.
    AppendListPart(0, projector ? std::span<const StepCode>(kGIProjector) : std::span<const StepCode>(kGIDefault),
                   true);
}

// The selector is ignored. Whether the maximum-white section is included follows from FullCal
// inside the helper, not from the caller of this method.
void CalibrateGL::InitTaskList(int64_t) { copyLuminanceList(*this, kGLLists); }

// Takes the same path as CalibrateGL, with the same mode test and the same choice by monitor type,
// so a change to copyLuminanceList affects both variants. What sets this one apart lies entirely
// in its tables.
void CalibrateGIL::InitTaskList(int64_t) { copyLuminanceList(*this, kGILLists); }

}  // namespace zentyr::engine
