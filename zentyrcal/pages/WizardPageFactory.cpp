#include "zentyrcal/pages/WizardPageFactory.h"

#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/Pane.h"
#include "zentyrcal/app/StubPages.h"
#include "zentyrcal/pages/CLR_KelvinPages.h"
#include "zentyrcal/pages/INF_Introduction.h"
#include "zentyrcal/pages/INF_SelectInterface.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/TGT_CalibrationSettings.h"
#include "zentyrcal/pages/TGT_MonitorType.h"

#include <memory>

namespace zentyr::pages {

void registerWizardPageKinds(ui::builder::KindRegistry& kinds)
{
    kinds.add(SelectMonitorControl::kKind, ui::builder::paneKind<SelectMonitorControl>());
}

app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                                TargetPopupOperations* popups)
{
    // The program's kinds and the pages' own panes.
    auto kinds = std::make_shared<ui::builder::KindRegistry>(
        context.kinds ? *context.kinds : ui::builder::KindRegistry::withPlainKinds());
    registerWizardPageKinds(*kinds);
    ui::builder::BuildContext pages = context;
    pages.kinds = kinds.get();
    return [pages, kinds, dialogs = &dialogs, popups, stubs = app::stubPageFactory()](int number) -> app::WizardPage* {
        switch (number) {
        case INF_Introduction::kNumber: return new INF_Introduction(pages, dialogs);
        case INF_SelectInterface::kNumber: return new INF_SelectInterface(pages);
        case TGT_MonitorType::kNumber: return new TGT_MonitorType(pages, dialogs);
        case TGT_CalibrationSettings::kNumber: return new TGT_CalibrationSettings(pages, {dialogs, popups, {}});
        case CLR_KelvinPreset::kNumber: return new CLR_KelvinPreset(pages);
        case CLR_KelvinSlider::kNumber: return new CLR_KelvinSlider(pages);
        default: return stubs(number);
        }
    };
}

}  // namespace zentyr::pages
