#include "zentyrcal/pages/WizardPageFactory.h"

#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/Pane.h"
#include "zentyrcal/app/StubPages.h"
#include "zentyrcal/pages/CAL_PlaceSensor.h"
#include "zentyrcal/pages/CAL_ProfileOverview.h"
#include "zentyrcal/pages/INF_Introduction.h"
#include "zentyrcal/pages/INF_SelectInterface.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/TGT_MakeModel.h"
#include "zentyrcal/pages/TGT_MonitorType.h"

#include <memory>

namespace zentyr::pages {

void registerWizardPageKinds(ui::builder::KindRegistry& kinds)
{
    kinds.add(SelectMonitorControl::kKind, ui::builder::paneKind<SelectMonitorControl>());
}

app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                                PlaceSensorWorld* placeSensor)
{
    // The program's kinds and the pages' own panes.
    auto kinds = std::make_shared<ui::builder::KindRegistry>(
        context.kinds ? *context.kinds : ui::builder::KindRegistry::withPlainKinds());
    registerWizardPageKinds(*kinds);
    ui::builder::BuildContext pages = context;
    pages.kinds = kinds.get();
    return [pages, kinds, dialogs = &dialogs, placeSensor,
            stubs = app::stubPageFactory()](int number) -> app::WizardPage* {
        switch (number) {
        case CAL_PlaceSensor::kNumber:
            return placeSensor ? new CAL_PlaceSensor(pages, *dialogs, *placeSensor) : stubs(number);
        case INF_Introduction::kNumber: return new INF_Introduction(pages, dialogs);
        case INF_SelectInterface::kNumber: return new INF_SelectInterface(pages);
        case TGT_MonitorType::kNumber: return new TGT_MonitorType(pages, dialogs);
        case TGT_MakeModel::kNumber: return new TGT_MakeModel(pages, dialogs);
        case CAL_ProfileOverview::kNumber: return new CAL_ProfileOverview(pages);
        default: return stubs(number);
        }
    };
}

}  // namespace zentyr::pages
