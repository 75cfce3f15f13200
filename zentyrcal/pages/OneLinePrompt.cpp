/*
 * Passes one text prompt to the dialog service; text is both the starting value and the result,
 * overwritten before the cancelled flag is turned into 2 or 1.
 */
#include "zentyrcal/pages/OneLinePrompt.h"

#include "common/ui/DialogService.h"

namespace zentyr::pages {

int oneLinePrompt(ui::DialogService& dialogs, const QString& title, const QString& prompt, QString& text, int maxLength)
{
    ui::TextPromptRequest request;
    request.title = title;
    request.prompt = prompt;
    request.defaultText = text;
    request.maxLength = maxLength;
    const ui::TextPromptAnswer answer = dialogs.textPrompt(request);
    text = answer.field;
    return answer.cancelled ? kPromptCancel : kPromptOK;
}

}  // namespace zentyr::pages
