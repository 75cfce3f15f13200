#include "zentyrcal/pages/RenameDisplay.h"

#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "common/ui/DialogService.h"

namespace zentyr::pages {

int RenameDisplay::DoModal(ui::DialogService& dialogs, QString& name)
{
    ui::TextPromptRequest request;
    request.title = texts::Vosk3_10_StringsCHANGED::MenuItem_RenameDisplay();
    request.prompt = name;  // the old name above the field that offers it for editing
    request.defaultText = name;
    request.maxLength = kMaxLength;
    const ui::TextPromptAnswer answer = dialogs.textPrompt(request);
    name = answer.field;
    return answer.cancelled ? kCancel : kOK;
}

}  // namespace zentyr::pages
