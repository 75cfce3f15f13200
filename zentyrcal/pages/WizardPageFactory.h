#pragma once
// The sheet's page factory: the real pages where they exist, the stand-in pages elsewhere.
#include "zentyrcal/app/WizardSheet.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"

namespace zentyr::pages {

class PlaceSensorWorld;

// The context is copied; what it points to, the dialog service and the place-the-sensor
// page's world must outlive the pages. Without that world page 1 stays a stand-in.
app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                                PlaceSensorWorld* placeSensor = nullptr);

}  // namespace zentyr::pages
