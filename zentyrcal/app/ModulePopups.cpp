/*
 * Fills the structs of callbacks through which the file popups and curve windows reach the
 * application. Most callbacks look up the globals or the environment when called, so a display
 * made current later is picked up, and the application must outlive every struct made here.
 * Opening a new curve joins the other two factories: the sources feed the displays, and the
 * displays feed the window's services. ModulePopups gives its popups context the current display
 * object where the caller supplied none.
 */
#include "zentyrcal/app/ModulePopups.h"

#include "common/base/Utils.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/texts/App.h"
#include "common/ui/DialogContext.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/HostCallback.h"
#include "zentyrcal/app/ShellHost.h"
#include "zentyrcal/tools/CurvesNew.h"
#include "zentyrcal/tools/LibraryCurveDisplays.h"
#include "zentyrcal/tools/ToolWindows.h"

#include <QCoreApplication>

namespace zentyr::pages {

FilePopupsHost applicationFilePopups(app::App& application)
{
    FilePopupsHost host;
    host.folders = [&application] {
        const QString own = application.environment().applicationDir;
        // PreferencesUtils makes the company and application levels, never "Targets" or "Curves".
        const base::Result<QString> preferences = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
            texts::App::kCompanyName(), base::Utils::GetApplicationNameForPrefsFolder());
        // Two entries in a fixed order, the program's folder first. When the preferences folder
        // cannot be had, the second is an empty string, so the positions keep their meaning.
        return QStringList{own.isEmpty() ? QCoreApplication::applicationDirPath() : own,
                           preferences.ok() ? preferences.value() : QString()};
    };
    host.openTargetFile = [&application](const QString& path) { application.OpenTargetFile(path); };
    host.openCurveFile = [&application](const QString& path) { application.OpenCurveFile(path); };
    host.takingLibraryReports = &app::takingLibraryReports;
    // The globals keep ownership; the caller gets a bare pointer to use at once.
    host.preferences = [&application]() -> store::Preferences* {
        return application.environment().globals.gNewPrefs.get();
    };
    host.newCurve = [&application] {
        const app::AppEnvironment& environment = application.environment();
        // The window needs all three: a dialog context, a plug-in host and a current display
        // object. The dereference of dialogContext below relies on this test.
        if (!environment.dialogContext || !environment.globals.host() || !environment.globals.gGamma)
            return;
        // Declared before the window because the services keep its address: locals are destroyed
        // in reverse order, so the displays outlast the window.
        tools::LibraryCurveDisplays displays(applicationCurveSources(application));
        const ui::DialogContext& context = *environment.dialogContext;
        tools::CurvesNew window(context, applicationCurveServices(application, displays),
                                context.existingMainWindow ? context.existingMainWindow() : nullptr);
        window.ShowModal();
    };
    return host;
}

tools::LibraryCurveSources applicationCurveSources(app::App& application)
{
    app::Globals& globals = application.environment().globals;
    tools::LibraryCurveSources sources;
    // Taken once, unlike the callbacks below, so the globals need their host before the sources
    // are made.
    sources.host = globals.host();
    sources.current = [&globals] { return globals.gGamma; };
    sources.tracker = [&globals] { return globals.gGammaTracker; };
    sources.records = [&globals] { return globals.displayInfo(); };
    sources.displays = [&application] { return application.environment().displays; };
    return sources;
}

tools::CurveWindowServices applicationCurveServices(app::App& application, tools::CurveDisplays& displays)
{
    const app::AppEnvironment& environment = application.environment();
    app::Globals& globals = environment.globals;
    tools::CurveWindowServices services;
    // Only the address is kept, so the caller's displays must outlive the services.
    services.displays = &displays;
    services.dialogs = &environment.dialogs;
    services.displayHelpFile = [&environment](const QString& page) {
        if (environment.shell)
            environment.shell->displayHelpFile(page);
    };
    services.saveTarget = [&application] { application.SaveTarget(); };
    services.saveCurve = [&application](QString& name, QString& path) { return application.SaveCurve(name, path); };
    // Each open window only: a closed one is not made by the refresh.
    services.refreshInformation = [&globals] {
        if (globals.gInfo)
            tools::refreshInformation(*globals.gInfo);
    };
    services.refreshCurves = [&globals] {
        if (globals.gCurves)
            tools::refreshCurves(*globals.gCurves);
    };
    services.refreshCurvesEdit = [&globals] {
        if (globals.gCurvesEdit)
            tools::refreshCurvesEdit(*globals.gCurvesEdit);
    };
    return services;
}

ModulePopups::ModulePopups(app::Globals& globals, plugin::PluginHost& host, PopupsContext context)
    : m_globals(globals), m_host(host), m_context(std::move(context))
{
    // The callback holds this object's address. A copied or moved ModulePopups would carry a
    // context that still calls into the original.
    if (!m_context.gamma)
        m_context.gamma = [this]() -> plugins::IGammaTarget& { return current(); };
}

// The display object current now: the chooser may have made another one current since.
plugins::IGammaTarget& ModulePopups::current()
{
    // Rebuilding the wrapper in place ends the previous one, so a reference from an earlier call
    // is invalid after the next.
    m_current.emplace(m_host, m_globals.gGamma);
    return *m_current;
}

}  // namespace zentyr::pages
