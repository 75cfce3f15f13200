/*
 * Answers which features the interface level opens and carries out two switches, the correction
 * and the mode. Both do the step that can fail or be refused first and change the shared AppState
 * afterwards, so the state and the menu marks follow what really happened. The main window and the
 * menu items may be absent, and the steps that need them are then left out.
 */
#include "zentyrcal/app/AppGates.h"

#include "common/store/records/DeviceSupport.h"
#include "common/texts/DialogStrings.h"
#include "common/texts/Vosk3_10_Strings.h"
#include "common/ui/DialogService.h"
#include "common/ui/WindowPlacement.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppUtils.h"
#include "zentyrcal/wizard/MainWindowAccess.h"

#include <QAction>

namespace zentyr::app {
namespace {

void setMark(QAction* item, bool checked)
{
    if (!item)
        return;  // the current menu bar has no such item
    item->setCheckable(true);
    item->setChecked(checked);
}

}  // namespace

int AppGates::level() const { return Utils::AppFlavor(m_env.globals); }

// At level 2 the first question is false and the second true, so the rest are not asked. At level
// 0, or an unknown 7, all five are false.
bool AppGates::levelOneOrAbove() const
{
    // Asked in this order, stopping at the first true answer.
    return IsRunningAsBrann() || IsRunningAsVantri() || IsRunningAsZarkel() || IsRunningAsZentyr() ||
        IsRunningAsZentyrBrann();
}

void AppGates::markCorrection(bool on)
{
    // The two menu items are set as opposites from one value, so they cannot both be ticked.
    m_state.isCalibrationOn = on;
    setMark(m_env.globals.MenuItemCalibrationOn, on);
    setMark(m_env.globals.MenuItemCalibrationOff, !on);
}

int64_t AppGates::ToolsCorrectionEnable(bool enable)
{
    if (!m_env.gamma || !m_env.gamma->exists())
        return kNoDisplayObject;
    AppGamma& gamma = *m_env.gamma;
    int64_t result = 0;
    if (enable) {
        // The display object's flag is switched before the load, which is why a failed load has to
        // switch it back below.
        gamma.GammaOn();
        result = gamma.ApplyCorrection(1, 0);
    } else {
        gamma.GammaOff();
        result = gamma.SetLinear();
    }
    if (result != 0) {
        // The video card still holds what it held: say so everywhere.
        if (enable)
            gamma.GammaOff();
        else
            gamma.GammaOn();
        // If ApplyCorrection returns 5, GammaOff follows and 5 goes to the caller; isCalibrationOn
        // and the menu marks stay untouched.
        return result;
    }
    markCorrection(enable);
    return result;
}

void AppGates::SwitchToMode(const QString& mode)
{
    // The text is compared with the translated captions, so a caller must pass the caption in the
    // current language. Any other text changes nothing.
    if (mode.compare(texts::Vosk3_10_Strings::IDS_Shortcut_CalibrationAssistant(), Qt::CaseInsensitive) == 0) {
        if (m_env.mainWindow)
            m_env.mainWindow->instance().show();
        m_state.fIsWizard = true;
        m_state.fIsConsole = false;
        return;
    }
    if (mode.compare(texts::Vosk3_10_Strings::IDS_Shortcut_ExpertConsole(), Qt::CaseInsensitive) == 0)
        switchToConsole();
}

void AppGates::switchToConsole()
{
    // Without a main window no page has chosen another display, and asking would make one.
    const bool moved = m_state.AppDialogExists && m_env.mainWindow && m_env.mainWindow->currentPageMonitorChanged();
    // The question is put only when the display was changed and the current one is not the first
    // in the display list.
    if (moved && m_env.gamma && !m_env.gamma->isFirstGammaObject()) {
        const display::DisplayId id = m_env.gamma->GetMonitorHandle();
        const QString name =
            m_env.displayFacts ? store::DeviceSupport::GetMonitorNameNEW(*m_env.displayFacts, id) : QString();
        ui::ConfirmRequest request;
        request.message = texts::Vosk3_10_Strings::IDS_MovingToAnotherDisplay().replace(QLatin1String("%1"), name);
        request.showCancel = true;
        request.cancelCaption = texts::DialogStrings::IDS_Cancel();
        request.okCaption = texts::DialogStrings::IDS_OK();
        request.defaultButton = 1;
        request.display = 0;
        request.placement = 1;
        // Any answer but OK leaves the mode flags and the window as they were.
        if (m_env.dialogs.confirm(request).code != ui::ConfirmAnswer::kOk)
            return;
        if (m_env.placement)
            m_env.placement->PositionWindowOnThisDevice(&m_env.mainWindow->instance(), id, 1);
    }
    // The assistant's window is hidden, not closed, so a later switch back can show the same one.
    m_state.fIsConsole = true;
    m_state.fIsWizard = false;
    if (m_state.AppDialogExists && m_env.mainWindow)
        m_env.mainWindow->instance().hide();
}

}  // namespace zentyr::app
