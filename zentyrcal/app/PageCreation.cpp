/*
 * Registers the wizard's pages in a fixed order when a sheet opens, and walks the attached
 * displays, from index 0 up to the first null, for one that is new or one already calibrated.
 */
#include "zentyrcal/app/PageCreation.h"

#include "zentyrcal/wizard/WizardApp.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/wizard/WizardWorld.h"

namespace zentyr::app {

void OpenMonitor(WizardSheet& sheet, const WizardSheet::PageFactory& makePage)
{
    if (sheet.app().IsSoftProofAllowed())
        sheet.AddSoftProofPages();
    for (int number : kPageCreationOrder)
        sheet.registerPage(number, makePage(number));
}

std::function<void(WizardSheet&)> openMonitorHook(WizardSheet::PageFactory makePage)
{
    return [makePage = std::move(makePage)](WizardSheet& sheet) { OpenMonitor(sheet, makePage); };
}

void CheckForNewMonitor(WizardWorld& world, bool& isNew, store::RecordGamma*& display)
{
    isNew = false;
    // The output parameter is also the loop variable: it stays on the display found, or ends null.
    // With two complete displays, index 2 gives null and isNew stays false.
    for (int i = 0; (display = world.display(i)); ++i) {
        // The record is asked before the type.
        if (display->mDI_Index() == -1 ||
            display->field(store::RecordGamma::Field::mDisplayType) == store::gamma_codes::kTypeUnspecified) {
            isNew = true;
            return;
        }
    }
}

bool CheckForCalibratedMonitor(WizardWorld& world, const store::DisplayInfo& records)
{
    // An empty value counts as not calibrated.
    for (int i = 0; const store::RecordGamma* display = world.display(i); ++i)
        if (!records.GetValue(*display, QStringLiteral("LastCalibrated"), {}).isEmpty())
            return true;
    return false;
}

}  // namespace zentyr::app
