/*
 * Serves the expert console by passing its requests to the application, the plug-in library or the
 * popup module. Tuning requests look up the current display afresh each time and need both a
 * display and a colour-device service. The curve popup calls work on the module's context, and
 * without one they leave the popup as it is.
 */
#include "zentyrcal/app/HostExpertConsoleWorld.h"

#include "common/plugins/PluginDeclarations.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/pagekit/ZentyrTune.h"
#include "zentyrcal/app/HostWorldParts.h"

#include <QFileInfo>

namespace zentyr::pages {

HostExpertConsoleWorld::HostExpertConsoleWorld(app::App& application, TargetPopupOperations& popups)
    : m_app(application), m_popups(popups)
{
}

bool HostExpertConsoleWorld::tuningActive()
{
    // Kept in this scope because the pointer returned by currentGamma may point into it.
    std::optional<plugins::GammaObject> proxy;
    plugins::IGamma* gamma = host::currentGamma(m_app, proxy);
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    return gamma && device && ZentyrTune::Active(*device, *gamma);
}

int64_t HostExpertConsoleWorld::removeTuning()
{
    std::optional<plugins::GammaObject> proxy;
    plugins::IGamma* gamma = host::currentGamma(m_app, proxy);
    colordevice::ColorDevice* device = m_app.environment().colorDevice;
    // The result is also 0 when there is no display or no service, so 0 alone does not show that
    // Remove ran.
    return gamma && device ? ZentyrTune::Remove(*device, *gamma) : 0;
}

void HostExpertConsoleWorld::LoadLUTFromProfile()
{
    app::Globals& globals = m_app.environment().globals;
    if (!globals.host() || !globals.gGamma)
        return;
    auto load = reinterpret_cast<int32_t (*)(ZPObject*)>(
        globals.host()->findGlobalMethod(plugins::declarations::kLoadLUTFromProfile));
    // A library that lacks the function gives null, and the reload is then skipped.
    if (load)
        (void)load(globals.gGamma.get());  // the code is not looked at
}

bool HostExpertConsoleWorld::isCalibrationOn() const { return m_app.isCalibrationOn; }

void HostExpertConsoleWorld::ToolsCorrectionEnable(bool enable) { (void)m_app.ToolsCorrectionEnable(enable); }

void HostExpertConsoleWorld::SaveTarget() { m_app.SaveTarget(); }

bool HostExpertConsoleWorld::IsUntitledTargetName(const QString& text) const
{
    return Popups::IsUntitledTargetName(text);
}

// A folder, an empty tag or a path that does not exist gives false.
bool HostExpertConsoleWorld::isTargetFile(const QString& tag) const { return QFileInfo(tag).isFile(); }

void HostExpertConsoleWorld::CurvePopup_Setup(QComboBox& popup)
{
    if (const PopupsContext* context = m_popups.context())
        Popups::CurvePopup_Setup(*context, popup);
}

void HostExpertConsoleWorld::CurvePopup_SetToCurrentCurve(QComboBox& popup)
{
    if (const PopupsContext* context = m_popups.context())
        Popups::CurvePopup_SetToCurrentCurve(*context, popup);
}

void HostExpertConsoleWorld::CurvePopup_Hit(QComboBox& popup, int index, const QString& tag)
{
    if (const PopupsContext* context = m_popups.context())
        Popups::CurvePopup_Hit(*context, popup, index, tag);
}

void HostExpertConsoleWorld::showNewCurveEditor()
{
    const PopupsContext* context = m_popups.context();
    // The callback may be unset even when there is a context, so both are checked.
    if (context && context->files.newCurve)
        context->files.newCurve();
}

}  // namespace zentyr::pages
