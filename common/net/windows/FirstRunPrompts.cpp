/*
 * Asks a yes/no question through the dialog service instead of a window of its own, and stores the
 * answer as a Boolean preference.
 */
#include "common/net/windows/FirstRunPrompts.h"

#include "common/store/prefs/Preferences.h"
#include "common/ui/DialogService.h"

namespace zentyr::net {
namespace {

void askYesNo(ui::DialogService& dialogs, store::Preferences& preferences, const char* question, const char* note,
              const char* key)
{
    ui::ConfirmRequest request;
    request.message = dialogs.caption(question) + QStringLiteral("\n\n") + dialogs.caption(note);
    request.okCaption = dialogs.caption("DialogStrings.IDS_YES");
    request.cancelCaption = dialogs.caption("DialogStrings.IDS_NO");
    request.showCancel = true;
    const ui::ConfirmAnswer answer = dialogs.confirm(request);
    // The box's cancel code means No here. Any other code is no answer and must not be stored as
    // false.
    if (answer.code == ui::ConfirmAnswer::kOk || answer.code == ui::ConfirmAnswer::kCancel)
        preferences.SetValue(QString::fromLatin1(key), answer.code == ui::ConfirmAnswer::kOk);
}

}  // namespace

void ShareInformationPrompt(ui::DialogService& dialogs, store::Preferences& preferences)
{
    // Same texts and key as the window class of this name in FirstRunPrompt.h; change them
    // together.
    askYesNo(dialogs, preferences, "SoftwareUpdateSTRs.IDS_ShareInformation1",
             "SoftwareUpdateSTRs.IDS_ShareInformation2", "shareInformation");
}

}  // namespace zentyr::net
