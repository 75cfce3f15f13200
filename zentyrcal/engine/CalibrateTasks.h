#pragma once
// The calibration task variants: each picks the engine class whose steps it can run and
// writes its step list for the display's type and luminance mode. G runs on a gray-only
// display object, GB on a gray-balanced one; I adds the LUT refinement, L the measured
// luminance steps. The lists are tables in CalibrateGammaLists.cpp and
// CalibrateGrayBalancedLists.cpp. A variant asked for a luminance mode it has no list for
// leaves the list empty, which the engine refuses before the run starts.
#include "zentyrcal/engine/CoreGrayBalanced.h"

namespace zentyr::engine {

class CalibrateG : public CoreSample {
public:
    using CoreSample::CoreSample;
    // Selector 99 (the display-matching brightness measurement) gives the white-point list.
    void InitTaskList(int64_t listId) override;
    int64_t Dispatch(int64_t& completed) override;
};

class CalibrateGI : public CoreIterative {
public:
    using CoreIterative::CoreIterative;
    void InitTaskList(int64_t listId) override;
};

class CalibrateGL : public CoreLuminance {
public:
    using CoreLuminance::CoreLuminance;
    void InitTaskList(int64_t listId) override;
};

class CalibrateGIL : public CoreLuminance {
public:
    using CoreLuminance::CoreLuminance;
    void InitTaskList(int64_t listId) override;
};

class CalibrateGB : public CoreGrayBalanced {
public:
    using CoreGrayBalanced::CoreGrayBalanced;
    void InitTaskList(int64_t listId) override;
};

class CalibrateGBL : public CoreGrayBalanced {
public:
    using CoreGrayBalanced::CoreGrayBalanced;
    void InitTaskList(int64_t listId) override;
};

// The room-light profile set CalibrateGBL_ARLS is in RoomLightProfileSet.h.

}  // namespace zentyr::engine
