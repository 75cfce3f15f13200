#pragma once
// The test windows as the analysis tests see them (TestWindows): the sensor outline, the patch
// window, the place-the-sensor and calibration-progress prompts, and the measurement-completed
// prompt, each a single instance made at its first use (a hide or a close never makes one).
// The progress window and the preset and uniformity prompts join these in a subclass, which
// answers the rest of TestWindows.
#include "zentyrcalqorvel/engine/TestWindows.h"
#include "zentyrcalqorvel/windows/test/PromptMembers.h"
#include "zentyrcalqorvel/windows/test/SingleInstance.h"
#include "zentyrcalqorvel/windows/test/TestWindowServices.h"
#include "zentyrcalqorvel/windows/test/wndPatch.h"
#include "zentyrcalqorvel/windows/test/wndTarget.h"

namespace zentyr::qorvel {

class AnalysisTestWindows : public TestWindows {
public:
    explicit AnalysisTestWindows(TestWindowServices services);

    // The accessors wndTarget, wndPatch, wndPlaceSensor, wndCalibrationProgress, wndNext.
    qorvel::wndTarget& target() { return m_target.get(); }
    qorvel::wndPatch& patch() { return m_patch.get(); }
    qorvel::wndPlaceSensor& placeSensor() { return m_placeSensor.get(); }
    qorvel::wndCalibrationProgress& calibrationProgress() { return m_calibrationProgress.get(); }
    qorvel::wndNext& next() { return m_next.get(); }
    // The open instances; none when closed.
    qorvel::wndTarget* openTarget() const { return m_target.open(); }
    qorvel::wndPatch* openPatch() const { return m_patch.open(); }
    qorvel::wndPlaceSensor* openPlaceSensor() const { return m_placeSensor.open(); }
    qorvel::wndCalibrationProgress* openCalibrationProgress() const { return m_calibrationProgress.open(); }
    qorvel::wndNext* openNext() const { return m_next.open(); }
    // The closing lists of the main window close only what is open.
    void closePlaceSensor() { m_placeSensor.closeIfOpen(); }
    void closeNext() { m_next.closeIfOpen(); }

    const TestWindowServices& services() const { return m_services; }

    void showTarget() override;
    void hideTarget() override;
    void closeTarget() override;
    void showPlaceSensorPrompt() override;
    void showPatch() override;
    void hidePatch() override;
    void closePatch() override;
    void setPatchModes(bool checkboard, bool uniformity, bool showUniformityResult) override;
    void setPatchNumber(int cell) override;
    // Both patch colours: whichever the mode paints is the one set last.
    void setPatchColour(PatchColour colour) override;
    void refreshPatch() override;
    QRect patchGeometry() const override;
    void setUniformityResults(const UniformityResults& results) override;
    void showCalibrationProgress() override;
    void closeCalibrationProgress() override;

private:
    TestWindowServices m_services;
    SingleInstance<qorvel::wndTarget> m_target;
    mutable SingleInstance<qorvel::wndPatch> m_patch;
    SingleInstance<qorvel::wndPlaceSensor> m_placeSensor;
    SingleInstance<qorvel::wndCalibrationProgress> m_calibrationProgress;
    SingleInstance<qorvel::wndNext> m_next;
};

}  // namespace zentyr::qorvel
