// The application object's menu commands: the handlers bound by item name, the singleton tool
// windows, renaming the current display and the preferences.
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/NameDialogs.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/WindowPlacement.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/GlobalsToolWindows.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/MainWindowAccess.h"

#include <QHash>
#include <QUrl>

namespace zentyr::app {
namespace {

// The display that holds most of the window's frame centre; 0 (the main screen) for none.
ui::DisplayId displayOfWindow(const ui::DisplayLayout* layout, const QWidget* window)
{
    // Without a layout or a window the answer is 0, which is also what showToolWindow gets when
    // there is no main window yet to measure from.
    if (!layout || !window)
        return 0;
    // One point decides, not the overlapping area: a window straddling two displays belongs to the
    // one under its centre. Where two rectangles both contain that point, the first in the list
    // wins, and a centre outside them all gives 0.
    const QPoint centre = window->frameGeometry().center();
    for (const ui::DisplayLayout::Display& display : layout->activeDisplays())
        if (display.rect.contains(centre))
            return display.id;
    return 0;
}

}  // namespace

// Looks the item up by its exact, case-sensitive name and returns what its handler returns. That
// result is fixed per command and does not tell success: quit, save target, help, about and
// software update answer false, the other nine true, even when the work was cancelled or could not
// start.
bool App::menuCommand(const QString& item)
{
    using Handler = bool (App::*)();
    // Built once, on the first call, and shared by later ones. The values are member pointers, so
    // the table holds no object; a new menu item needs a row here under the name its menu table
    // gives it.
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("FileQuit"), &App::_FileQuit_Action},
        {QStringLiteral("MenuItemSaveTargetAs"), &App::_MenuItemSaveTargetAs_Action},
        {QStringLiteral("MenuItemPreferences"), &App::_MenuItemPreferences_Action},
        {QStringLiteral("MenuItemRenameDisplay"), &App::_MenuItemRenameDisplay_Action},
        {QStringLiteral("MenuItemCurves"), &App::_MenuItemCurves_Action},
        {QStringLiteral("MenuItemInformation"), &App::_MenuItemInformation_Action},
        {QStringLiteral("MenuItemColorimeter"), &App::_MenuItemColorimeter_Action},
        {QStringLiteral("MenuItemHistory"), &App::_MenuItemHistory_Action},
        {QStringLiteral("MenuItemEditCurves"), &App::_MenuItemEditCurves_Action},
        {QStringLiteral("MenuItemHelp"), &App::_MenuItemHelp_Action},
        {QStringLiteral("MenuItemWhatsNew"), &App::_MenuItemWhatsNew_Action},
        {QStringLiteral("MenuItemVideoHelp"), &App::_MenuItemVideoHelp_Action},
        {QStringLiteral("MenuItemAbout"), &App::_MenuItemAbout_Action},
        {QStringLiteral("MenuItemSoftwareUpdate"), &App::_MenuItemSoftwareUpdate_Action},
    };
    // An unknown name yields a null member pointer, so the line below answers false without
    // calling anything.
    const Handler handler = handlers.value(item);
    return handler && (this->*handler)();
}

bool App::_FileQuit_Action()
{
    DoQuit();
    return false;
}

bool App::_MenuItemSaveTargetAs_Action()
{
    SaveTarget();
    return false;
}

bool App::_MenuItemPreferences_Action()
{
    ShowPreferencesDialog();
    return true;
}

bool App::_MenuItemRenameDisplay_Action()
{
    DoMenuItemRenameDisplay();
    return true;
}

bool App::_MenuItemCurves_Action()
{
    DoMenuItemCurves();
    return true;
}

bool App::_MenuItemInformation_Action()
{
    DoMenuItemInformation();
    return true;
}

bool App::_MenuItemColorimeter_Action()
{
    DoMenuItemColorimeter();
    return true;
}

bool App::_MenuItemHistory_Action()
{
    DoMenuItemHistory();
    return true;
}

bool App::_MenuItemEditCurves_Action()
{
    DoMenuItemEditCurves();
    return true;
}

bool App::_MenuItemHelp_Action()
{
    // Without a shell the command does nothing and still answers false.
    if (m_env.shell)
        m_env.shell->displayHelpFile(QStringLiteral("INF_Welcome.htm"));
    return false;
}

bool App::_MenuItemWhatsNew_Action()
{
    DoWhatsNewCheck(true);
    return true;
}

bool App::_MenuItemVideoHelp_Action()
{
    // The address is a translatable text: only a web address is handed to the browser.
    const QUrl address(texts::Vosk3_10_Strings::IDS_URL_VideoHelp5Vantri(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (address.isValid() && !address.host().isEmpty() && (scheme == u"http" || scheme == u"https") && m_env.system)
        (void)m_env.system->openWebLink(address.toString());
    return true;
}

bool App::_MenuItemAbout_Action()
{
    if (m_env.shell)
        m_env.shell->showAbout();
    return false;
}

bool App::_MenuItemSoftwareUpdate_Action()
{
    DoMenuItemSoftwareUpdate();
    return false;
}

// Shared path of the five tool window commands. The caller's global pointer goes in by reference,
// so the window shown can be kept there between commands, and the kind tells the shell which
// window to make.
void App::showToolWindow(QPointer<QWidget>& global, tools::ToolWindow kind)
{
    if (!m_env.shell)
        return;
    // exists() is asked before instance(), so that this lookup is made only for a main window that
    // is there; otherwise null leads to display 0.
    QWidget* main = m_env.mainWindow && m_env.mainWindow->exists() ? &m_env.mainWindow->instance() : nullptr;
    // Making the window is handed over as a function, leaving it to showWindow whether and when to
    // call it. That function uses the shell untested, relying on the check above.
    GlobalsToolWindows::showWindow(
        global, [this, kind] { return m_env.shell->makeToolWindow(kind); }, m_env.placement,
        displayOfWindow(m_env.layout, main));
}

void App::DoMenuItemColorimeter()
{
    // A colorimeter window that fails on the way leaves no window behind: the next command
    // starts afresh.
    try {
        showToolWindow(m_env.globals.gColorimeter, tools::ToolWindow::Colorimeter);
    } catch (...) {
        // Whatever was thrown ends here, so the menu command still answers true. The other four
        // tool windows have no such handler and let an exception pass to their caller.
        m_env.globals.gColorimeter = nullptr;
    }
}

// In these one-line commands the global and the window kind must belong together: a mixed pair
// would keep one window under another's pointer.
void App::DoMenuItemCurves() { showToolWindow(m_env.globals.gCurves, tools::ToolWindow::Curves); }
void App::DoMenuItemEditCurves() { showToolWindow(m_env.globals.gCurvesEdit, tools::ToolWindow::CurvesEdit); }
void App::DoMenuItemHistory() { showToolWindow(m_env.globals.gHistory, tools::ToolWindow::History); }
void App::DoMenuItemInformation() { showToolWindow(m_env.globals.gInfo, tools::ToolWindow::Information); }

void App::DoMenuItemRenameDisplay()
{
    Globals& globals = m_env.globals;
    store::DisplayInfo* records = globals.displayInfo();
    // All three are needed before gammaObject() is used: the records to read and write, the
    // display object and its host. If one is missing, the command ends without a dialog.
    if (!records || !globals.gGamma || !globals.host())
        return;
    const plugins::GammaObject current = globals.gammaObject();
    QString name = records->GetValue(current, QStringLiteral("DisplayNameUser"), {});
    // The name goes in as the stored one and comes back as edited, in the same variable. With an
    // end code other than kOK, neither the value nor the record is touched.
    if (ui::RenameDisplay::DoModal(m_env.dialogs, name) != ui::RenameDisplay::kOK)
        return;
    // The value is set before the record is written, so that the write takes in the new name.
    records->SetValue(current, QStringLiteral("DisplayNameUser"), name);
    records->WriteRecord(current);  // also when the name did not change
}

void App::ShowPreferencesDialog()
{
    if (m_env.shell)
        m_env.shell->showPreferences();
    // Read after the preferences call has returned, so that a change made there counts at once.
    // Without preferences the window is hidden; without a shell it is still brought into line with
    // the stored setting.
    store::Preferences* prefs = m_env.globals.gNewPrefs.get();
    if (prefs && prefs->GetValueBoolean(QString::fromLatin1(ui::kNetbookControlsKey)))
        ShowNetBookWindow();
    else
        HideNetbookWindow();
}

}  // namespace zentyr::app
