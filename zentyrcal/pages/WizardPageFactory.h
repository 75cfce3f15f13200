#pragma once
// The sheet's page factory: the real pages where they exist, the stand-in pages elsewhere.
#include "zentyrcal/app/WizardSheet.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"

namespace zentyr::pages {

// The context is copied; what it points to, and the dialog service, must outlive the pages.
app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs);

}  // namespace zentyr::pages
