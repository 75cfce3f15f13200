#pragma once
// The test windows as the analysis tests see them (TestWindows): the sensor outline, the patch
// window, the place-the-sensor, calibration-progress, measurement-completed, progress, OSD
// preset and uniformity prompts, and the colour-accuracy reference-file window, each a single
// instance made at its first use (a hide or a close never makes one); the uniformity result
// window is new at every use.
#include "zentyrcalqorvel/engine/TestWindows.h"
#include "zentyrcalqorvel/windows/measuring/PromptMembers.h"
#include "zentyrcalqorvel/windows/measuring/RunPrompts.h"
#include "zentyrcalqorvel/windows/measuring/SingleInstance.h"
#include "zentyrcalqorvel/windows/measuring/TestWindowServices.h"
#include "zentyrcalqorvel/windows/measuring/wndCalibrationAccuracy.h"
#include "zentyrcalqorvel/windows/measuring/wndPatch.h"
#include "zentyrcalqorvel/windows/measuring/wndTarget.h"

namespace zentyr::qorvel {

class AnalysisTestWindows : public TestWindows {
public:
    explicit AnalysisTestWindows(TestWindowServices services);

    // The accessors wndTarget, wndPatch, wndPlaceSensor, wndCalibrationProgress, wndNext,
    // wndProgress, wndOSDSettings, wndPlaceSensorToMeasureUniformity, wndCalibrationAccuracy
    // (the main window shows the last one when the colour-accuracy test's turn comes).
    qorvel::wndTarget& target() { return m_target.get(); }
    qorvel::wndPatch& patch() { return m_patch.get(); }
    qorvel::wndPlaceSensor& placeSensor() { return m_placeSensor.get(); }
    qorvel::wndCalibrationProgress& calibrationProgress() { return m_calibrationProgress.get(); }
    qorvel::wndNext& next() { return m_next.get(); }
    qorvel::wndProgress& progress() { return m_progress.get(); }
    qorvel::wndOSDSettings& osdSettings() { return m_osdSettings.get(); }
    qorvel::wndPlaceSensorToMeasureUniformity& uniformityPrompt() { return m_uniformityPrompt.get(); }
    qorvel::wndCalibrationAccuracy& calibrationAccuracy() { return m_calibrationAccuracy.get(); }
    // The open instances; none when closed.
    qorvel::wndTarget* openTarget() const { return m_target.open(); }
    qorvel::wndPatch* openPatch() const { return m_patch.open(); }
    qorvel::wndPlaceSensor* openPlaceSensor() const { return m_placeSensor.open(); }
    qorvel::wndCalibrationProgress* openCalibrationProgress() const { return m_calibrationProgress.open(); }
    qorvel::wndNext* openNext() const { return m_next.open(); }
    qorvel::wndProgress* openProgress() const { return m_progress.open(); }
    qorvel::wndOSDSettings* openOSDSettings() const { return m_osdSettings.open(); }
    qorvel::wndPlaceSensorToMeasureUniformity* openUniformityPrompt() const { return m_uniformityPrompt.open(); }
    qorvel::wndCalibrationAccuracy* openCalibrationAccuracy() const { return m_calibrationAccuracy.open(); }
    // The closing lists of the main window close only what is open.
    void closePlaceSensor() { m_placeSensor.closeIfOpen(); }
    void closeNext() { m_next.closeIfOpen(); }
    void closeOSDSettings() { m_osdSettings.closeIfOpen(); }
    void closeUniformityPrompt() { m_uniformityPrompt.closeIfOpen(); }
    void closeCalibrationAccuracy() { m_calibrationAccuracy.closeIfOpen(); }

    const TestWindowServices& services() const { return m_services; }
    // The patch or outline window closed by the window manager: the reference-file window's
    // Cancel while it is open (no test has begun), else the running test abandoned as the
    // progress window's Cancel abandons it; neither window has a way out of its own.
    void fullScreenClosedFromOutside();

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
    bool awaitPatchShown(const std::function<bool()>& stopped) override;
    bool patchSeenThroughout() override;
    bool patchShownNow() override;
    QRect patchGeometry() const override;
    void setUniformityResults(const UniformityResults& results) override;
    void showProgress() override;
    void hideProgress() override;
    void closeProgress() override;
    void refreshProgress() override;
    void showPresetPrompt(const QString& text) override;
    void showUniformityPrompt(QPoint place) override;
    void showUniformityResult(const QString& text) override;
    void showCalibrationProgress() override;
    void closeCalibrationProgress() override;

private:
    // The patch window, else the outline window, while it is up.
    QWidget* shownFullScreen() const;
    // A notice shown over a full-screen window stays above it, whatever the window manager's layers.
    void standOverFullScreen(QWidget& notice);
    // Shows the notice, over the full-screen window when one is up.
    void showNotice(QWidget& notice);
    void standNoticesOverFullScreen();

    TestWindowServices m_services;
    SingleInstance<qorvel::wndTarget> m_target;
    mutable SingleInstance<qorvel::wndPatch> m_patch;
    SingleInstance<qorvel::wndPlaceSensor> m_placeSensor;
    SingleInstance<qorvel::wndCalibrationProgress> m_calibrationProgress;
    SingleInstance<qorvel::wndNext> m_next;
    SingleInstance<qorvel::wndProgress> m_progress;
    SingleInstance<qorvel::wndOSDSettings> m_osdSettings;
    SingleInstance<qorvel::wndPlaceSensorToMeasureUniformity> m_uniformityPrompt;
    SingleInstance<qorvel::wndCalibrationAccuracy> m_calibrationAccuracy;
};

}  // namespace zentyr::qorvel
