#pragma once
// The task that refines a loaded correction: gray patches from white downwards are measured
// and the red, green and blue LUT curves, each a spline through 17 control points, are moved
// at the points 16 … 3 until every gray has the target's chromaticity. One point per tick
// (code 99), or a few where a move taken back is tried again smaller; passes repeat until one
// moves nothing or the pass limit is reached.
#include "common/colour/Spline.h"
#include "common/store/device/VideoLut.h"
#include "zentyrcal/engine/CoreSample.h"

#include <array>
#include <memory>

namespace zentyr::engine {

inline constexpr int kNumRefinePoints = 17;
// A LUT of fewer than two entries per channel has no curve to refine.
inline constexpr int64_t kLutTooSmall = 1134;

class CoreIterative : public CoreSample {
public:
    explicit CoreIterative(EngineContext context);

    int64_t Dispatch(int64_t& completed) override;
    // One control point; finished is True when refinement is over. A non-zero result (a
    // failed LUT read or reading) ends the run; nothing is written after it.
    virtual int64_t RefineCalibration(bool& finished);

    // The gray level of control point i, and its LUT index in a table of entryCount entries.
    static int64_t refineLevel(int64_t point);
    static int64_t refineIndex(int64_t entryCount, int64_t point);

    int64_t mRefinePoint = 16;
    int64_t mLutMovement = 0;
    int64_t mEntryCount = 0;
    store::ChannelArray mRedLUT{0}, mGrnLUT{0}, mBluLUT{0};
    std::array<std::unique_ptr<colour::Spline>, 3> mLutSpline;
    std::array<XYZ, kNumRefinePoints> mAfter{};
    std::array<bool, kNumRefinePoints> mAfterValid{}, mPointRefined{};
    std::array<int64_t, kNumRefinePoints> mLastRedChange{}, mLastGrnChange{}, mLastBluChange{};
    std::array<double, kNumRefinePoints> mLastTargetDiff{};
    // Half the move last taken back at each point, in LUT entries, tried on the next tick; all
    // zero when none is waiting.
    std::array<std::array<int64_t, 3>, kNumRefinePoints> mRetryMove{};

private:
    // Reads the LUT and lays the splines through it; a failed read's code (nothing changed).
    int64_t startPass();
    // Linear splines through the LUT's channels at the refinement points.
    void layThroughPoints(std::array<std::unique_ptr<colour::Spline>, 3>& splines,
                          const std::array<const store::ChannelArray*, 3>& lut) const;
    // The three channels again: the LUT the first pass began with, moved between the points by
    // what the splines have moved since.
    void rebuildLUT();
    std::array<store::ChannelArray, 3> mPassLUT;                 // as the first pass read it
    std::array<std::unique_ptr<colour::Spline>, 3> mPassSpline;  // its points
    // One point's reading and, when it is off its target, its step and the reading after; a
    // failed reading's code.
    int64_t refinePoint(int64_t p, double& lastLuminance);
    bool retryPending(int64_t p) const;
    // On from point p to the next, unless a smaller move waits at p; at the pass's end, whether
    // refining is finished.
    void endStep(int64_t p, double lastLuminance, bool& finished);
};

}  // namespace zentyr::engine
