#pragma once
// The pages that embed the display chooser: the chooser tells its host after every change of
// the popup it handled, once the current display (gGamma and the tracker) is the one now
// shown; the host then refreshes what it shows for that display. Nothing is told while the
// chooser has no host.
namespace zentyr::pages {

class MultimonitorWizardPage {
public:
    virtual ~MultimonitorWizardPage() = default;
    virtual void OnMonitorSelectPopupChange() = 0;
};

}  // namespace zentyr::pages
