#pragma once
// The pages the advanced-settings page is reached from (the calibration settings and the
// recalibration settings): their own "advanced" flag, which sends the page order to the
// advanced settings, and the step that commits the display chosen on them once the advanced
// settings are left forward. The advanced-settings page reaches its origin through this,
// without knowing the origin's class.
namespace zentyr::pages {

class AdvancedDetour {
public:
    virtual ~AdvancedDetour() = default;
    // mAdvanced of the origin page (kept in WizardState, where the page order reads it).
    virtual bool advanced() const = 0;
    virtual void setAdvanced(bool on) = 0;
    // Clears the flag and commits the display chooser; the chooser's answer (false: the user
    // declined to move the main window, the display chosen before is current again).
    virtual bool OnMonitorSelectKillActive() = 0;
};

}  // namespace zentyr::pages
