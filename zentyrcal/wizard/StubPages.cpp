/*
 * Records the calls a wizard page receives and answers them from preset scripts.
 */
#include "zentyrcal/wizard/StubPages.h"

#include <algorithm>
#include <iterator>

namespace zentyr::app {

void StubPage::OnSetActive()
{
    // Counted before the base call and the script, so onEnter already sees this entry.
    ++entered;
    WizardPage::OnSetActive();
    if (onEnter)
        onEnter();
}

bool StubPage::OnKillActive()
{
    ++asked;
    return leaves;
}

void StubPage::OnButtonClick(bool& cancel, int type)
{
    buttons.append(type);
    // Without a script, cancel keeps the caller's value.
    if (onButton)
        onButton(cancel, type);
}

WizardSheet::PageFactory stubPageFactory()
{
    return [](int number) -> WizardPage* {
        const bool hasPage = std::find(std::begin(kWizardPageNumbers), std::end(kWizardPageNumbers), number) !=
            std::end(kWizardPageNumbers);
        return hasPage ? new StubPage(number) : nullptr;
    };
}

}  // namespace zentyr::app
