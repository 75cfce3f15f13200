#pragma once
// The calibration program's side of its application object: the real windows of start-up and
// the menus, the help engine, the monitor-database refresh, the reports made from the stored
// host settings, and the main window wired (on its first use, once the display records exist)
// with the wizard's pages, page order, world and analysis hand-off.
#include "common/net/ShareInfoReports.h"
#include "common/ui/HelpViewer.h"
#include "zentyrcal/app/AppDialogAccess.h"
#include "zentyrcal/app/AppRunBindings.h"
#include "zentyrcal/app/AppServices.h"
#include "zentyrcal/app/DisplayAnalysisHandOff.h"
#include "zentyrcal/app/DisplayRecordSteps.h"
#include "zentyrcal/app/HostWizardWorld.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/app/MonitorListRefresh.h"
#include "zentyrcal/app/ShellHost.h"
#include "zentyrcal/app/ShellWindows.h"
#include "zentyrcal/app/WizardPageOrder.h"
#include "zentyrcal/pagekit/CustomValueDialogs.h"
#include "zentyrcal/app/HostBeforeAfterWorld.h"
#include "zentyrcal/app/HostDisplayTuning.h"
#include "zentyrcal/app/HostExpertConsoleWorld.h"
#include "zentyrcal/app/HostPlaceSensorWorld.h"
#include "zentyrcal/app/HostProfileOverviewWorld.h"
#include "zentyrcal/app/HostProfileSaveWorld.h"
#include "zentyrcal/app/HostRoomLightWorld.h"
#include "zentyrcal/app/HostSoftProofWorld.h"
#include "zentyrcal/app/HostTargetSaveWorld.h"
#include "zentyrcal/app/ModulePopups.h"
#include "zentyrcal/tools/CurveDisplays.h"
#include "zentyrcal/tools/DisplayHistory.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include <memory>

namespace zentyr::program {

class ProgramShell : public app::ShellHost, public app::MainWindowAccess {
public:
    ProgramShell(plugin::PluginHost& host, QNetworkAccessManager& network);
    ~ProgramShell() override;
    // The services are made after the shell (they hold it): attached before the start-up.
    void attach(app::AppServices& services);
    /// Deletes the main window and its pages, which stand on the services attached.
    void deleteMainWindow();

    // ShellHost.
    bool controlKeyHeld() const override;
    void showMaintenance() override;
    void startHelp(const base::HelpLocation& location) override;
    void displayHelpFile(const QString& page) override;
    void showWelcome(const QString& pageFile) override;
    void automaticUpdateCheck() override;
    void installPictureFactory(const base::Folder& vmFolder) override;
    bool monitorListNewVersionAvailable() override;
    void downloadMonitorList() override;
    void showSplash() override;
    bool splashExists() const override;
    void closeSplash() override;
    MenuHandler menuRoute(MenuHandler application) override;
    void processEvents() override;
    void quitFramework(int code) override;
    void showAbout() override;
    void showPreferences() override;
    QWidget* makeToolWindow(tools::ToolWindow kind) override;
    void showValidationResults() override;

    // MainWindowAccess: the main window made on first use.
    bool exists() const override;
    QWidget& instance() override;
    bool currentPageMonitorChanged() override { return m_access.currentPageMonitorChanged(); }
    ui::WizardButtons& wizardButtons() override { return m_access.wizardButtons(); }
    int currentPageNumber() override { return m_access.currentPageNumber(); }
    QWidget* currentPage() override { return m_access.currentPage(); }
    void currentPageBack() override { m_access.currentPageBack(); }
    QAbstractButton* actionButton() override { return m_access.actionButton(); }
    bool shortcutChanged() const override { return m_access.shortcutChanged(); }
    void watchMenus(QMenuBar& bar) override { m_access.watchMenus(bar); }

    // What the curve windows (view, editor, new-curve dialog) reach of the program.
    tools::CurveWindowServices curveWindowServices();

private:
    // The main window's menu bar as the measuring windows hide and show it.
    class MainMenuBar : public engine::IMenuBar {
    public:
        bool present() const override;
        bool visible() const override;
        void setVisible(bool visible) override;
    };

    void showMessage(const QString& text);
    app::IdentityWindowServices identityServices();
    void wireMainWindow();
    void bindRuns();

    plugin::PluginHost& m_host;
    QNetworkAccessManager& m_network;
    app::AppServices* m_services = nullptr;
    base::HelpLocation m_helpLocation;
    std::unique_ptr<ui::HelpEngine> m_help;
    std::unique_ptr<app::InteractiveHelp> m_interactiveHelp;
    std::unique_ptr<app::DisplayRecordSteps> m_recordSteps;
    std::unique_ptr<app::AppWizardServices> m_wizardServices;
    std::unique_ptr<app::HostWizardWorld> m_world;
    std::unique_ptr<app::WizardPageOrder> m_order;
    std::unique_ptr<pages::QtTargetDialogs> m_targetDialogs;
    std::unique_ptr<pages::ModulePopups> m_popups;  // the settings pages' target popups
    std::unique_ptr<app::QorvelHandOff> m_analysis;
    app::AppDialogAccess m_access;
    QPointer<app::SplashScreen> m_splash;
    // What the runs stand on, bound with the main window.
    std::unique_ptr<app::HostRunWorld> m_runWorld;
    std::unique_ptr<pages::HostPlaceSensorWorld> m_placeSensor;
    std::unique_ptr<pages::HostSoftProofWorld> m_softProof;
    std::unique_ptr<pages::HostProfileSaveWorld> m_profileSave;
    std::unique_ptr<pages::HostBeforeAfterWorld> m_beforeAfter;
    std::unique_ptr<pages::HostProfileOverviewWorld> m_profileOverview;
    std::unique_ptr<pages::HostRoomLightWorld> m_roomLight;
    std::unique_ptr<pages::HostExpertConsoleWorld> m_expert;
    std::unique_ptr<tools::CurveDisplays> m_curveDisplays;  // the curve windows' displays
    std::unique_ptr<pages::HostTargetSaveWorld> m_saveTarget;
    std::unique_ptr<pages::HostDisplayTuning> m_tuning;
    std::unique_ptr<app::EngineRunWindows> m_runWindows;
    std::unique_ptr<app::MainWindowHost> m_mainWindowHost;
    MainMenuBar m_menuBar;
    std::unique_ptr<tools::DisplayHistory> m_history;
    std::unique_ptr<store::MonitorList> m_monitors;
    std::unique_ptr<app::MonitorListRefresh> m_monitorList;
};

}  // namespace zentyr::program
