#pragma once
// The program's side of the expert console: the display tuning of the current display's
// profile, the library's LUT reload, the application's correction switch and target files,
// the popup module's target and curve rows and its new-curve window.
#include "zentyrcal/wizard/ExpertConsoleWorld.h"
#include "zentyrcal/app/ModulePopups.h"

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostExpertConsoleWorld : public ExpertConsoleWorld {
public:
    // popups: the program's popup module, whose context holds the file popups' host.
    HostExpertConsoleWorld(app::App& application, TargetPopupOperations& popups);

    bool tuningActive() override;
    int64_t removeTuning() override;
    void LoadLUTFromProfile() override;
    bool isCalibrationOn() const override;
    void ToolsCorrectionEnable(bool enable) override;
    void SaveTarget() override;
    void TargetPopup_Setup(QComboBox& popup) override { m_popups.TargetPopup_Setup(popup); }
    void TargetPopup_SetToCurrentTarget(QComboBox& popup) override { m_popups.TargetPopup_SetToCurrentTarget(popup); }
    void TargetPopup_Hit(QComboBox& popup, int index, const QString& text) override
    {
        m_popups.TargetPopup_Hit(popup, index, text);
    }
    bool IsUntitledTargetName(const QString& text) const override;
    bool isTargetFile(const QString& tag) const override;
    void CurvePopup_Setup(QComboBox& popup) override;
    void CurvePopup_SetToCurrentCurve(QComboBox& popup) override;
    void CurvePopup_Hit(QComboBox& popup, int index, const QString& tag) override;
    void showNewCurveEditor() override;

private:
    app::App& m_app;
    TargetPopupOperations& m_popups;
};

}  // namespace zentyr::pages
