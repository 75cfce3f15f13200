#include "zentyrcal/pages/WizardPageFactory.h"

#include "zentyrcal/app/StubPages.h"
#include "zentyrcal/pages/INF_Introduction.h"
#include "zentyrcal/pages/INF_SelectInterface.h"
#include "zentyrcal/pages/CLR_KelvinPages.h"
#include "zentyrcal/pages/TGT_CalibrationSettings.h"

namespace zentyr::pages {

app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs)
{
    return [context, dialogs = &dialogs, stubs = app::stubPageFactory()](int number) -> app::WizardPage* {
        switch (number) {
        case INF_Introduction::kNumber: return new INF_Introduction(context, dialogs);
        case INF_SelectInterface::kNumber: return new INF_SelectInterface(context);
        case TGT_CalibrationSettings::kNumber: return new TGT_CalibrationSettings(context, {dialogs, nullptr, {}});
        case CLR_KelvinPreset::kNumber: return new CLR_KelvinPreset(context);
        case CLR_KelvinSlider::kNumber: return new CLR_KelvinSlider(context);
        default: return stubs(number);
        }
    };
}

}  // namespace zentyr::pages
