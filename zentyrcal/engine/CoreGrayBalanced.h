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

    void DownloadCorrectionGB();
    void DownloadCorrectionGBFast();

private:
    // The uncorrected black, white and primaries, then the display object as a gray-balanced one.
    plugins::IGamma& storeUncorrected();
    void finishCorrection(bool channels);
};

}  // namespace zentyr::engine
