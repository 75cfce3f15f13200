#include "zentyrcal/pages/WizardPageFactory.h"

#include "zentyrcal/app/StubPages.h"
#include "zentyrcal/pages/CAL_ProfileOverview.h"
#include "zentyrcal/pages/INF_Introduction.h"
#include "zentyrcal/pages/INF_SelectInterface.h"

namespace zentyr::pages {

app::WizardSheet::PageFactory wizardPageFactory(const ui::builder::BuildContext& context, ui::DialogService& dialogs)
{
    return [context, dialogs = &dialogs, stubs = app::stubPageFactory()](int number) -> app::WizardPage* {
        switch (number) {
        case INF_Introduction::kNumber: return new INF_Introduction(context, dialogs);
        case INF_SelectInterface::kNumber: return new INF_SelectInterface(context);
        case CAL_ProfileOverview::kNumber: return new CAL_ProfileOverview(context);
        default: return stubs(number);
        }
    };
}

}  // namespace zentyr::pages
