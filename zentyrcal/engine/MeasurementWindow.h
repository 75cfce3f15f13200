#pragma once
// What a measurement task calls on the window that hosts it (CoreSampleDialog implements it).
#include "common/ui/PatchOnScreen.h"

#include <QString>

#include <chrono>
#include <cstdint>

namespace zentyr::engine {

// The run's code when the patch never reached the screen within ui::kPatchShownLimit.
inline constexpr int64_t kPatchNotShown = 788;
// The run's code when the monitors changed under it: one added, removed, moved or resized.
inline constexpr int64_t kMonitorsChanged = 789;
// The run's code when the display, in the program's scaled pixels, cannot hold a measuring window.
inline constexpr int64_t kScreenTooSmall = 790;

class IMeasurementWindow {
public:
    virtual ~IMeasurementWindow() = default;
    virtual void StartRepeating() = 0;
    virtual void StopRepeating() = 0;
    virtual void EnableButtons() = 0;
    virtual void DisableButtons() = 0;
    virtual void ShowProgressBar() = 0;
    virtual void HideProgressBar() = 0;
    virtual void ProgressBarUpdate(int64_t percent) = 0;
    virtual void CompletedCycle() = 0;
    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;
    // 0x00RRGGBB.
    virtual void SetColor(uint32_t color) = 0;
    virtual void SetMessage(const QString& text) = 0;
    virtual void SetMessage(int64_t number) = 0;
    virtual void ShowHideMouse() = 0;
    // True once the patch as last set is on the screen where the sensor sits: the window mapped
    // and exposed, the patch drawn and, on a real screen, read back there in its colour.
    virtual bool PatchOnScreen() = 0;
    // After a reading: whether the screen kept showing the patch where the sensor sits from
    // PatchOnScreen's last true answer to now (looked at again while the events ran meanwhile).
    virtual bool PatchSeenThroughout() { return true; }
    // How long a reading waits for PatchOnScreen.
    virtual std::chrono::milliseconds PatchShownLimit() const { return ui::kPatchShownLimit; }
    // Closes the window; it lives on until its DoModal returns.
    virtual void Close() = 0;
};

}  // namespace zentyr::engine
