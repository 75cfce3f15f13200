/*
 * Holds the descriptive side of the step codes: a constant table that pairs each code with its
 * member name and a short meaning, and two ways to read it. stepCodes hands out the whole table as
 * a view, while stepCode searches it for one code and returns a copy of the row. Both read the
 * same array, which is built at compile time and never changes, so calls need no set-up, order or
 * locking. The table describes steps and does not run them; CalibrateGBL_ARLS::Dispatch, for one,
 * switches on the constants directly.
 */
#include "zentyrcal/engine/StepCodes.h"

#include <algorithm>

namespace zentyr::engine {
namespace {

// Rows stand in ascending code order, which the header promises to callers of stepCodes, so a new
// row belongs at its number and not at the end. The numbers have gaps (0 is followed by 7, then
// 10), so a row's position is not its code. The member text is typed by hand beside the constant
// and the compiler does not compare them: renaming a constant means changing both. RampSteps7 and
// RampSteps15 count the steps between patches, so they give 8 and 16 patches. The NoOp rows keep
// their numbers known although they only advance.
constexpr StepCodeRow kRows[] = {
    {eCS::Start, "Start",
     "first code of every run: sensor calibration reset, sensor serial and version into the display record; the next code runs at once"},
    {eCS::SetLinearLUT, "SetLinearLUT", "load a linear (identity) video-card LUT"},
    {eCS::ShowWhite, "ShowWhite", "white patch before the first readings"},
    {eCS::Hold, "Hold", "stay on this code"},
    {eCS::StartRepeating, "StartRepeating", "window buttons off, window timer on"},
    {eCS::StopRepeating, "StopRepeating", "window timer off; the next code runs at once"},
    {eCS::ReadWhite, "ReadWhite", "read the white patch"},
    {eCS::ReadGray, "ReadGray", "read the mid-gray patch"},
    {eCS::ReadBlack, "ReadBlack", "read the black patch"},
    {eCS::ReadRed, "ReadRed", "read the red primary"},
    {eCS::ReadGreen, "ReadGreen", "read the green primary"},
    {eCS::ReadBlue, "ReadBlue", "read the blue primary"},
    {eCS::RampGray, "RampGray", "gray ramp"},
    {eCS::RampRed, "RampRed", "red ramp"},
    {eCS::RampGreen, "RampGreen", "green ramp"},
    {eCS::RampBlue, "RampBlue", "blue ramp"},
    {eCS::CycleCompleted, "CycleCompleted", "the run is complete"},
    {eCS::ProfileBegin, "ProfileBegin", "profiling: window buttons off"},
    {eCS::ClearToBlack, "ClearToBlack", "profiling: black patch, empty message"},
    {eCS::SaveValues, "SaveValues", "profiling and validation: store the readings"},
    {eCS::EndOfList, "EndOfList", "end mark of every task list and list part"},
    {eCS::PreCalRepeat, "PreCalRepeat",
     "first code of the pre-calibration update lists; stays while the window measures"},
    {eCS::PreCalReadWhite, "PreCalReadWhite", "pre-calibration: white patch and its prompt"},
    {eCS::PreCalShowValues, "PreCalShowValues", "pre-calibration: current values and the update button"},
    {eCS::EnableButtons, "EnableButtons", "window buttons on"},
    {eCS::DisableButtons, "DisableButtons", "window buttons off"},
    {eCS::PromptContrastMaxBrightnessMin, "PromptContrastMaxBrightnessMin",
     "prompt: contrast to maximum, brightness to minimum"},
    {eCS::PromptFactoryBrightnessContrast, "PromptFactoryBrightnessContrast",
     "prompt: factory brightness and contrast"},
    {eCS::PromptBlackLuminance, "PromptBlackLuminance", "prompt: black luminance target, with a picture"},
    {eCS::ClearIcon, "ClearIcon", "removes the prompt picture"},
    {eCS::SetBlackLuminanceInit, "SetBlackLuminanceInit", "black luminance set-up"},
    {eCS::BrightnessSetup, "BrightnessSetup", "closes the black-level view and restarts the timer"},
    {eCS::SetBlackWhiteLuminanceInit, "SetBlackWhiteLuminanceInit", "black and white luminance set-up"},
    {eCS::BlackWhiteLuminanceSet, "BlackWhiteLuminanceSet", "black and white luminance applied"},
    {eCS::DisableButtonsAtStart, "DisableButtonsAtStart", "window buttons off"},
    {eCS::RampSteps7, "RampSteps7", "ramps of 8 patches from here on"},
    {eCS::RampSteps15, "RampSteps15", "ramps of 16 patches from here on"},
    {eCS::DownloadCorrection, "DownloadCorrection", "correction from the ramps into the display"},
    {eCS::DownloadCorrectionWP, "DownloadCorrectionWP", "white-point-only correction"},
    {eCS::NoOp61, "NoOp61", "advance only"},
    {eCS::NoOp62, "NoOp62", "advance only"},
    {eCS::NoOp63, "NoOp63", "advance only"},
    {eCS::ValidateStart, "ValidateStart", "validation: window buttons off"},
    {eCS::SetCorrected, "SetCorrected", "corrected readings into the display object"},
    {eCS::SaveUncorrectedWhite, "SaveUncorrectedWhite", "validation: uncorrected white kept"},
    {eCS::PromptWhiteLuminanceMax, "PromptWhiteLuminanceMax", "prompt: display to maximum white luminance"},
    {eCS::PromptWhiteLuminanceDefault, "PromptWhiteLuminanceDefault",
     "prompt: brightness or contrast back to the factory level"},
    {eCS::ReadAmbient, "ReadAmbient", "room-light reading"},
    {eCS::DownloadCorrectionWPWL, "DownloadCorrectionWPWL", "white point and luminance correction"},
    {eCS::IterateWP, "IterateWP", "white-point iteration until it reports done"},
    {eCS::IterateWPWL, "IterateWPWL", "white point and luminance iteration until done"},
    {eCS::LuminanceMeasureMin, "LuminanceMeasureMin", "minimum white luminance measured and recorded"},
    {eCS::LuminanceMeasureMax, "LuminanceMeasureMax", "maximum white luminance measured and recorded"},
    {eCS::BrightnessAdjust, "BrightnessAdjust", "brightness adjustment"},
    {eCS::ResetIterations, "ResetIterations", "iteration counter to 0"},
    {eCS::RefineWhitePoint, "RefineWhitePoint", "refining message and white-point iteration"},
    {eCS::RefineWhitePointLuminance, "RefineWhitePointLuminance",
     "white point and luminance iteration through the display object's correction"},
    {eCS::LuminanceStableReset, "LuminanceStableReset", "luminance-stability state cleared"},
    {eCS::LuminanceStable, "LuminanceStable", "wait until the luminance is stable"},
    {eCS::MessageMinimumBrightness, "MessageMinimumBrightness", "minimum-luminance message"},
    {eCS::BrightnessSetMax, "BrightnessSetMax", "brightness to maximum with message"},
    {eCS::BrightnessSaveCurrent, "BrightnessSaveCurrent", "current brightness kept"},
    {eCS::BrightnessRestore, "BrightnessRestore", "kept brightness restored"},
    {eCS::SetUncorrRGBBlaGraWhi, "SetUncorrRGBBlaGraWhi",
     "uncorrected primaries, black, gray and white into the display object"},
    {eCS::MessageMediumBrightness, "MessageMediumBrightness", "medium-luminance message"},
    {eCS::LuminanceMeasureMid, "LuminanceMeasureMid", "medium white luminance measured and recorded"},
    {eCS::SanityCheck, "SanityCheck", "white and black plausibility; ends the run on failure"},
    {eCS::RefineCalibration, "RefineCalibration", "LUT refinement until done"},
    {eCS::DebugPause, "DebugPause", "pause message"},
    {eCS::BrightnessAdjustInit, "BrightnessAdjustInit", "brightness adjustment set-up"},
    {eCS::DownloadCorrectionGB, "DownloadCorrectionGB", "gray-balanced correction from the four ramps"},
    {eCS::DownloadCorrectionGBFast, "DownloadCorrectionGBFast", "gray-balanced correction from the gray ramp"},
    {eCS::StoreUncorrectedWhite, "StoreUncorrectedWhite",
     "white reading into the display object as its uncorrected white"},
    {eCS::SkipBegin, "SkipBegin", "start of a skippable section"},
    {eCS::SkipEnd, "SkipEnd", "end of a skippable section"},
    {eCS::SaveLUT, "SaveLUT", "the display's video-card LUT read into the task"},
    {eCS::RestoreLUT, "RestoreLUT", "the saved LUT written back"},
    {eCS::SaveWhite, "SaveWhite", "the white reading kept"},
    {eCS::RestoreWhite, "RestoreWhite", "the kept white reading restored"},
    {eCS::RampStepsByTargetGamma, "RampStepsByTargetGamma", "ramps of 16 patches without a target gamma, else of 8"},
    {eCS::TechCheck, "TechCheck", "display technology check from the primaries; ends the run on failure"},
    {eCS::TargetLuminanceHigh, "TargetLuminanceHigh", "target white luminance for high room light"},
    {eCS::TargetLuminanceMedium, "TargetLuminanceMedium", "target white luminance for medium room light"},
    {eCS::TargetLuminanceLow, "TargetLuminanceLow", "target white luminance for low room light"},
    {eCS::SaveProfileHigh, "SaveProfileHigh", "profile saved with the suffix _high"},
    {eCS::SaveProfileMedium, "SaveProfileMedium", "profile saved with the suffix _med"},
    {eCS::SaveProfileLow, "SaveProfileLow", "profile saved with the suffix _low"},
};

}  // namespace

// The view points straight at the constant array, which lives as long as the program, so a caller
// may keep the span and the texts in it without copying. It covers every row, EndOfList and the
// NoOp codes included, so a caller that wants only measuring steps has to filter, for instance
// with isReading.
std::span<const StepCodeRow> stepCodes() { return kRows; }

// Looks a code up by value, so any number may be passed, including negative ones and those in the
// gaps. Code 25 gives the RampGray row; code 8 lies between SetLinearLUT (7) and ShowWhite (10),
// matches nothing and gives an empty optional. Callers must test the result before using it.
std::optional<StepCodeRow> stepCode(StepCode code)
{
    // A linear search from the front, because the gaps rule out using the code as an index. It
    // does not rely on the row order, but if two rows shared a code only the first would ever be
    // found here, so codes must stay unique.
    const auto found =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const StepCodeRow& row) { return row.code == code; });
    // The end iterator refers to no row and must not be dereferenced, so this test has to come
    // before the return below.
    if (found == std::end(kRows))
        return std::nullopt;
    // Copies the row, which is cheap: a number and two string views. The views still point at
    // string literals, so the copy's texts stay valid for the whole run.
    return *found;
}

}  // namespace zentyr::engine
