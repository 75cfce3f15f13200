#include "zentyrcal/app/AppAlerts.h"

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

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zentyr::app {
namespace {

// The file system's own removal: unlink for files and links, rmdir for empty folders.
int64_t removeFromDisk(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const QFileInfo info(path);
    const bool folder = info.isDir() && !info.isSymLink();
    const int failed = folder ? ::rmdir(native.constData()) : ::unlink(native.constData());
    return failed ? errno : 0;
}

}  // namespace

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
    if (!window || !m_env.layout)
        return;
    const QRect screen = m_env.layout->mainScreen();
    const double factor = halfway ? 0.5 : 0.25;
    const int top = static_cast<int>(screen.top() + (screen.height() - window->height()) * factor);
    const int left = static_cast<int>(screen.left() + (screen.width() - window->width()) * 0.5);
    window->move(left, top);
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
    return m_env.remover ? m_env.remover(path) : removeFromDisk(path);
}

int64_t AppAlerts::DeleteEntireFolder(const base::Folder& folder, bool continueOnError)
{
    if (!folder)
        return 0;
    const QFileInfo self(*folder);
    if (!self.exists() && !self.isSymLink())
        return 0;
    if (self.isSymLink() || !self.isDir())
        return remove(*folder);  // a link stands for itself, even one to a folder

    QStringList subfolders, others;
    const QFileInfoList items =
        QDir(*folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : items)
        (item.isDir() && !item.isSymLink() ? subfolders : others) << item.filePath();

    int64_t firstError = 0;
    const auto failed = [&](int64_t code) {
        if (code == 0)
            return false;
        if (firstError == 0)
            firstError = code;
        return !continueOnError;
    };
    for (const QString& item : others)
        if (failed(remove(item)))
            return firstError;
    for (const QString& item : subfolders)
        if (failed(DeleteEntireFolder(item, continueOnError)))
            return firstError;
    return firstError != 0 ? firstError : remove(*folder);
}

}  // namespace zentyr::app
