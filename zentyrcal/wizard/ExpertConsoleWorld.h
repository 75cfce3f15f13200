#pragma once
// What the expert console reaches outside the wizard besides the display object: the display
// tuning, the video-card correction switch, the target and curve files and their popups and the
// new-curve editor. HostExpertConsoleWorld answers it from the application object; tests use a
// double.
#include <QString>

#include <cstdint>

class QComboBox;

namespace zentyr::pages {

class ExpertConsoleWorld {
public:
    virtual ~ExpertConsoleWorld() = default;

    // ZentyrTune.Active of the current display.
    virtual bool tuningActive() = 0;
    // ZentyrTune.Remove of the current display: 0, or the status of the step that failed.
    virtual int64_t removeTuning() = 0;
    // LoadLUTFromProfile of the current display; its code is not looked at.
    virtual void LoadLUTFromProfile() = 0;

    // App.isCalibrationOn and App.ToolsCorrectionEnable.
    virtual bool isCalibrationOn() const = 0;
    virtual void ToolsCorrectionEnable(bool enable) = 0;

    // App.SaveTarget: the save dialog, the write, the error dialog of a failed write.
    virtual void SaveTarget() = 0;

    // The target and curve file popups (the popup module's target and curve rows).
    virtual void TargetPopup_Setup(QComboBox& popup) = 0;
    virtual void TargetPopup_SetToCurrentTarget(QComboBox& popup) = 0;
    virtual void TargetPopup_Hit(QComboBox& popup, int index, const QString& text) = 0;
    virtual bool IsUntitledTargetName(const QString& text) const = 0;
    // Whether a target row's tag names a file that is there: a target known by name alone
    // (a new display's default, the name a profile carries) has a row but no file.
    virtual bool isTargetFile(const QString& tag) const = 0;
    virtual void CurvePopup_Setup(QComboBox& popup) = 0;
    virtual void CurvePopup_SetToCurrentCurve(QComboBox& popup) = 0;
    virtual void CurvePopup_Hit(QComboBox& popup, int index, const QString& tag) = 0;

    // CurvesNew, shown modally: OK saves the curve, Cancel restores the target curves and name.
    virtual void showNewCurveEditor() = 0;
};

}  // namespace zentyr::pages
