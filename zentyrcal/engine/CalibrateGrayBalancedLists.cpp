// The lists of the gray-balanced variants: a head by display type joined to a tail chosen
// by whether the red, green and blue ramps are due (full) or the stored ones serve (fast).
#include "common/store/records/RecordGamma.h"
#include "zentyrcal/engine/CalibrateTasks.h"

namespace zentyr::engine {
namespace {

using namespace eCS;
using namespace store::gamma_codes;

// CalibrateGB measures in its tail; its head is the same on every display type.
constexpr StepCode kGBHead[] = {Start, StartRepeating, DisableButtonsAtStart, RampSteps15, SetLinearLUT, EndOfList};
// SaveWhite and RestoreWhite keep the white from before the white-point pass for the
// gray-balance step.
constexpr StepCode kGBTailFull[] = {ShowWhite,
                                    ReadWhite,
                                    ReadBlack,
                                    SanityCheck,
                                    StoreUncorrectedWhite,
                                    RampRed,
                                    RampGreen,
                                    RampBlue,
                                    TechCheck,
                                    RampGray,
                                    SaveWhite,
                                    DownloadCorrectionWP,
                                    ReadWhite,
                                    ResetIterations,
                                    IterateWP,
                                    RestoreWhite,
                                    DownloadCorrectionGB,
                                    RampStepsByTargetGamma,
                                    ReadBlack,
                                    RampGray,
                                    SetCorrected,
                                    StopRepeating,
                                    CycleCompleted,
                                    EndOfList};
// Matches kGBTailFull code for code except in four places: single readings of red, green and blue
// replace the three ramps, and DownloadCorrectionGBFast replaces DownloadCorrectionGB. The single
// readings stay because TechCheck comes right after them and the head, kGBHead, measures nothing.
// SaveWhite must remain before the white-point pass and RestoreWhite after it, since the ReadWhite
// in between takes a new white.
constexpr StepCode kGBTailFast[] = {ShowWhite,
                                    ReadWhite,
                                    ReadBlack,
                                    SanityCheck,
                                    StoreUncorrectedWhite,
                                    ReadRed,
                                    ReadGreen,
                                    ReadBlue,
                                    TechCheck,
                                    RampGray,
                                    SaveWhite,
                                    DownloadCorrectionWP,
                                    ReadWhite,
                                    ResetIterations,
                                    IterateWP,
                                    RestoreWhite,
                                    DownloadCorrectionGBFast,
                                    RampStepsByTargetGamma,
                                    ReadBlack,
                                    RampGray,
                                    SetCorrected,
                                    StopRepeating,
                                    CycleCompleted,
                                    EndOfList};

// CalibrateGBL does its luminance work in the head: the black and white set-up on a CRT,
// the white-point loops and the brightness adjustment elsewhere.
constexpr StepCode kGBLHeadCrt[] = {Start,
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
                                    ReadGray,
                                    ReadWhite,
                                    ReadRed,
                                    ReadGreen,
                                    ReadBlue,
                                    TechCheck,
                                    DownloadCorrectionWP,
                                    ReadWhite,
                                    SetBlackWhiteLuminanceInit,
                                    BlackWhiteLuminanceSet,
                                    EndOfList};
// Used for each type other than CRT, so a projector gets it as well. It has no skip section and
// never measures the maximum white. The primaries are read and checked here, which is why the
// tails that follow contain no TechCheck. The closing EndOfList marks where the tail goes in and
// is not meant to end the run.
constexpr StepCode kGBLHeadGeneral[] = {Start,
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
                                        DownloadCorrectionWPWL,
                                        EndOfList};
// Starts with SetLinearLUT because both heads have already loaded a white-point correction;
// without it the colour ramps would be measured through that correction instead of on the plain
// display. The uncorrected white is taken last, after SetCorrected, with SaveLUT and RestoreLUT
// around it so that the finished table is back in place before the cycle ends.
constexpr StepCode kGBLTailFull[] = {SetLinearLUT,
                                     RampRed,
                                     RampGreen,
                                     RampBlue,
                                     RampGray,
                                     DownloadCorrectionGB,
                                     RampStepsByTargetGamma,
                                     ReadBlack,
                                     RampGray,
                                     SetCorrected,
                                     SaveLUT,
                                     SetLinearLUT,
                                     ReadWhite,
                                     StoreUncorrectedWhite,
                                     RestoreLUT,
                                     StopRepeating,
                                     CycleCompleted,
                                     EndOfList};
// Leaves out the three colour ramps and uses DownloadCorrectionGBFast, so it has 15 codes against
// 18. Unlike kGBTailFast it needs no single readings of the primaries, because both CalibrateGBL
// heads take them before their TechCheck. The gray ramp is still measured anew before the
// correction.
constexpr StepCode kGBLTailFast[] = {SetLinearLUT,
                                     RampGray,
                                     DownloadCorrectionGBFast,
                                     RampStepsByTargetGamma,
                                     ReadBlack,
                                     RampGray,
                                     SetCorrected,
                                     SaveLUT,
                                     SetLinearLUT,
                                     ReadWhite,
                                     StoreUncorrectedWhite,
                                     RestoreLUT,
                                     StopRepeating,
                                     CycleCompleted,
                                     EndOfList};

// The tail's first code takes the place of the head's end mark.
void joinHeadAndTail(CoreGrayBalanced& task, std::span<const StepCode> head, std::span<const StepCode> tail)
{
    // The inner call runs first, and its result is the position at which the tail begins. With
    // kGBHead, five steps fill positions 0 to 4 and the end mark is at 5, so ShowWhite from the
    // tail goes to 5 and the joined list has 5 + 24 = 29 codes. If the head's mark were kept, the
    // list would end before the tail. Both parts are copied whole, as none of these tables has a
    // skip section.
    task.AppendListPart(task.AppendListPart(0, head, true), tail, true);
}

}  // namespace

// Fills the list in visual mode only, the reverse of CalibrateGBL. The monitor type plays no part,
// and the selector is ignored.
void CalibrateGB::InitTaskList(int64_t)
{
    // Asked before the mode test, so FullCalGB is called even when the list then stays empty.
    // Moving it below the return would change how often it runs. The answer is held in a local and
    // picks the tail.
    const bool full = FullCalGB();
    if (context().Gamma().mLuminanceMode() != 0)
        return;
    // Only the tail depends on the answer: true takes the tail that ramps red, green and blue,
    // false the one that reads each of them once.
    joinHeadAndTail(*this, kGBHead,
                    full ? std::span<const StepCode>(kGBTailFull) : std::span<const StepCode>(kGBTailFast));
}

// Makes two independent choices, the head by monitor type and the tail by FullCalGB, which gives
// four possible lists. Each head must therefore work with each tail: both end with a correction
// loaded, and both tails begin by setting a linear table.
void CalibrateGBL::InitTaskList(int64_t)
{
    // As in CalibrateGB, this is asked even if the mode test below ends the call. It has no effect
    // on the head, whose luminance work is done in fast runs too.
    const bool full = FullCalGB();
    const plugins::IGamma& gamma = context().Gamma();
    // In visual mode nothing is appended, because both heads set or adjust the brightness. The
    // test is the opposite of the one in CalibrateGB, so for any mode exactly one of the two
    // variants has a list.
    if (gamma.mLuminanceMode() == 0)
        return;
    // Only two heads exist, so a projector is treated like any other display that is not a CRT.
    const bool crt = gamma.GetMonitorType() == kGA_MonitorCRT;
    // The casts keep the lengths, which differ within both pairs: 22 and 25 codes for the heads,
    // 18 and 15 for the tails. For a general display with full ramps, the head's 24 steps fill
    // positions 0 to 23 and the tail starts at 24, giving 24 + 18 = 42 codes; the shortest list, a
    // CRT with the fast tail, has 21 + 15 = 36.
    joinHeadAndTail(*this, crt ? std::span<const StepCode>(kGBLHeadCrt) : std::span<const StepCode>(kGBLHeadGeneral),
                    full ? std::span<const StepCode>(kGBLTailFull) : std::span<const StepCode>(kGBLTailFast));
}

}  // namespace zentyr::engine
