/*
 * Connects the target popups to the running application. The popups reach files, preferences and
 * the curve editor through a set of callbacks, and the tool windows through the pointers in
 * Globals. Almost everything is looked up when called, not when set up, so a change of display,
 * preferences or open window is seen at the next use. The callbacks hold references to the
 * application and the globals, which must therefore outlive them.
 */
#include "zentyrcal/pages/ModulePopups.h"

#include "common/base/Utils.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/App.h"
#include "common/ui/DialogContext.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/tools/CurvesNew.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zentyr::pages {
namespace {

// A QPointer turns null when its widget is destroyed, so a closed and deleted window reads as not
// open. CurvesEdit leaves the switch to reach the final return, which gives every path a value.
const QPointer<QWidget>& windowOf(const app::Globals& globals, ToolWindow window)
{
    switch (window) {
    case ToolWindow::Information: return globals.gInfo;
    case ToolWindow::Curves: return globals.gCurves;
    case ToolWindow::CurvesEdit: break;
    }
    return globals.gCurvesEdit;
}

}  // namespace

FilePopupsHost applicationFilePopups(app::App& application)
{
    FilePopupsHost host;
    host.folders = [&application] {
        const QString own = application.environment().applicationDir;
        // PreferencesUtils makes the company and application levels, never "Targets" or "Curves".
        const base::Result<QString> preferences = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
            texts::App::kCompanyName(), base::Utils::GetApplicationNameForPrefsFolder());
        // The list has two entries in a fixed order, the application's folder and then the
        // preferences folder; the second is an empty string when that folder could not be found.
        return QStringList{own.isEmpty() ? QCoreApplication::applicationDirPath() : own,
                           preferences.ok() ? preferences.value() : QString()};
    };
    host.openTargetFile = [&application](const QString& path) { application.OpenTargetFile(path); };
    host.openCurveFile = [&application](const QString& path) { application.OpenCurveFile(path); };
    host.preferences = [&application]() -> store::Preferences* {
        // Hands out a plain pointer without ownership; it is null while no preferences are loaded.
        return application.environment().globals.gNewPrefs.get();
    };
    host.newCurve = [&application] {
        const app::AppEnvironment& environment = application.environment();
        // The editor needs the dialog context, the plugin host and a display object; if one is
        // missing the request is dropped silently.
        if (!environment.dialogContext || !environment.globals.host() || !environment.globals.gGamma)
            return;
        // The services refer to this local object, which works because ShowModal keeps the
        // function running until the window closes. The window is declared later and so is
        // destroyed first.
        plugins::GammaTargetObject target(*environment.globals.host(), environment.globals.gGamma);
        tools::CurvesNewServices services;
        services.gamma = [&target]() -> plugins::IGammaTarget& { return target; };
        services.saveCurve = [&application](QString& name, QString& path) { return application.SaveCurve(name, path); };
        services.refreshWindows = [&environment] { app::refreshTargetWindows(environment.globals); };
        const ui::DialogContext& context = *environment.dialogContext;
        tools::CurvesNew window(context.build, std::move(services),
                                context.existingMainWindow ? context.existingMainWindow() : nullptr);
        window.ShowModal();
    };
    return host;
}

bool GlobalsToolWindows::isOpen(ToolWindow window) const { return !windowOf(m_globals, window).isNull(); }

void GlobalsToolWindows::refresh(ToolWindow window)
{
    // The method is called by name through Qt's meta-object system, so SetInfo and SetGraphs must
    // stay invokable under exactly these names; a renamed one would still compile.
    if (QWidget* open = windowOf(m_globals, window))
        QMetaObject::invokeMethod(open, window == ToolWindow::Information ? "SetInfo" : "SetGraphs");
}

ModulePopups::ModulePopups(app::Globals& globals, plugin::PluginHost& host, PopupsContext context)
    : m_globals(globals), m_host(host), m_toolWindows(globals), m_context(std::move(context))
{
    // Only what the caller left empty is filled in. Both defaults point into this object, so the
    // context must not be used after it is gone.
    if (!m_context.gamma)
        m_context.gamma = [this]() -> plugins::IGammaTarget& { return current(); };
    if (!m_context.toolWindows)
        m_context.toolWindows = &m_toolWindows;
}

// The display object current now: the chooser may have made another one current since.
plugins::IGammaTarget& ModulePopups::current()
{
    // Replaces the object made by the previous call, so a reference from an earlier call is dead
    // after this one: fetch it anew and do not keep it.
    m_current.emplace(m_host, m_globals.gGamma);
    return *m_current;
}

}  // namespace zentyr::pages
