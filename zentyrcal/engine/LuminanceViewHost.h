#pragma once
// What the luminance tasks call on the calibration window that hosts them: its luminance bar,
// check button and Update button. The task reaches it by a checked cast of its measurement
// window; the calibration window implements it, tests use a recording double.
#include <cstdint>

namespace zentyr::engine {

class ILuminanceViewHost {
public:
    virtual ~ILuminanceViewHost() = default;
    virtual void HideCheckButton() = 0;
    virtual void ShowCheckButton() = 0;
    // Captions "Check Black" and "Check White".
    virtual void SetCheckButtonBlack() = 0;
    virtual void SetCheckButtonWhite() = 0;
    virtual void HideLuminanceBar() = 0;
    virtual void ShowLuminanceBar() = 0;
    virtual void ShowUpdateLuminance() = 0;
    virtual void HideUpdateLuminance() = 0;
    // The same as the user pressing Update: one reading through the task's MeasureLuminance.
    virtual void UpdateLuminance() = 0;
    // 0 none, 1 black-level prompt, 2 brightness prompt, 3 contrast prompt.
    virtual void SetIcon(int64_t icon) = 0;
    // Selector 1: the bar's target; 0: the current reading.
    virtual void SetLevelDisplay(double value, int64_t selector) = 0;
};

}  // namespace zentyr::engine
