#pragma once
// The main window (AppDialog) as the application object reaches it: through its one instance,
// made when first asked for, and exists(), which never makes it. The main window plugs itself
// in; tests use a double.
#include <QWidget>

class QAbstractButton;
class QMenuBar;

namespace zentyr::ui {
class WizardButtons;
}

namespace zentyr::app {

class MainWindowAccess {
public:
    virtual ~MainWindowAccess() = default;
    /// The main window has been made; never makes it.
    virtual bool exists() const = 0;
    /// The one main window, made when it does not exist yet.
    virtual QWidget& instance() = 0;
    /// The wizard sheet's current page names another display than when it was entered.
    virtual bool currentPageMonitorChanged() = 0;
    /// The navigation buttons the netbook palette pushes.
    virtual ui::WizardButtons& wizardButtons() = 0;
    /// The number of the wizard page shown; -1 when there is none.
    virtual int currentPageNumber() { return -1; }
    /// The page shown, nullptr when there is none.
    virtual QWidget* currentPage() { return nullptr; }
    /// The shown page's Back action (WizardPage.WP_Back).
    virtual void currentPageBack() {}
    /// The page's Action button below the page; nullptr when there is no window.
    virtual QAbstractButton* actionButton() { return nullptr; }
    /// A jump the user picked in the shortcuts popup is under way.
    virtual bool shortcutChanged() const { return false; }
    /// The window's menu bar is `bar` from now on: the shown page enables its items before
    /// each menu shows.
    virtual void watchMenus(QMenuBar& bar) { (void)bar; }
};

}  // namespace zentyr::app
