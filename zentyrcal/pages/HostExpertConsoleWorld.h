#pragma once
// The program's side of the expert console: the display tuning of the current display's
// profile, the library's LUT reload, the application's correction switch and target files,
// the globals' open tool windows.
#include "zentyrcal/pages/ExpertConsoleWorld.h"
#include "zentyrcal/pages/ModulePopups.h"

namespace zentyr::app {
class App;
}

namespace zentyr::pages {

class HostExpertConsoleWorld : public ExpertConsoleWorld {
public:
    explicit HostExpertConsoleWorld(app::App& application);

    bool tuningActive() override;
    int64_t removeTuning() override;
    void LoadLUTFromProfile() override;
    bool isCalibrationOn() const override;
    void ToolsCorrectionEnable(bool enable) override;
    void SaveTarget() override;
    // The target and curve file rows are the popup module's; until it offers them the popups
    // stay empty and a choice loads nothing.
    void TargetPopup_Setup(QComboBox&) override {}
    void TargetPopup_SetToCurrentTarget(QComboBox&) override {}
    void TargetPopup_Hit(QComboBox&, int, const QString&) override {}
    bool IsUntitledTargetName(const QString& text) const override;
    void CurvePopup_Setup(QComboBox&) override {}
    void CurvePopup_SetToCurrentCurve(QComboBox&) override {}
    void CurvePopup_Hit(QComboBox&, int, const QString&) override {}
    void showNewCurveEditor() override {}
    ToolWindows* toolWindows() override { return &m_toolWindows; }

private:
    app::App& m_app;
    GlobalsToolWindows m_toolWindows;
};

}  // namespace zentyr::pages
