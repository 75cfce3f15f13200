#pragma once
// What the recalibration page does with the display tuning of the current display: whether
// its profile is tuned, untuning it, and loading the display's LUT from its profile again.
#include "common/plugins/GammaObject.h"

#include <cstdint>

namespace zentyr::pages {

class DisplayTuning {
public:
    virtual ~DisplayTuning() = default;
    // ZentyrTune.Active: the display's current profile carries QV01.
    virtual bool Active(const plugins::GammaObject& gamma) = 0;
    // ZentyrTune.Remove: 0, or the status of the step that failed (the profile then stays tuned).
    virtual int64_t Remove(const plugins::GammaObject& gamma) = 0;
    // LoadLUTFromProfile of the calibration library; its result is of no use to the page.
    virtual void LoadLUTFromProfile(const plugins::GammaObject& gamma) = 0;
};

}  // namespace zentyr::pages
