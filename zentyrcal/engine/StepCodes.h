/*
 * Gives the step codes names and sorts out the measuring ones. Task lists and dispatchers work
 * with the plain integers, the row type adds a printable name and meaning for each, and the small
 * predicates tell single patches from ramps by comparing against the ends of a number range. The
 * numbering is therefore part of the logic and not only a label.
 */
#pragma once
// The step codes of a measurement run (Enums.eCS): one table of code, member and meaning. The
// named constants below are the table's codes; a task list is an array of them.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zentyr::engine {

using StepCode = int64_t;

namespace eCS {
// ReadWhite to RampBlue must stay one unbroken run from 19 to 28, with the six single reads before
// the four ramps, because the predicates below test only the ends. A new code takes an unused
// number outside that run.
inline constexpr StepCode Start = 0, SetLinearLUT = 7, ShowWhite = 10, Hold = 16, StartRepeating = 17,
                          StopRepeating = 18, ReadWhite = 19, ReadGray = 20, ReadBlack = 21, ReadRed = 22,
                          ReadGreen = 23, ReadBlue = 24, RampGray = 25, RampRed = 26, RampGreen = 27, RampBlue = 28,
                          CycleCompleted = 29, ProfileBegin = 30, ClearToBlack = 31, SaveValues = 32, EndOfList = 33,
                          PreCalRepeat = 36, PreCalReadWhite = 41, PreCalShowValues = 42, EnableButtons = 43,
                          DisableButtons = 44, PromptContrastMaxBrightnessMin = 46,
                          PromptFactoryBrightnessContrast = 47, PromptBlackLuminance = 48, ClearIcon = 49,
                          SetBlackLuminanceInit = 50, BrightnessSetup = 51, SetBlackWhiteLuminanceInit = 52,
                          BlackWhiteLuminanceSet = 53, DisableButtonsAtStart = 54, RampSteps7 = 55, RampSteps15 = 56,
                          DownloadCorrection = 57, DownloadCorrectionWP = 58, NoOp61 = 61, NoOp62 = 62, NoOp63 = 63,
                          ValidateStart = 66, SetCorrected = 67, SaveUncorrectedWhite = 69,
                          PromptWhiteLuminanceMax = 70, PromptWhiteLuminanceDefault = 71, ReadAmbient = 72,
                          DownloadCorrectionWPWL = 74, IterateWP = 77, IterateWPWL = 78, LuminanceMeasureMin = 81,
                          LuminanceMeasureMax = 82, BrightnessAdjust = 83, ResetIterations = 84, RefineWhitePoint = 85,
                          RefineWhitePointLuminance = 86, LuminanceStableReset = 89, LuminanceStable = 90,
                          MessageMinimumBrightness = 91, BrightnessSetMax = 92, BrightnessSaveCurrent = 93,
                          BrightnessRestore = 94, SetUncorrRGBBlaGraWhi = 95, MessageMediumBrightness = 96,
                          LuminanceMeasureMid = 97, SanityCheck = 98, RefineCalibration = 99, DebugPause = 100,
                          BrightnessAdjustInit = 101, DownloadCorrectionGB = 102, DownloadCorrectionGBFast = 103,
                          StoreUncorrectedWhite = 104, SkipBegin = 105, SkipEnd = 106, SaveLUT = 107, RestoreLUT = 108,
                          SaveWhite = 109, RestoreWhite = 110, RampStepsByTargetGamma = 111, TechCheck = 112,
                          TargetLuminanceHigh = 113, TargetLuminanceMedium = 114, TargetLuminanceLow = 115,
                          SaveProfileHigh = 116, SaveProfileMedium = 117, SaveProfileLow = 118;
}  // namespace eCS

struct StepCodeRow {
    StepCode code;
    // Views rather than owned strings: whoever fills a row must point them at text that outlives
    // it, as literals do.
    std::string_view member;
    std::string_view meaning;
};

// Every code a dispatcher or a task list uses, in code order.
std::span<const StepCodeRow> stepCodes();
// Empty when no row has the code.
std::optional<StepCodeRow> stepCode(StepCode code);

// True for 19 to 24. ReadAmbient (72) and PreCalReadWhite (41) fall outside despite their names.
inline constexpr bool isSingleRead(StepCode code) { return code >= eCS::ReadWhite && code <= eCS::ReadBlue; }
// True for 25 to 28, the gray ramp first.
inline constexpr bool isRamp(StepCode code) { return code >= eCS::RampGray && code <= eCS::RampBlue; }
// Together 19 to 28; ShowWhite (10) displays a patch but is not a reading.
inline constexpr bool isReading(StepCode code) { return isSingleRead(code) || isRamp(code); }

}  // namespace zentyr::engine
