#include "zentyrcal/pages/ProfileName.h"

#include "common/texts/Vosk3_10_WizardStrings.h"
#include "common/ui/DialogService.h"

namespace zentyr::pages {

int ProfileName::DoModal(ui::DialogService& dialogs, QString& name)
{
    ui::TextPromptRequest request;
    request.title = texts::Vosk3_10_WizardStrings::IDS_CAL_ProfileName4();
    request.prompt = texts::Vosk3_10_WizardStrings::IDS_CAL_ProfileName();
    request.defaultText = name;
    request.maxLength = kMaxLength;
    const ui::TextPromptAnswer answer = dialogs.textPrompt(request);
    name = answer.field;
    return answer.cancelled ? kCancel : kOK;
}

}  // namespace zentyr::pages
