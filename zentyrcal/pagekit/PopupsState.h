#pragma once
// The run-wide state of the target popups (Popups.h).
namespace zentyr::pages {

// What the module keeps across calls for the whole run: one first-addition flag per select
// operation that appends rows (only the first appended row of a kind gets a separator, never
// reset) and the file popups' four counters. The application owns one; tests make their own.
struct PopupsState {
    bool gammaFirstAddition = true;
    bool luminanceFirstAddition = true;
    bool whitePointFirstAddition = true;
    int mFirstOtherCurve = 0;
    int mFirstOtherTarget = 0;
    int mOriginalCurveCount = 0;
    int mOriginalTargetCount = 0;
};

}  // namespace zentyr::pages
