/*
 * Carries button clicks and menu commands from a page to its sheet and the shared run state. Next,
 * Back and jumps act on the page the sheet currently shows, which need not be the object called.
 * For Next and jumps the shown page must agree to be left, its number goes on the return stack,
 * and the new number is set before the new page's help and OnSetActive run. FinishCreateSelf must
 * bind a page to its sheet first; until then navigation returns early. Handlers that change the
 * track do so before the jump, so the page entered already sees it.
 */
#include "zentyrcal/wizard/WizardPage.h"

#include "common/ui/NetbookControls.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardSheet.h"
#include "zentyrcal/wizard/WizardState.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPushButton>

namespace zentyr::app {
namespace {

// Pages whose OnKillActive still runs on Back: the soft-proof start and the advanced settings.
constexpr int kAdvancedSettingsPage = 22;

// The pages that belong to the identification track; WP_Back switches to that track when it lands
// on one of them.
bool isIdentificationPage(int number) { return number == 53 || number == 25 || number == 51 || number == 15; }

void enable(QAction* item)
{
    if (item)
        item->setEnabled(true);
}

void enableMenu(QMenu* menu, bool on)
{
    if (!menu)
        return;
    menu->setEnabled(on);
    // The entry in the menu bar or parent menu is the menu's action, so both get the same state.
    menu->menuAction()->setEnabled(on);
}

}  // namespace

WizardPage::WizardPage(QWidget* parent) : QWidget(parent) {}

MainWindowAccess* WizardPage::mainWindow() const
{
    WizardApp* app = mSheet ? mSheet->appIfWired() : nullptr;
    MainWindowAccess* main = app ? app->mainWindow() : nullptr;
    // instance() is taken only once exists() holds. A page standing in another window compares
    // unequal and gets nullptr.
    return main && main->exists() && window() == &main->instance() ? main : nullptr;
}

ui::WizardButtons* WizardPage::mainButtons() const
{
    MainWindowAccess* main = mainWindow();
    return main ? &main->wizardButtons() : nullptr;
}

// One state per run, also for a page with no sheet yet; the sheet and the tests reset it.
WizardState& WizardPage::state() const { return WizardState::shared(); }

void WizardPage::OnSetActive()
{
    // The main window is the one window with the wizard's buttons; its sheet holds this page.
    auto* buttons = dynamic_cast<ui::WizardButtons*>(window());
    // A page standing alone fails the cast and an unregistered page has no sheet; neither moves
    // the focus.
    if (!buttons || !mSheet)
        return;
    // Tab leads from Next into the sheet, and the keyboard starts on Next each time this runs.
    QWidget::setTabOrder(buttons->NextButton(), mSheet);
    buttons->NextButton()->setFocus();
}

// The base leaves cancel untouched, so its callers go on with their own action unless a page
// overrides this.
void WizardPage::OnButtonClick(bool&, int) {}

void WizardPage::FinishCreateSelf(WizardSheet& sheet, int number)
{
    mSheet = &sheet;
    mIndex = number;
    // The lambda borrows the sheet for this call only. It runs for a number missing from the
    // table, such as 44, and the file name is then empty.
    fHelpFileName = TranslateHelpIndex(number, [&sheet](const QString& text) { sheet.app().MsgBox(text); });
}

QString WizardPage::TranslateHelpIndex(int number, const std::function<void(const QString&)>& message)
{
    // Built once, at the first call. It covers 0 to 55 except 44, and the help numbers 100 to 108,
    // which lie beyond the sheet's page slots. Numbers can share a file, as 21 and 47 do, so a
    // file name does not lead back to one number.
    static const QHash<int, const char*> files{
        {0, "INF_ZentyrProof.htm"},
        {1, "CAL_PlaceSensor.htm"},
        {2, "CAL_SaveProfile.htm"},
        {3, "CAL_RemoveSensor.htm"},
        {4, "INF_SelectWorkflow.htm"},
        {5, "CLR_AdjustKelvinPresets.htm"},
        {6, "CLR_AdjustKelvinSlider.htm"},
        {7, "CLR_AdjustRGBGains.htm"},
        {8, "CRT_BlackLuminance.htm"},
        {9, "CRT_WhiteLuminance.htm"},
        {10, "INF_BeforeYouBegin.htm"},
        {11, "INF_InClosing.htm"},
        {12, "INF_Welcome.htm"},
        {13, "LCD_SetBlackLuminance.htm"},
        {14, "LCD_ResetFactoryDefaults.htm"},
        {15, "LCD_IdentifyControls.htm"},
        {16, "LCD_SetWhiteLuminanceB.htm"},
        {17, "LCD_SetWhiteLuminanceC.htm"},
        {18, "TGT_AmbientAnalysis.htm"},
        {19, "TGT_AmbientLight.htm"},
        {20, "TGT_SelectCurve.htm"},
        {21, "TGT_CalibrationSettings.htm"},
        {22, "TGT_AdvCalibrationSettings.htm"},
        {23, "INF_ProfileOverview.htm"},
        {24, "INF_ExpertConsole.htm"},
        {25, "TGT_DisplayType.htm"},
        {26, "TGT_SelectTarget.htm"},
        {27, "TGT_CurrentSettings.htm"},
        {28, "TGT_SelectWhitePoint.htm"},
        {29, "TGT_CheckCalSummary.htm"},
        {30, "TGT_CheckCalibration.htm"},
        {31, "Unisync.htm"},
        {32, "UnisyncOne-1.htm"},
        {33, "UnisyncOne-3.htm"},
        {34, "MeasureAmbientLight.htm"},
        {35, "UnisyncOne-3.htm"},
        {36, "TGT_GrayBalancedCalibration.htm"},
        {37, "TGT_GrayBalanceRefinement.htm"},
        {38, "TGT_WhiteLuminanceReduction.htm"},
        {39, "TGT_ZentyrCertification.htm"},
        {40, "TGT_NewDisplay.htm"},
        {41, "UnisyncOne-2.htm"},
        {42, "UnisyncMany-1.htm"},
        {43, "UnisyncMany-2.htm"},
        {45, "TGT_Luminance.htm"},
        {46, "CAL_ProfileCreated.htm"},
        {47, "TGT_CalibrationSettings.htm"},
        {48, "TGT_SpecifyLuminanceValues.htm"},
        {49, "UnisyncOne-1.htm"},
        {50, "INF_SelectDisplay.htm"},
        {51, "TGT_MakeModel.htm"},
        {52, "TGT_DisplayTechnology.htm"},
        {53, "kTGT_Monitor.htm"},
        {54, "INF_SoftproofWorkflow.htm"},
        {55, "INF_SoftproofStart.htm"},
        {100, "HLP_AdvancedPreferences.htm"},
        {101, "TGT_CreateCurve.htm"},
        {102, "HLP_CurvesWindow.htm"},
        {103, "INF_ExpertConsole.htm"},
        {104, "HLP_ICCSettings.htm"},
        {105, "HLP_InformationWindow.htm"},
        {106, "HLP_MeasuredLuminanceMode.htm"},
        {107, "HLP_Preferences.htm"},
        {108, "INF_ZentyrTray.htm"},
    };
    if (const char* file = files.value(number, nullptr))
        return QString::fromLatin1(file);
    // An empty function is accepted; the caller then gets just the empty string.
    if (message)
        message(QStringLiteral("WizardPage.TranslateHelpIndex - unknown index %1").arg(number));
    return {};
}

namespace {

// Makes number the shown page: its panel, its interactive help, its OnSetActive.
void enter(WizardSheet& sheet, int number)
{
    // The number goes first because CurrentPage() looks the page up by it. Callers have already
    // checked that the number has a page, as the pointer is used unchecked below.
    sheet.setCurrentNumber(number);
    WizardPage* page = sheet.CurrentPage();
    sheet.help().DisplayWizardPageHelp(page);
    page->OnSetActive();
}

}  // namespace

void WizardPage::WP_Next()
{
    bool cancel = false;
    // The page called sees the click first; when it cancels, nothing is asked of the shown page
    // and the return stack stays as it is.
    OnButtonClick(cancel, kButtonNext);
    if (cancel || !mSheet)
        return;
    WizardSheet& sheet = *mSheet;
    WizardPage* shown = sheet.CurrentPage();
    if (!shown || !shown->OnKillActive())
        return;
    const int left = sheet.currentNumber();
    // Pushed before the order is asked, so the page being left is what Back finds later. Without a
    // wired order, NextPage(12) gives 12: 12 is pushed and then entered again.
    sheet.PushReturn(left);
    const int next = sheet.NextPage(left);
    // The order answers -1 at the end of the wizard.
    if (next == -1) {
        sheet.app().DoQuit();
        return;
    }
    if (!sheet.page(next)) {
        // No page under that number: stay, and the step list shows the page again.
        WizardSheet::dropLastReturn();
        sheet.app().DoBeep();
        // NextPage has already announced the missing number, so the page that stays must be
        // announced once more.
        sheet.UpdateStatusBar(left);
        return;
    }
    // No status update is needed here, since NextPage has sent it for this number.
    enter(sheet, next);
}

void WizardPage::WP_Back()
{
    bool cancel = false;
    OnButtonClick(cancel, kButtonBack);
    if (cancel || !mSheet)
        return;
    WizardSheet& sheet = *mSheet;
    WizardState& shared = state();
    if (WizardPage* shown = sheet.CurrentPage();
        shown && (shown->mIndex == kSoftProofStartPage || shown->mIndex == kAdvancedSettingsPage))
        shown->OnKillActive();  // its answer is not asked: Back goes on
    // Read after OnKillActive, so a track set there counts, and before the changes below.
    const bool wasIdentification = shared.track() == kTrackIdentification;
    // On an empty stack PopReturn beeps and gives the current number, so the current page is
    // simply entered again. A popped number without a page also beeps and stays, and that entry is
    // used up.
    int target = sheet.PopReturn();
    if (!sheet.page(target)) {
        sheet.app().DoBeep();
        target = sheet.currentNumber();
    }
    sheet.setCurrentNumber(target);
    sheet.help().DisplayWizardPageHelp(sheet.CurrentPage());
    // The track follows the page Back reaches: going from identification to 12 or 10 ends that
    // track, while reaching 53, 25, 51 or 15 from another track resumes it. From identification to
    // 51 nothing changes. This comes before OnSetActive so that the page starts under its own
    // track.
    if (wasIdentification && (target == 12 || target == 10))
        shared.setTrack(kTrackNormal);
    else if (!wasIdentification && isIdentificationPage(target))
        shared.setTrack(kTrackIdentification);
    if (WizardPage* shown = sheet.CurrentPage())
        shown->OnSetActive();
    sheet.UpdateStatusBar(sheet.currentNumber());
}

bool WizardPage::WP_Go(int number)
{
    if (!mSheet)
        return false;
    WizardSheet& sheet = *mSheet;
    WizardPage* shown = sheet.CurrentPage();
    if (!shown || !shown->OnKillActive())
        return false;
    // Pushed before the target is checked; dropLastReturn takes it off again when the number has
    // no page, so Back does not return to a page that was never left.
    sheet.PushReturn(sheet.currentNumber());
    if (!sheet.page(number)) {
        WizardSheet::dropLastReturn();
        sheet.app().DoBeep();
        return false;
    }
    enter(sheet, number);
    // Unlike in WP_Next, no NextPage call has reported this number, so it is reported here.
    sheet.UpdateStatusBar(number);
    return true;
}

void WizardPage::WP_Help()
{
    bool cancel = false;
    OnButtonClick(cancel, kButtonHelp);
    // The file is that of the page called, not of the sheet's current page.
    if (!cancel && mSheet)
        mSheet->app().DisplayHelpFile(fHelpFileName);
}

void WizardPage::WP_Action()
{
    bool cancel = false;
    // The base has no action of its own, so cancel is not read; a page does its work in its
    // OnButtonClick override.
    OnButtonClick(cancel, kButtonAction);
}

void WizardPage::EditDisplayInformation()
{
    if (!mSheet)
        return;
    WizardState& shared = state();
    const int before = shared.track();
    // The pages entered see the identification track; a refused jump keeps the old one.
    shared.setTrack(kTrackIdentification);
    // Two or more displays start at 53, a single one at 25.
    if (!WP_Go(mSheet->app().displayCount() >= 2 ? 53 : 25)) {
        shared.setTrack(before);
        return;
    }
    // Also removes the page WP_Go has just pushed, so Back cannot walk from identification into
    // the earlier workflow.
    WizardSheet::ClearReturn();
}

void WizardPage::Event_EnableMenuItems()
{
    if (!mSheet)
        return;
    const WizardMenus menus = mSheet->app().wizardMenus();
    // Items are only ever switched on here; off the normal track it is the Go and Action menus as
    // a whole that are disabled.
    for (QAction* item : menus.items)
        enable(item);
    const bool normal = state().track() == kTrackNormal;
    enableMenu(menus.go, normal);
    enableMenu(menus.action, normal);
}

bool WizardPage::handleMenuItem(const QString& item)
{
    using Handler = bool (WizardPage::*)();
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("MenuItemEditDisplayInformation"), &WizardPage::MenuItemEditDisplayInformation_Action},
        {QStringLiteral("MenuItemGoBeforeAfter"), &WizardPage::MenuItemGoBeforeAfter_Action},
        {QStringLiteral("MenuItemGoBeforeYouBegin"), &WizardPage::MenuItemGoBeforeYouBegin_Action},
        {QStringLiteral("MenuItemGoCheckCalibration"), &WizardPage::MenuItemGoCheckCalibration_Action},
        {QStringLiteral("MenuItemGoCurrentSettings"), &WizardPage::MenuItemGoCurrentSettings_Action},
        {QStringLiteral("MenuItemGoFullCalibration"), &WizardPage::MenuItemGoFullCalibration_Action},
        {QStringLiteral("MenuItemGoSelectDisplay"), &WizardPage::MenuItemGoSelectDisplay_Action},
        {QStringLiteral("MenuItemGoSelectTarget"), &WizardPage::MenuItemGoSelectTarget_Action},
        {QStringLiteral("MenuItemGoWelcome"), &WizardPage::MenuItemGoWelcome_Action},
        {QStringLiteral("MenuItemMatchDisplays"), &WizardPage::MenuItemMatchDisplays_Action},
    };
    const Handler handler = handlers.value(item, nullptr);
    // An unknown name gives a null member pointer, and the test then answers false without a call.
    return handler && (this->*handler)();
}

bool WizardPage::jumpHandled(int number)
{
    WP_Go(number);
    return true;  // the command is handled whether or not the jump took place
}

bool WizardPage::MenuItemEditDisplayInformation_Action()
{
    EditDisplayInformation();
    return true;
}

bool WizardPage::MenuItemGoBeforeAfter_Action() { return jumpHandled(0); }

bool WizardPage::MenuItemGoBeforeYouBegin_Action() { return jumpHandled(10); }

bool WizardPage::MenuItemGoCheckCalibration_Action() { return jumpHandled(30); }

bool WizardPage::MenuItemGoCurrentSettings_Action() { return jumpHandled(27); }

bool WizardPage::MenuItemGoFullCalibration_Action()
{
    // Without a sheet the command still counts as handled, as in jumpHandled.
    if (!mSheet)
        return true;
    WizardApp& app = mSheet->app();
    const int displays = app.displayCount();
    // Set before the jump, so the page entered can already read it.
    app.setFullCalibration(true);
    // Page 50 needs both several displays and a non-zero flavor: two displays with flavor 0 go to
    // 1, as does a single display.
    WP_Go(displays >= 2 && app.AppFlavor() != 0 ? 50 : 1);
    return true;
}

bool WizardPage::MenuItemGoSelectDisplay_Action() { return jumpHandled(50); }

bool WizardPage::MenuItemGoSelectTarget_Action() { return jumpHandled(26); }

bool WizardPage::MenuItemGoWelcome_Action() { return jumpHandled(12); }

bool WizardPage::MenuItemMatchDisplays_Action()
{
    // Set before the jump, so page 31 is entered on the matching track.
    state().setTrack(kTrackMatching);
    WP_Go(31);
    WizardSheet::ClearReturn();
    return true;
}

}  // namespace zentyr::app
