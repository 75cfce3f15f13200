#pragma once
// The base of every wizard page: the page protocol (entered, may it be left, did the user
// pick another display, a look at the main window's buttons first), the navigation that
// carries out Next, Back, Help, Action and jumps on the sheet, and the Go menu's handlers.
// Pages override only the protocol; never the navigation or the menu handlers.
#include <QString>
#include <QWidget>

#include <functional>

namespace zentyr::ui {
class WizardButtons;
}

namespace zentyr::app {

class MainWindowAccess;
class WizardSheet;
class WizardState;

enum ButtonClickType { kButtonNext = 0, kButtonBack = 1, kButtonHelp = 2, kButtonAction = 3 };

class WizardPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardPage(QWidget* parent = nullptr);

    QString fHelpFileName;
    int mIndex = 0;
    WizardSheet* sheet() const { return mSheet; }
    // The main window and its Back, Next and Help buttons while the page stands in it;
    // nullptr while it stands alone.
    MainWindowAccess* mainWindow() const;
    ui::WizardButtons* mainButtons() const;
    // The run's shared choices, track and return stack: the one place a page finds them.
    WizardState& state() const;

    // The protocol.
    virtual void OnSetActive();
    virtual bool OnKillActive() { return true; }
    virtual bool IsMonitorChanged() { return false; }
    // Seen before the base acts on a button (type: ButtonClickType); cancel takes it over.
    virtual void OnButtonClick(bool& cancel, int type);

    void FinishCreateSelf(WizardSheet& sheet, int number);
    // The help file of a page or help number; unknown numbers show a message and give "".
    static QString TranslateHelpIndex(int number, const std::function<void(const QString&)>& message);

    void WP_Next();
    void WP_Back();
    // False when the page shown refused to be left or the number has no page.
    bool WP_Go(int number);
    void WP_Help();
    void WP_Action();
    void EditDisplayInformation();

    // Enables the Go menu's items and the Go and Action menus (only on the normal track).
    void Event_EnableMenuItems();
    // The ten menu handlers by item name; false for an item the page does not handle.
    bool handleMenuItem(const QString& item);

    bool MenuItemEditDisplayInformation_Action();
    bool MenuItemGoBeforeAfter_Action();
    bool MenuItemGoBeforeYouBegin_Action();
    bool MenuItemGoCheckCalibration_Action();
    bool MenuItemGoCurrentSettings_Action();
    bool MenuItemGoFullCalibration_Action();
    bool MenuItemGoSelectDisplay_Action();
    bool MenuItemGoSelectTarget_Action();
    bool MenuItemGoWelcome_Action();
    bool MenuItemMatchDisplays_Action();

private:
    bool jumpHandled(int number);

    WizardSheet* mSheet = nullptr;
};

}  // namespace zentyr::app
