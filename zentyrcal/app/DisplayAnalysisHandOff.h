#pragma once
// The start of the display-analysis program from the main window: a new hand-off object
// (Qorvel_Timer) made and started once; the caller keeps no reference to it.
namespace zentyr::app {

class DisplayAnalysisHandOff {
public:
    virtual ~DisplayAnalysisHandOff() = default;
    virtual void GoDisplayAnalysis() = 0;
};

}  // namespace zentyr::app
