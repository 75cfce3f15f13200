#include "zentyrcal/ProgramMain.h"

#include "common/base/AppFolders.h"
#include "common/base/Utils.h"
#include "common/net/CalibrationShareInfo.h"
#include "common/net/ReportsOnDemand.h"

#include "common/store/monitordb/MonitorDatabase.h"
#include "common/ui/ScaleFactors.h"
#include "platform/display/DisplayServices.h"
#include "platform/plugin/PluginHost.h"
#include "platform/system/DesktopSystemServices.h"
#include "sim/attach/SimulationAttach.h"
#include "zentyrcal/ProgramShell.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/ZentyrCalApplication.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/app/HostReportDisplays.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QScopeGuard>
#include <QTimer>

#include <cstdio>

namespace zentyr::program {

int runProgram(int& argc, char** argv, const ProgramHooks& hooks)
{
    ui::keepUsableScaleFactors("ZentyrCal");
    app::ZentyrCalApplication application(argc, argv);
    app::installIdentity();
    // The one simulation switch, before the displays, the USB bus or a clock is first used; a
    // setting that does not parse is logged and its default taken.
    (void)sim::attachSimulation();

    const QDir programFolder(QCoreApplication::applicationDirPath());
    plugin::PluginHost host;
    if (const base::Status loaded = host.loadSuiteModules(programFolder.absolutePath().toStdString()); !loaded) {
        std::fprintf(stderr, "ZentyrCal: %s\n", loaded.error().message.c_str());
        return 1;
    }
    // Every file type is known before any window, dialog or menu handler exists; a failure
    // ends the start here, with nothing shown.
    if (!app::buildFileTypes())
        return 1;
    // The database shipped beside the program, before the first lookup; a newer one stays.
    (void)store::MonitorList::installShippedDatabase(programFolder.filePath(QStringLiteral("Support/spectrum")));

    QNetworkAccessManager network;
    system::DesktopSystemServices desktop;
    program::ProgramShell shell(host, network);
    // The report host is a stored setting: the reports are made from the preferences once read.
    app::AppServices* made = nullptr;
    net::ReportSettings reportSettings;
    reportSettings.preferencesFolder = base::preferencesFolder(base::Utils::GetApplicationNameForPrefsFolder());
    const app::AppVersion version = app::applicationVersion();
    reportSettings.applicationVersion =
        QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
    pages::HostReportDisplays reportDisplays([&made]() -> app::App* { return made ? &made->app() : nullptr; });
    net::calibration::ShareInfoLocal reportSections(reportDisplays);
    net::ReportsOnDemand reports(
        network, [&made]() -> store::Preferences* { return made ? made->globals().gNewPrefs.get() : nullptr; },
        reportSettings, &reportSections);
    app::AppServices services(host, display::displayServices(), nullptr, &desktop, {&shell, &shell, &reports});
    made = &services;
    shell.attach(services);
    // The pages call into the application as they go (a page's timer on its clock): the main
    // window goes before the services, which go before the shell.
    const auto windowFirst = qScopeGuard([&shell] { shell.deleteMainWindow(); });
    app::App& app = services.app();
    app.makeCurrent();
    if (hooks.beforeStart)
        hooks.beforeStart(services, shell);

    QTimer::singleShot(0, &application, [&app] { app.Event_Open(); });
    const int code = QApplication::exec();
    app.Event_Close();
    return code;
}

}  // namespace zentyr::program
