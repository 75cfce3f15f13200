#pragma once
// The calibration program's main window: the wizard sheet, the step list, Back, Next, Help
// and the page's Action button, the shortcuts popup and the docked interactive help. Its
// central area is 1280 x 677 (a menu bar adds its own height); one instance per run.
#include "common/ui/DialogContext.h"
#include "common/ui/HelpOnHover.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/WindowMovedTimer.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/MenuTable.h"
#include "zentyrcal/wizard/WizardSheet.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QTextBrowser>

#include <optional>
#include <vector>

class QMenuBar;

namespace zentyr::ui {
class StatusBar;
class StatusIndicatorControl;
}  // namespace zentyr::ui

namespace zentyr::app {

class DisplayAnalysisHandOff;
class InteractiveHelp;
struct StepListTable;
class WizardApp;
class WizardWorld;

// The step-list builder of a flow (by track, else by program mode).
enum class StepListFlow { Matching, Identification, ProfileOnly, CheckCal, Large, Medium, Small };

class AppDialog : public QMainWindow, public ui::WizardButtons, public ui::WindowMovedReceiver {
    Q_OBJECT
public:
    struct Wiring {
        ui::builder::BuildContext build;  // kinds, texts, pictures, help router
        WizardApp* app = nullptr;
        InteractiveHelp* help = nullptr;
        WizardSheet::PageFactory makePage;
        std::function<void(WizardSheet&)> createPages;
        WizardSheet::PageOrder* order = nullptr;
        ui::MouseButtonState mouseButtons;
        WizardWorld* world = nullptr;                // the header's and the shortcuts' display record
        DisplayAnalysisHandOff* analysis = nullptr;  // the shortcuts' "Display Analysis"
    };

    // What the single instance is made with; set before its first use.
    static void install(Wiring wiring);
    // The one main window, made (and opened) on first use.
    static AppDialog& instance();
    // Never makes it.
    static bool exists();

    ~AppDialog() override;

    WizardSheet* PagePanel1() const;
    ui::HelpPushButton* BackButton() override;
    ui::HelpPushButton* NextButton() override;
    ui::HelpPushButton* HelpButton() override;
    ui::StatusIndicatorControl* StatusBar1() const;
    ui::HelpPushButton* ActionButton() const;
    QLabel* ShortcutsLabel() const;
    ui::HelpPopupMenu* ShortcutsCombo() const;
    QLabel* btn_ClickToLearn() const;
    QLabel* txtInteractiveHelp() const;
    QPushButton* DockHelpButton() const;
    QTextBrowser* HelpViewer() const;
    QWidget* content() const { return m_content; }

    bool IsActiveWindow = false;
    QPointer<ui::WindowMovedTimer> fWindowMovedTimer;

    void UpdateTitle();
    void DoMovedEvent();
    void DoWindowsWindowMovedMouseUp() override;
    // Widens the Action button for a caption measured w pixels wide, keeping its right edge.
    void fitActionButton(qreal w);

    // Items of the Edit menu go to the help viewer, then to the page shown.
    ui::builder::CommandRoute commandRoute(std::function<bool(const QString&)> application) const;
    // The shown page's menu enabling; run on every page and track change and before a menu shows.
    void Event_EnableMenuItems();
    void watchMenus(QMenuBar& bar);

    // The step list's builder for the current track, else the program mode.
    StepListFlow stepListFlow() const;
    int lastStatusBarPage() const { return m_lastStatusBarPage; }
    // The first entries of every builder, for a header page or 0 (every step done).
    void AddStatusBarHeader(int page);
    // The header's entries in the groups handed to the step list one AddStatusBars each.
    std::vector<std::vector<ui::StatusBar>> statusBarHeader(int page);
    // One entry in the window's colours and the language's font size; added to no list.
    ui::StatusBar SetStatusIndicatorProgress(const QString& caption, int state, int offsetX, bool visible) const;
    // The step list of a page: cleared, then rebuilt by the builder of the current flow.
    virtual void UpdateProgressStatusBar5(int page);
    // The builders of the flows, each on a list just cleared; a page it does not handle adds nothing.
    virtual void UpdateProgressStatusBarCheckCal5(int page);
    virtual void UpdateProgressStatusBarEDI5(int page);
    virtual void UpdateProgressStatusBarLarge5(int page);
    virtual void UpdateProgressStatusBarMedium(int page);
    virtual void UpdateProgressStatusBarMMD(int page);
    virtual void UpdateProgressStatusBarProfile(int page);
    virtual void UpdateProgressStatusBarSmall(int page);

    // The shortcuts popup: its rows by program mode, shown and enabled for a page.
    void FillShortcutsPopup();
    virtual void SetShortcutsVisibility(int page);
    bool ignoreShortcutChange = false;
    // True while a jump the user picked in the shortcuts popup is under way.
    bool shortcutChanged = false;

    // Window events.
    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    bool Event_KeyDown(int index, const QString& key);
    void Event_Moved();
    void Event_Close();

    // Control events.
    void PagePanel1_Open();
    void PagePanel1_OnUpdateStatusBar(int page);
    void BackButton_Action();
    void NextButton_Action();
    void HelpButton_Action();
    void ActionButton_Action();
    void ShortcutsCombo_Change();
    bool ShortcutsCombo_MouseDown(int index, int x, int y);
    void ShortcutsLabel_Open() {}
    bool btn_ClickToLearn_MouseDown(int index, int x, int y);
    void btn_ClickToLearn_MouseEnter();
    void btn_ClickToLearn_MouseExit();
    bool txtInteractiveHelp_MouseDown(int index, int x, int y);
    void DockHelpButton_Action();

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit AppDialog(const Wiring& wiring);
    void lockWindow(int handle);
    void unlockWindow();
    bool helpViewerCommand(const QString& item) const;
    QString currentRecordValue(const QString& key) const;
    void buildSteps(const StepListTable& table, int page);

    Wiring m_wiring;
    ui::builder::KindRegistry m_kinds;
    QWidget* m_content = nullptr;  // in the page area, which scrolls on a small screen
    ui::builder::ControlTable m_controls;
    int m_lastStatusBarPage = -2;
    std::optional<QPoint> m_placedAt;  // where DoMovedEvent last put the window
    bool m_hidden = false;             // hidden by the program since it was shown
};

}  // namespace zentyr::app
