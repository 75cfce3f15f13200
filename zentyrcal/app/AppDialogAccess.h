#pragma once
// The real main window behind the application object's view of it (MainWindowAccess) and
// behind the wizard's view of the application object (WizardApp).
#include "common/texts/HelpFiles.h"
#include "zentyrcal/app/GlobalsWizardApp.h"
#include "zentyrcal/wizard/MainWindowAccess.h"

#include <functional>

namespace zentyr::ui {
class DialogService;
class HelpEngine;
}  // namespace zentyr::ui

namespace zentyr::app {

class App;
class DisplayRecordSteps;

// The application object's seam: instance, existence, the shown page's display choice and
// the buttons the navigation palette pushes.
class AppDialogAccess : public MainWindowAccess {
public:
    bool exists() const override;
    QWidget& instance() override;
    bool currentPageMonitorChanged() override;
    ui::WizardButtons& wizardButtons() override;
    int currentPageNumber() override;
    QWidget* currentPage() override;
    void currentPageBack() override;
    QAbstractButton* actionButton() override;
    bool shortcutChanged() const override;
    void watchMenus(QMenuBar& bar) override;
};

// The wizard's seam, answered by the application object, its globals and the display records.
class AppWizardServices : public GlobalsWizardApp {
public:
    struct Wiring {
        App& app;
        DisplayRecordSteps& records;
        ui::HelpEngine* helpEngine = nullptr;
        base::HelpLocation helpLocation{};
        std::function<void()> quit;                  // App.DoQuit
        std::function<int()> displayCount;           // LutorixTracker.GetCount
        std::function<bool()> calibratedWithRecord;  // HasBeenCalibrated and a display record
    };

    explicit AppWizardServices(Wiring wiring) : m_wiring(std::move(wiring)) {}

    ui::WindowPlacement& placement() override;
    void DoQuit() override;
    void DoBeep() override;
    int AppFlavor() const override;
    bool IsOneClickCalibration() const override;
    bool oneClickPromptForName() const override;
    bool IsSoftProofAllowed() const override;
    void closeSoftProofDialog() override;
    void mainWindowClosed() override;
    int displayCount() const override;
    ui::DisplayId currentDisplayId() const override;
    bool currentDisplayCalibratedWithRecord() const override;
    void MsgBox(const QString& text) override;
    void DisplayHelpFile(const QString& name) override;
    bool openWebLink(const QString& link) override;
    int64_t lookUpMakeAndModel(QString& make, QString& model) const override;
    void storeMakeAndModel(const QString& make, const QString& model) override;
    void markDisplayIdentified() override;
    bool DoingAmbientLight() const override;
    MainWindowAccess* mainWindow() override;

protected:
    Globals& runGlobals() override;
    // The shell's window; none without a shell.
    QWidget* makeToolWindow(tools::ToolWindow kind) override;

private:
    Wiring m_wiring;
};

}  // namespace zentyr::app
