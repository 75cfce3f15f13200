#pragma once
// The sheet's page factory: the real pages where they exist, the stand-in pages elsewhere.
#include "zentyrcal/app/WizardSheet.h"

#include "common/ui/DialogService.h"
#include "common/ui/builder/BuildContext.h"
#include "zentyrcal/pages/CalibrationSettingsParts.h"

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::pages {

// The pages' own kinds (the display chooser pane), added to a registry.
void registerWizardPageKinds(ui::builder::KindRegistry& kinds);

class PlaceSensorWorld;
class SoftProofWorld;
class ProfileSaveWorld;
class ProfileOverviewWorld;
class DisplayTuning;

// The context is copied, its kinds joined by the pages' own; what it points to, the dialog
// service and the pages' worlds must outlive the pages. Without its world page 1, page 55 or
// pages 2 and 46, or page 23 stay stand-ins; without a tuning no display counts as tuned on page 47. popups: the target popups' operations of the settings pages;
// none leaves their popups empty.
app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                                PlaceSensorWorld* placeSensor = nullptr,
                                                SoftProofWorld* softProof = nullptr,
                                                TargetPopupOperations* popups = nullptr,
                                                ProfileSaveWorld* profileSave = nullptr,
                                                ProfileOverviewWorld* overview = nullptr,
                                                DisplayTuning* tuning = nullptr);

}  // namespace zentyr::pages
