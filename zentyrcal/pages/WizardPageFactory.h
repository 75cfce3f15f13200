#pragma once
// The sheet's page factory: the real pages where they exist, the stand-in pages elsewhere.
#include "zentyrcal/wizard/WizardSheet.h"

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
class BeforeAfterWorld;
class RoomLightWorld;
class ExpertConsoleWorld;
class TargetSaveWorld;

class DisplayTuning;

// What the real pages reach outside the wizard, one world each; a page whose world is missing
// stays a stand-in (pages 1 and 35, 55, 2 and 46, 23, 34 and 18, 0, 43, 24). popups: the target
// popups' operations of the settings pages; none leaves their popups empty. tuning: the display
// tuning page 47 resets; none: no display counts as tuned.
struct PageWorlds {
    PlaceSensorWorld* placeSensor = nullptr;
    SoftProofWorld* softProof = nullptr;
    TargetPopupOperations* popups = nullptr;
    ProfileSaveWorld* profileSave = nullptr;
    ProfileOverviewWorld* overview = nullptr;
    RoomLightWorld* roomLight = nullptr;
    ExpertConsoleWorld* expert = nullptr;
    BeforeAfterWorld* beforeAfter = nullptr;
    TargetSaveWorld* saveTarget = nullptr;
    DisplayTuning* tuning = nullptr;
};

// The context is copied, its kinds joined by the pages' own; what it points to, the dialog
// service and the worlds must outlive the pages.
app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                                const PageWorlds& worlds = {});

}  // namespace zentyr::pages
