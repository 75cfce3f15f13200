#pragma once
// The display tracker as a measuring window reaches it when it opens: the current display
// object is replaced by one of a calibration kind that keeps its state
// (LutorixTracker.ReplaceCurrent, then Globals.RefreshGammaObject). The program binds it to the
// globals; tests to the rig or to a double.
#include "common/plugins/IGamma.h"

#include <memory>

namespace zentyr::engine {

// LutorixTracker.kGTCalG: the gray-only calibration kind.
inline constexpr int kGrayOnlyKind = 1;

class IDisplayTracker {
public:
    virtual ~IDisplayTracker() = default;
    // The new current display object; nullptr when there is no tracker or display object.
    virtual std::unique_ptr<plugins::IGamma> ReplaceCurrent(int kind) = 0;
};

}  // namespace zentyr::engine
