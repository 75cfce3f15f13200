#include "common/ui/DialogService.h"

namespace zentyr::ui {

const char* dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Alert: return "alert";
    case DialogKind::TextPrompt: return "text prompt";
    case DialogKind::Confirm: return "confirmation";
    case DialogKind::Error: return "error";
    }
    return "dialog";
}

DialogRequest DialogService::toRequest(const AlertRequest& alert)
{
    DialogRequest request;
    request.kind = DialogKind::Alert;
    request.title = alert.title;
    request.message = alert.message;
    request.buttons = alert.buttons;
    request.defaultButton = alert.defaultButton;
    request.cancelButton = alert.cancelButton;
    request.checkBoxText = alert.dontShowAgainText;
    request.checkBoxChecked = alert.dontShowAgainChecked;
    request.display = alert.display;
    request.placement = alert.placement;
    return request;
}

DialogRequest DialogService::toRequest(const TextPromptRequest& prompt)
{
    DialogRequest request;
    request.kind = DialogKind::TextPrompt;
    request.title = prompt.title;
    request.message = prompt.prompt;
    request.textField = true;
    request.defaultText = prompt.defaultText;
    request.maxTextLength = prompt.maxLength;
    if (prompt.showCancel)
        request.buttons << prompt.cancelCaption;
    request.buttons << prompt.okCaption;
    request.defaultButton = static_cast<int>(request.buttons.size()) - 1;
    request.cancelButton = prompt.showCancel && prompt.escapeCancels ? 0 : -1;
    request.display = prompt.display;
    request.placement = prompt.placement;
    return request;
}

DialogRequest DialogService::toRequest(const ConfirmRequest& confirm)
{
    DialogRequest request;
    request.kind = DialogKind::Confirm;
    request.title = confirm.title;
    request.message = confirm.message;
    // Cancel left of OK; Cancel takes both roles when it is the default, and a box without
    // Cancel lets Escape press OK.
    const int cancel = confirm.showCancel ? 0 : -1;
    const int ok = confirm.showCancel ? 1 : 0;
    if (confirm.showCancel)
        request.buttons << confirm.cancelCaption;
    request.buttons << confirm.okCaption;
    if (confirm.defaultButton == ConfirmAnswer::kCancel) {
        request.defaultButton = cancel;
        request.cancelButton = confirm.showCancel ? cancel : ok;
    } else {
        request.defaultButton = ok;
        request.cancelButton = confirm.showCancel ? cancel : ok;
    }
    if (confirm.useDontShowAgain)
        request.checkBoxText = confirm.dontShowAgainText;
    request.suppressionKey = confirm.suppressionKey;
    request.display = confirm.display;
    request.placement = confirm.placement;
    return request;
}

DialogRequest DialogService::toRequest(const ErrorRequest& error)
{
    DialogRequest request;
    request.kind = DialogKind::Error;
    request.title = error.title;
    request.message = error.message;
    if (!error.where.isEmpty() || !error.what.isEmpty())
        request.details = QStringList{error.where, error.what};
    if (!error.helpCaption.isEmpty())
        request.buttons << error.helpCaption;
    request.buttons << error.okCaption;
    // Neither Return nor Escape presses a button of the error dialog.
    request.defaultButton = -1;
    request.cancelButton = -1;
    request.display = error.display;
    request.placement = error.placement;
    return request;
}

AlertAnswer DialogService::alert(const AlertRequest& request)
{
    const DialogRequest shown = toRequest(request);
    const DialogOutcome outcome = run(shown);
    return {outcome.button, !shown.checkBoxText.isEmpty() && outcome.checked};
}

TextPromptAnswer DialogService::textPrompt(const TextPromptRequest& request)
{
    const DialogRequest shown = toRequest(request);
    const DialogOutcome outcome = run(shown);
    const int ok = static_cast<int>(shown.buttons.size()) - 1;
    if (outcome.button != ok)
        return {true, {}};
    QString reply = outcome.text;
    if (request.maxLength > 0)
        reply.truncate(request.maxLength);
    return {false, reply};
}

ConfirmAnswer DialogService::confirm(const ConfirmRequest& request)
{
    const DialogRequest shown = toRequest(request);
    const DialogOutcome outcome = run(shown);
    ConfirmAnswer answer;
    answer.dontShowAgain = request.useDontShowAgain && outcome.checked;
    const int ok = request.showCancel ? 1 : 0;
    if (outcome.button == ok)
        answer.code = ConfirmAnswer::kOk;
    else if (request.showCancel && outcome.button == 0)
        answer.code = ConfirmAnswer::kCancel;
    return answer;
}

ErrorAnswer DialogService::error(const ErrorRequest& request)
{
    const DialogRequest shown = toRequest(request);
    const DialogOutcome outcome = run(shown);
    const int ok = static_cast<int>(shown.buttons.size()) - 1;
    if (outcome.button == ok)
        return ErrorAnswer::Ok;
    if (outcome.button == 0 && ok == 1)
        return ErrorAnswer::Help;
    return ErrorAnswer::Closed;
}

}  // namespace zentyr::ui
