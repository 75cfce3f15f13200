/*
 * Runs the pre-calibration steps that need their own handling and compares the measured white with
 * the target. InitTaskList fills the step list, Dispatch carries out the current step, and
 * PreCalShowValues ends in DisplayValues, which hands everything to the window. After that,
 * MeasureWhite replaces mWhitePoint with a new reading and compares again. SetTargetWhite has to
 * come before the first comparison, which reads mTargetWhite.
 */
#include "zentyrcal/engine/PreCal.h"

#include "common/colour/ColorSpaces.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/engine/WaitCursor.h"

namespace zentyr::engine {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

void PreCal::InitTaskList(int64_t listId)
{
    // Entry 128 is never written; a selector other than 0 writes nothing.
    for (size_t i = 0; i < kTaskListSize - 1 && i < std::size(kList); ++i) {
        if (listId == 0)
            mTaskList[i] = kList[i];
        if (mTaskList[i] == eCS::EndOfList)
            break;
    }
}

IPreCalWindow* PreCal::preCalWindow() const
{
    // A task may run without a window, so callers must test for nullptr; a window of the wrong
    // kind throws instead.
    if (!mDial)
        return nullptr;
    auto* window = dynamic_cast<IPreCalWindow*>(mDial);
    if (!window)
        throw IllegalCastError("the pre-calibration task's window is no pre-calibration window");
    return window;
}

int64_t PreCal::Dispatch(int64_t& completed)
{
    completed = 0;
    switch (mTask) {
    case eCS::DisableButtons:
        if (mDial)
            mDial->DisableButtons();
        break;
    case eCS::EnableButtons:
        if (mDial)
            mDial->EnableButtons();
        break;
    case eCS::PreCalReadWhite:
        mPatchColor = kWhite;
        if (mDial) {
            mDial->HideProgressBar();
            mDial->SetColor(mPatchColor);
        }
        if (context().dialogs) {
            ui::MessageRequest message;
            message.message = texts::Vosk3_10_Strings::IDS_DisplayWhi();
            message.display = context().currentDisplay();
            context().dialogs->message(message);
        }
        break;
    case eCS::PreCalShowValues: {
        mPatchColor = kWhite;
        IPreCalWindow* window = preCalWindow();
        if (window) {
            mDial->HideProgressBar();
            window->ShowUpdateButton();
        }
        DisplayValues();
        if (mDial)
            mDial->SetColor(mPatchColor);
        break;
    }
    // Returns at once, so the advance() below runs only for the steps handled in this switch.
    default: return CoreSample::Dispatch(completed);
    }
    advance();
    return 0;
}

double PreCal::whiteDifference(const XYZ& target, const XYZ& current)
{
    // Works on copies scaled to unit sum: whites of 95, 100, 109 and 190, 200, 218 both become
    // 0.3125, 0.329, 0.359, so their difference is 0 although one is twice as bright.
    XYZ scaledTarget = target, scaledCurrent = current, reference;
    colour::XYZNormalize(scaledTarget);
    colour::XYZNormalize(scaledCurrent);
    colour::cmsD50_XYZ(reference);
    const colour::xyYColor t = colour::XYZ2xyY(scaledTarget), c = colour::XYZ2xyY(scaledCurrent);
    return colour::CalculateDeltaE(t.x, t.y, t.Y, c.x, c.y, c.Y, reference.X, reference.Y, reference.Z);
}

void PreCal::DisplayValues()
{
    IPreCalWindow* window = preCalWindow();
    const double delta = whiteDifference(mTargetWhite, mWhitePoint);
    if (!window)
        return;
    window->DisplayDelta(delta);
    window->DisplayCurrentReading(mWhitePoint);
    // The chart's inputs, from here to SetWithinTolerance, are handed over before RefreshChart
    // asks for a repaint.
    window->SetPhosphors(mRedPhosphor, mGrnPhosphor, mBluPhosphor);
    window->SetTargetWhite(mTargetWhite);
    window->SetCurrentWhite(mWhitePoint);
    window->SetWithinTolerance(delta);
    window->RefreshChart();
    window->PositionControlsOnThisDevice();
}

void PreCal::MeasureWhite()
{
    int64_t result = 0;
    {
        WaitCursor waiting;
        const bool projector = context().Gamma().GetMonitorType() == store::gamma_codes::kGA_MonitorProjector;
        // The reading goes into mReading; mWhitePoint takes it over only after success.
        result = ReadPatch(1, 0, mReading, mCount, projector);
    }
    if (result != 0)
        return;  // ReadPatch has told of it; the previous comparison stays
    mWhitePoint = mReading;
    DisplayValues();
}

void PreCal::SetTargetWhite(int64_t code, const XYZ& white, double luminance)
{
    // Stored before the window is looked up, so the comparison has its target even without one.
    mTargetWhite = white;
    if (IPreCalWindow* window = preCalWindow())
        window->DisplayTarget(code, mTargetWhite, luminance);
}

}  // namespace zentyr::engine
