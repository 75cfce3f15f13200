#pragma once
// The wizard's pages made once when the sheet opens (OpenMonitor, the sheet's createPages
// hook), and the two checks over the attached displays.
#include "common/store/records/RecordGamma.h"
#include "zentyrcal/wizard/WizardSheet.h"

namespace zentyr::store {
class DisplayInfo;
}

namespace zentyr::app {

class WizardWorld;

// The pages every program mode has, in the order they are made; the soft-proof pages 54 and
// 55 come first where soft proofing is offered.
inline constexpr int kPageCreationOrder[] = {12, 53, 25, 51, 52, 29, 20, 18, 15, 6,  5,  1,  2,
                                             46, 0,  34, 35, 41, 43, 4,  21, 24, 49, 22, 23, 47};

// Makes and registers every page from makePage. A page that fails to be made stops the rest;
// the pages before it stay registered.
void OpenMonitor(WizardSheet& sheet, const WizardSheet::PageFactory& makePage);
// OpenMonitor as the sheet's createPages hook.
std::function<void(WizardSheet&)> openMonitorHook(WizardSheet::PageFactory makePage);

// The first display, in the tracker's order, without a record or without a display type;
// isNew false and display nullptr when every display has both.
void CheckForNewMonitor(WizardWorld& world, bool& isNew, store::RecordGamma*& display);
// Some attached display has a "LastCalibrated" in its record of `records`.
bool CheckForCalibratedMonitor(WizardWorld& world, const store::DisplayInfo& records);

}  // namespace zentyr::app
