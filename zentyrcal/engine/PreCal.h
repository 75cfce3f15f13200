#pragma once
// The pre-calibration task: reads the display's white, black and primaries once, then compares
// the display's white with the target on every Update while the user turns the display's own
// controls. The comparison is CIE76 ΔE between the two whites scaled to X + Y + Z = 1 against
// D50, so only chromaticity counts; the window marks below 0.25 as within tolerance.
#include "zentyrcal/engine/CoreSample.h"

namespace zentyr::engine {

// What the pre-calibration task calls on its window beyond every measurement window's
// members (PreCalDialog implements it).
class IPreCalWindow {
public:
    using XYZ = colour::XYZColor;
    virtual ~IPreCalWindow() = default;
    virtual void ShowUpdateButton() = 0;
    virtual void DisplayTarget(int64_t code, const XYZ& white, double luminance) = 0;
    virtual void DisplayCurrentReading(const XYZ& white) = 0;
    virtual void DisplayDelta(double delta) = 0;
    virtual void SetPhosphors(const XYZ& red, const XYZ& green, const XYZ& blue) = 0;
    virtual void SetTargetWhite(const XYZ& white) = 0;
    virtual void SetCurrentWhite(const XYZ& white) = 0;
    virtual void SetWithinTolerance(double delta) = 0;
    // Repaints the chart canvas (Canvas1) without erasing its background.
    virtual void RefreshChart() = 0;
    virtual void PositionControlsOnThisDevice() = 0;
};

class PreCal : public CoreSample {
public:
    // The task's list for selector 0, the same on every display type.
    static constexpr StepCode kList[] = {
        eCS::Start,         eCS::StartRepeating,   eCS::SetLinearLUT,   eCS::DisableButtons,
        eCS::ShowWhite,     eCS::ReadWhite,        eCS::ReadBlack,      eCS::SanityCheck,
        eCS::ReadRed,       eCS::ReadGreen,        eCS::ReadBlue,       eCS::EnableButtons,
        eCS::StopRepeating, eCS::PreCalShowValues, eCS::CycleCompleted, eCS::EndOfList};

    explicit PreCal(EngineContext context) : CoreSample(std::move(context)) {}

    void InitTaskList(int64_t listId) override;
    int64_t Dispatch(int64_t& completed) override;

    // Compares the current white with the target and hands both, the primaries and the
    // difference to the window.
    void DisplayValues();
    // Reads the white once more; on success it becomes the current white and is compared.
    void MeasureWhite();
    void SetTargetWhite(int64_t code, const XYZ& white, double luminance);

    // The comparison DisplayValues shows: CIE76 ΔE of the unit-sum whites against D50.
    static double whiteDifference(const XYZ& target, const XYZ& current);

    XYZ mTargetWhite;

private:
    // The window as a pre-calibration window; nullptr without one, IllegalCastError for another.
    IPreCalWindow* preCalWindow() const;
};

}  // namespace zentyr::engine
