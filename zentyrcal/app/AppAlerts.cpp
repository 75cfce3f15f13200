#include "zentyrcal/app/AppAlerts.h"

#include "common/base/FolderRemoval.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/DialogService.h"
#include "common/ui/WindowPlacement.h"
#include "platform/system/SystemServices.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

namespace zentyr::app {

bool AppAlerts::alert(const QString& message, std::optional<display::DisplayId> boxDisplay, bool withDontShowAgain,
                      bool showCancel, bool keepPlacement)
{
    ui::AlertRequest request;
    request.message = message;
    request.showCancel = showCancel;
    request.onMainScreen = keepPlacement;
    if (!keepPlacement) {
        if (withDontShowAgain && boxDisplay)
            request.display = *boxDisplay;
        else if (m_env.gamma && m_env.gamma->exists())
            request.display = m_env.gamma->GetMonitorHandle();
    }
    if (withDontShowAgain) {
        m_state.fDSA = false;
        request.offerDontShow = true;
        request.dontShowTicked = false;
    }
    const ui::AlertAnswer answer = m_env.dialogs.alert(request);
    m_state.fUserCancel = answer.cancelled;
    if (withDontShowAgain)
        m_state.fDSA = answer.dontShow;
    return m_state.fUserCancel;
}

bool AppAlerts::DoAlert(const QString& message, bool withDontShowAgain, bool showCancel, bool keepPlacement)
{
    return alert(message, std::nullopt, withDontShowAgain, showCancel, keepPlacement);
}

bool AppAlerts::DoScreenCenteredAlert(const QString& message, display::DisplayId gammaDisplay, bool withDontShowAgain,
                                      bool showCancel, bool keepPlacement)
{
    return alert(message, gammaDisplay, withDontShowAgain, showCancel, keepPlacement);
}

bool AppAlerts::DoTextPrompt(const QString& title, const QString& prompt, const QString& mask, QString& reply)
{
    ui::TextPromptRequest request;
    request.title = title;
    request.prompt = prompt;
    request.mask = mask;
    request.defaultText = reply;
    request.maxLength = kPromptMaxLength;
    const ui::TextPromptAnswer answer = m_env.dialogs.textPrompt(request);
    m_state.fUserCancel = answer.cancelled;
    reply = answer.cancelled ? QString() : answer.reply;
    return m_state.fUserCancel;
}

void AppAlerts::DoBeep()
{
    if (m_env.system)
        (void)m_env.system->beep();  // a desktop without a sound stays silent
}

void AppAlerts::DoCenterOnMainScreen(QWidget* window, bool halfway)
{
    if (m_env.layout)
        ui::DoCenterOnMainScreen(*m_env.layout, window, halfway);
}

void AppAlerts::DoActivate()
{
    if (m_env.activate)
        m_env.activate();
}

void AppAlerts::DisableDontShowAgain()
{
    store::Preferences* prefs = m_env.globals.gNewPrefs.get();
    if (!prefs)
        return;
    for (const QString& key : kDontShowAgainKeys)
        if (!prefs->GetValueBoolean(key))
            prefs->SetValue(key, true);
}

int64_t AppAlerts::remove(const QString& path) const
{
    return m_env.remover ? m_env.remover(path) : base::removeFromDisk(path);
}

int64_t AppAlerts::DeleteEntireFolder(const base::Folder& folder, bool continueOnError)
{
    return base::DeleteEntireFolder(folder, continueOnError, [this](const QString& path) { return remove(path); });
}

}  // namespace zentyr::app
