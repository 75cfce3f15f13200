#pragma once
// The analysis program's parts as the real program wires them: dialogs, placement, builder
// context, menu bar, help engine and interactive help, About, the reports with this program's
// record, and the application object over them. Tests make one too, with their own dialogs.
#include "common/net/ReportsOnDemand.h"
#include "common/store/monitordb/MonitorDatabase.h"
#include "common/store/prefs/StoreMessages.h"
#include "common/store/records/DisplayFacts.h"
#include "common/ui/DialogContext.h"
#include "common/ui/DisplayServicesLayout.h"
#include "common/ui/HelpViewer.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/MenuTable.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/system/DesktopSystemServices.h"
#include "zentyrcalqorvel/app/App.h"
#include "zentyrcalqorvel/app/InteractiveHelp.h"
#include "zentyrcalqorvel/app/QorvelShareInfo.h"

#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QPointer>

#include <memory>

namespace zentyr::qorvel {

class QorvelShell {
public:
    // dialogs: none for the real ones. programFolder: the folder holding the program (Support/).
    QorvelShell(plugin::PluginHost& host, display::DisplayServices& displays, const QString& programFolder,
                ui::DialogService* dialogs = nullptr);
    ~QorvelShell();

    App& app() { return *m_app; }
    Globals& globals() { return m_globals; }
    ui::DialogService& dialogs() { return *m_dialogs; }
    net::ReportsOnDemand& reports() { return m_reports; }
    InteractiveHelp& interactiveHelp() { return m_help; }
    ui::WindowPlacement& placement() { return m_placement; }
    ui::HelpEngine* helpEngine() const { return m_helpEngine.get(); }
    // The application's menu bar once the start-up has made it; the main window takes it.
    QMenuBar* menuBar() const { return m_menuBar.data(); }
    // The main window once the start-up has made it; never makes one.
    QWidget* mainWindow() const { return m_madeMainWindow.data(); }
    const ui::DialogContext& dialogContext() const { return m_context; }
    display::DisplayServices& displays() { return m_displays; }
    colordevice::ColorDevice& colorDevice() { return m_colorDevice; }
    system::SystemServices& systemServices() { return m_desktop; }
    // The main window's accessor (made at its first use), wired by the program's windows,
    // which live above this folder; until then a bare stand-in of the window's size and title.
    void setMainWindow(std::function<QWidget*()> accessor) { m_mainWindowAccessor = std::move(accessor); }

    // Event_Open, then the menu handlers bound; false: do not enter the event loop. An
    // exception of the start-up goes to the unhandled-error handler (and the quit).
    bool start();

    static constexpr QRect kHelpWindow{80, 80, 900, 600};

private:
    AnalysisEnvironment environment();
    void showAbout();

    plugin::PluginHost& m_host;
    display::DisplayServices& m_displays;
    system::DesktopSystemServices m_desktop;
    colordevice::ColorDevice& m_colorDevice{colordevice::colorDeviceFor(m_displays)};  // the process's
    ui::DisplayServicesLayout m_layout;
    ui::WindowPlacement m_placement;
    ui::builder::KindRegistry m_kinds;
    ui::builder::PictureCache m_pictures;
    ui::builder::HelpRouter m_router;
    ui::DialogContext m_context;
    ui::QtDialogService m_qtDialogs;
    ui::DialogService* m_dialogs;
    store::SystemDisplayFacts m_facts;
    Globals m_globals;
    store::MonitorList m_monitorList;
    GlobalsReportDisplays m_reportDisplays;
    ShareInfoLocal m_local;
    QNetworkAccessManager m_network;
    net::ReportsOnDemand m_reports;
    InteractiveHelp m_help;
    std::unique_ptr<ui::HelpEngine> m_helpEngine;
    QPointer<QMenuBar> m_menuBar;  // the shell's until a window takes it
    ui::builder::MenuBarTable m_menus;
    std::unique_ptr<QWidget> m_mainWindow;
    std::function<QWidget*()> m_mainWindowAccessor;
    QPointer<QWidget> m_madeMainWindow;
    QString m_programFolder;
    std::unique_ptr<App> m_app;
    store::UserSink m_previousUserSink;
};

}  // namespace zentyr::qorvel
