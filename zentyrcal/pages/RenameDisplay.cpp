#include "zentyrcal/pages/RenameDisplay.h"

#include "common/texts/Vosk3_10_StringsCHANGED.h"
#include "zentyrcal/pages/OneLinePrompt.h"

namespace zentyr::pages {

int RenameDisplay::DoModal(ui::DialogService& dialogs, QString& name)
{
    // The old name above the field that offers it for editing.
    const QString oldName = name;
    return oneLinePrompt(dialogs, texts::Vosk3_10_StringsCHANGED::MenuItem_RenameDisplay(), oldName, name, kMaxLength);
}

}  // namespace zentyr::pages
