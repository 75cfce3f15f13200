#pragma once
// The task behind the gray-balanced calibrations: it hands the display object the red, green
// and blue ramps with the gray ramp (code 102), or the gray ramp alone while the object keeps
// the channel ramps it holds (code 103), and tells when the channel ramps are due again.
#include "zentyrcal/engine/CoreLuminance.h"

namespace zentyr::engine {

class CoreGrayBalanced : public CoreLuminance {
public:
    using CoreLuminance::CoreLuminance;

    int64_t Dispatch(int64_t& completed) override;
    // True when the red, green and blue ramps must be measured in this run.
    virtual bool FullCalGB();

    void DownloadCorrectionGB() { (void)handOverGB(true, false); }
    void DownloadCorrectionGBFast() { (void)handOverGB(false, false); }

protected:
    // The hand-over of codes 102 (with the channel ramps) and 103 (the gray ramp alone): the
    // uncorrected readings, the ramps, the correction, its date and the history record. With
    // stopOnFailure the first non-zero code of the ramps or the correction is answered at once
    // (nothing dated or recorded); without it the results are not examined.
    int64_t handOverGB(bool channels, bool stopOnFailure);
};

}  // namespace zentyr::engine
