#include "zentyrcal/pages/WizardPageFactory.h"

#include "zentyrcal/app/StubPages.h"
#include "zentyrcal/pages/CAL_PlaceSensor.h"
#include "zentyrcal/pages/INF_Introduction.h"
#include "zentyrcal/pages/INF_SelectInterface.h"

namespace zentyr::pages {

app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs,
                                                PlaceSensorWorld* placeSensor)
{
    return [context, dialogs = &dialogs, placeSensor, stubs = app::stubPageFactory()](int number) -> app::WizardPage* {
        switch (number) {
        case CAL_PlaceSensor::kNumber:
            return placeSensor ? new CAL_PlaceSensor(context, *dialogs, *placeSensor) : stubs(number);
        case INF_Introduction::kNumber: return new INF_Introduction(context, dialogs);
        case INF_SelectInterface::kNumber: return new INF_SelectInterface(context);
        default: return stubs(number);
        }
    };
}

}  // namespace zentyr::pages
