#pragma once
// The pages that embed the display chooser (SelectMonitorControl): the chooser tells its host
// through this one call after every change of its popup it handled, so that the host shows
// what it shows for the display that is current now.
//
// Calling order:
//  1. The host sets itself as the chooser's m_ownerPage in the chooser's Open event; while
//     m_ownerPage is empty the chooser tells nobody.
//  2. On a change of the popup the chooser first does its own work: a display row makes that
//     display current (gGamma and the tracker) and, with m_switchImmidiately, commits it at
//     once; "Rename..." runs the rename dialog; a separator row goes back to the row chosen
//     before.
//  3. Then it calls OnMonitorSelectPopupChange once, on the main thread, with the chosen
//     display already current. The call also comes after the rename and separator rows, when
//     the current display has not changed: an implementer refreshes from the current display
//     every time (or does nothing).
//  4. While the chooser's popup is hidden a change is not handled and nothing is called,
//     except during a one-click calibration start.
//
// The implementers:
//   page 25 TGT_MonitorType                 marks the current display's type as the chosen one
//   page 21 TGT_CalibrationSettings         refills and reselects its target popups, updates the
//                                           display technology line
//   page 47 TGT_RecalibrationSettings       the same for its popups while it is on show, then its
//                                           last-calibration date, profile name, tune warning
//                                           and display technology
//   page 24 TGT_ExpertCalibrationSettings   reinitialises its controls from the current display
//                                           (the chooser itself is not reinitialised)
//   page 53 TGT_Monitor                     nothing
namespace zentyr::pages {

class MultimonitorWizardPage {
public:
    virtual ~MultimonitorWizardPage() = default;
    virtual void OnMonitorSelectPopupChange() = 0;
};

}  // namespace zentyr::pages
