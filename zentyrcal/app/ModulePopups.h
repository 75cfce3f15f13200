#pragma once
// The settings pages' target popup operations over the popup module (Popups.h).
#include "zentyrcal/pagekit/Popups.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"

#include "common/plugins/GammaTarget.h"
#include "zentyrcal/tools/LibraryCurveDisplays.h"

#include <optional>

namespace zentyr::app {
class App;
class Globals;
}  // namespace zentyr::app

namespace zentyr::pages {

// The file popups over the application: the program's folder and the preferences folder, the
// application's target and curve file operations, its preferences.
FilePopupsHost applicationFilePopups(app::App& application);

// The curve windows over the application: the library's displays of its globals, and what the
// windows reach of it (help, saving, the refresh of each open tool window) over those displays.
tools::LibraryCurveSources applicationCurveSources(app::App& application);
tools::CurveWindowServices applicationCurveServices(app::App& application, tools::CurveDisplays& displays);

class ModulePopups : public TargetPopupOperations {
public:
    // context.gamma may be left empty: the globals' current display object is used. The
    // context's tool windows are the application's (WizardApp::toolWindows).
    ModulePopups(app::Globals& globals, plugin::PluginHost& host, PopupsContext context);

    void GammaPopup_Setup(QComboBox& popup) override { Popups::GammaPopup_Setup(m_context, popup); }
    void GammaPopup_SetToCurrentTarget(QComboBox& popup) override
    {
        Popups::GammaPopup_SetToCurrentTarget(m_context, popup);
    }
    void GammaPopup_Hit(QComboBox& popup, int index, const QString& text) override
    {
        Popups::GammaPopup_Hit(m_context, popup, index, text);
    }
    void WhitePointPopup_Setup(QComboBox& popup) override { Popups::WhitePointPopup_Setup(m_context, popup); }
    void WhitePointPopup_SetToCurrentTarget(QComboBox& popup) override
    {
        Popups::WhitePointPopup_SetToCurrentTarget(m_context, popup);
    }
    void WhitePointPopup_Hit(QComboBox& popup, const QString& text) override
    {
        Popups::WhitePointPopup_Hit(m_context, popup, text);
    }
    void LuminancePopup_Setup(QComboBox& popup) override { Popups::LuminancePopup_Setup(m_context, popup); }
    void LuminancePopup_SetToCurrentTarget(QComboBox& popup) override
    {
        Popups::LuminancePopup_SetToCurrentTarget(m_context, popup);
    }
    void LuminancePopup_Hit(QComboBox& popup, const QString& text) override
    {
        Popups::LuminancePopup_Hit(m_context, popup, text);
    }
    void TargetPopup_Setup(QComboBox& popup) override { Popups::TargetPopup_Setup(m_context, popup); }
    void TargetPopup_SetToCurrentTarget(QComboBox& popup) override
    {
        Popups::TargetPopup_SetToCurrentTarget(m_context, popup);
    }
    void TargetPopup_Hit(QComboBox& popup, int index, const QString& text) override
    {
        Popups::TargetPopup_Hit(m_context, popup, index, text);
    }
    const PopupsContext* context() const override { return &m_context; }

private:
    plugins::IGammaTarget& current();

    app::Globals& m_globals;
    plugin::PluginHost& m_host;
    PopupsContext m_context;
    std::optional<plugins::GammaTargetObject> m_current;
};

}  // namespace zentyr::pages
