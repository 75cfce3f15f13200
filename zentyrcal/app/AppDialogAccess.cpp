/*
 * Puts the live main window and the application object behind the two interfaces their callers
 * use. AppDialogAccess keeps no state: it asks AppDialog for the window on each call, and several
 * answers test exists() first so that a missing window becomes a neutral value. AppWizardServices
 * answers from its wiring: the application object and its environment, the display records, and
 * optional callbacks that may be empty.
 */
#include "zentyrcal/app/AppDialogAccess.h"

#include "common/ui/HelpViewer.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/app/DisplayRecordSteps.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/ShellHost.h"
#include "zentyrcal/wizard/WizardPage.h"

namespace zentyr::app {

bool AppDialogAccess::exists() const { return AppDialog::exists(); }

QWidget& AppDialogAccess::instance() { return AppDialog::instance(); }

void AppDialogAccess::watchMenus(QMenuBar& bar)
{
    // The bar is handed over before the enabling pass runs, so the pass comes after the window
    // knows of the new menus.
    AppDialog& window = AppDialog::instance();
    window.watchMenus(bar);
    window.Event_EnableMenuItems();
}

bool AppDialogAccess::currentPageMonitorChanged()
{
    // A sheet without a current page counts as unchanged.
    WizardPage* page = AppDialog::instance().PagePanel1()->CurrentPage();
    return page && page->IsMonitorChanged();
}

ui::WizardButtons& AppDialogAccess::wizardButtons() { return AppDialog::instance(); }

int AppDialogAccess::currentPageNumber()
{
    // Page 0 is a real page that the shortcuts jump to, so a missing window needs -1 to stay
    // distinct from it.
    if (!AppDialog::exists())
        return -1;
    return AppDialog::instance().PagePanel1()->currentNumber();
}

QWidget* AppDialogAccess::currentPage()
{
    return AppDialog::exists() ? AppDialog::instance().PagePanel1()->CurrentPage() : nullptr;
}

void AppDialogAccess::currentPageBack()
{
    // Does nothing both when there is no window and when the window shows no page.
    if (WizardPage* page = AppDialog::exists() ? AppDialog::instance().PagePanel1()->CurrentPage() : nullptr)
        page->WP_Back();
}

QAbstractButton* AppDialogAccess::actionButton()
{
    return AppDialog::exists() ? AppDialog::instance().ActionButton() : nullptr;
}

// The flag is up only while ShortcutsCombo_Change runs, so this is true just for code reached from
// within a shortcut jump, such as the handlers of the page being left.
bool AppDialogAccess::shortcutChanged() const { return AppDialog::exists() && AppDialog::instance().shortcutChanged; }

Globals& AppWizardServices::runGlobals() { return m_wiring.app.environment().globals; }

QWidget* AppWizardServices::makeToolWindow(tools::ToolWindow kind)
{
    ShellHost* shell = m_wiring.app.environment().shell;
    return shell ? shell->makeToolWindow(kind) : nullptr;
}

MainWindowAccess* AppWizardServices::mainWindow() { return m_wiring.app.environment().mainWindow; }

// The environment must already hold a placement, since a reference has no way to answer "none".
ui::WindowPlacement& AppWizardServices::placement() { return *m_wiring.app.environment().placement; }

void AppWizardServices::DoQuit()
{
    // Calling an empty std::function throws, so a wiring without a quit callback makes this a
    // no-op.
    if (m_wiring.quit)
        m_wiring.quit();
}

void AppWizardServices::DoBeep() { m_wiring.app.DoBeep(); }

int AppWizardServices::AppFlavor() const { return Utils::AppFlavor(m_wiring.app.environment().globals); }

bool AppWizardServices::IsOneClickCalibration() const { return m_wiring.app.IsOneClickCalibration(); }

bool AppWizardServices::oneClickPromptForName() const { return m_wiring.app.fOneClickCalibrationPromptForName; }

bool AppWizardServices::IsSoftProofAllowed() const { return m_wiring.app.IsSoftProofAllowed(); }

void AppWizardServices::closeSoftProofDialog()
{
    // The member is cleared before close(), with the pointer kept in a local, so code that runs
    // during the close finds no dialog and a repeated call does nothing.
    if (QWidget* preview = m_wiring.app.fSoftProofDialog) {
        m_wiring.app.fSoftProofDialog = nullptr;
        preview->close();
    }
}

void AppWizardServices::mainWindowClosed()
{
    // Dropped before quitting, so that nothing run by the quit callback reaches the closed window
    // through this pointer.
    m_wiring.app.mMainAppWindow = nullptr;
    DoQuit();
}

int AppWizardServices::displayCount() const { return m_wiring.displayCount ? m_wiring.displayCount() : 0; }

ui::DisplayId AppWizardServices::currentDisplayId() const
{
    return m_wiring.app.environment().globals.currentDisplayId();
}

bool AppWizardServices::currentDisplayCalibratedWithRecord() const
{
    return m_wiring.calibratedWithRecord && m_wiring.calibratedWithRecord();
}

bool AppWizardServices::openWebLink(const QString& link)
{
    system::SystemServices* services = m_wiring.app.environment().system;
    // False covers both a missing system service and a link that failed to open; callers cannot
    // tell them apart.
    return services && services->openWebLink(link).ok();
}

void AppWizardServices::MsgBox(const QString& text)
{
    ui::MessageRequest request;
    request.message = text;
    m_wiring.app.environment().dialogs.message(request);
}

void AppWizardServices::DisplayHelpFile(const QString& name)
{
    // Without a help engine nothing happens, not even a message. Text the viewer reports goes
    // through MsgBox; the lambda captures this object, which must therefore outlive its use.
    if (m_wiring.helpEngine)
        ui::DisplayHelpFile(*m_wiring.helpEngine, m_wiring.helpLocation, name,
                            [this](const QString& message) { MsgBox(message); });
}

int64_t AppWizardServices::lookUpMakeAndModel(QString& make, QString& model) const
{
    return m_wiring.records.lookUpMakeAndModel(make, model);
}

void AppWizardServices::storeMakeAndModel(const QString& make, const QString& model)
{
    m_wiring.records.storeMakeAndModel(make, model);
}

void AppWizardServices::markDisplayIdentified()
{
    // A record that cannot be refreshed stays as it was; the next identification tries again.
    (void)m_wiring.records.markDisplayIdentified();
}

bool AppWizardServices::DoingAmbientLight() const { return m_wiring.app.DoingAmbientLight(); }

}  // namespace zentyr::app
