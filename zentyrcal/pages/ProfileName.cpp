/*
 * Runs the one-line prompt with the profile-name texts and returns its result unchanged, so kOK
 * and kCancel must keep the same values as kPromptOK and kPromptCancel.
 */
#include "zentyrcal/pages/ProfileName.h"

#include "common/texts/Vosk3_10_WizardStrings.h"
#include "zentyrcal/pages/OneLinePrompt.h"

namespace zentyr::pages {

int ProfileName::DoModal(ui::DialogService& dialogs, QString& name)
{
    return oneLinePrompt(dialogs, texts::Vosk3_10_WizardStrings::IDS_CAL_ProfileName4(),
                         texts::Vosk3_10_WizardStrings::IDS_CAL_ProfileName(), name, kMaxLength);
}

}  // namespace zentyr::pages
