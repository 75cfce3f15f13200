// The step lists of the tracks: check calibration, display identification, display
// matching and profile only. These builders make their own opening entries; none of them
// asks for the header.
#include "zentyrcal/app/StepListTables.h"

namespace zentyr::app {
namespace {

using enum Step;
using enum StepRule;
using enum StepBatch;

// The ends of the calibration tracks, the same in check calibration, matching and profile only.
constexpr StepEntry kTrackViewCalibration[] = {
    {Welcome, kDone}, {SelectWorkflow, kDone},     {Calibration, kDone},
    {Save, kDone},    {ViewCalibration, kCurrent}, {Overview, kPending},
};
constexpr StepEntry kTrackOverview[] = {
    {Welcome, kDone}, {SelectWorkflow, kDone},  {Calibration, kDone},
    {Save, kDone},    {ViewCalibration, kDone}, {Overview, kCurrent},
};
// The measuring page of check calibration and of profile only.
constexpr StepEntry kTrackPlaceSensor[] = {
    {Welcome, kDone}, {SelectWorkflow, kDone},     {Calibration, kCurrent}, {PlaceSensor, kCurrent},
    {Save, kPending}, {ViewCalibration, kPending}, {Overview, kPending},
};

// Check calibration.
constexpr StepEntry kCheckSettings[] = {
    {Welcome, kDone},
    {SelectWorkflow, kDone},
    {Calibration, kCurrent},
    {ChooseSettings, kCurrent},
    {PlaceSensor, kPending, Always, Starts},  // the second array
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
constexpr StepEntry kCheckSummary[] = {
    {Welcome, kDone},     {SelectWorkflow, kDone},     {Calibration, kCurrent}, {ChooseSettings, kDone},
    {PlaceSensor, kDone}, {ViewCalibration, kPending}, {Overview, kPending},
};
constexpr StepPageList kCheckCalibrationLists[] = {
    {pages(22), kNoHeader, kCheckSettings}, {pages(1), kNoHeader, kTrackPlaceSensor},
    {pages(29), kNoHeader, kCheckSummary},  {pages(0), kNoHeader, kTrackViewCalibration},
    {pages(23), kNoHeader, kTrackOverview},
};

// Display identification: "Make and Model" takes a row only while that step is shown.
constexpr StepEntry kIdentifyDisplayType[] = {
    {Welcome, kDone},
    {DisplaySelection, kCurrent},
    {MakeAndModel, kPending, VisibleIfMakeAndModel},
    {IdentifyControls, kPending},
    {Calibration, kPending},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
constexpr StepEntry kIdentifyMakeAndModel[] = {
    {Welcome, kDone},
    {DisplaySelection, kDone},
    {MakeAndModel, kCurrent, VisibleIfMakeAndModel},
    {IdentifyControls, kPending},
    {Calibration, kPending},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
// The display-technology page has no entry of its own: no row is current.
constexpr StepEntry kIdentifyTechnology[] = {
    {Welcome, kDone},
    {DisplaySelection, kDone},
    {MakeAndModel, kDone, VisibleIfMakeAndModel},
    {IdentifyControls, kPending},
    {Calibration, kPending},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
constexpr StepEntry kIdentifyControls[] = {
    {Welcome, kDone},
    {DisplaySelection, kDone},
    {MakeAndModel, kDone, VisibleIfMakeAndModel},
    {IdentifyControls, kCurrent},
    {Calibration, kPending},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
constexpr StepEntry kIdentifySettings[] = {
    {Welcome, kDone},          {DisplaySelection, kDone}, {MakeAndModel, kDone, VisibleIfMakeAndModel},
    {IdentifyControls, kDone}, {Calibration, kCurrent},   {ChooseSettings, kCurrent},
    {PlaceSensor, kPending},   {Save, kPending},          {ViewCalibration, kPending},
    {Overview, kPending},
};
constexpr StepPageList kIdentificationLists[] = {
    {pages(53, 25), kNoHeader, kIdentifyDisplayType}, {pages(51), kNoHeader, kIdentifyMakeAndModel},
    {pages(52), kNoHeader, kIdentifyTechnology},      {pages(15), kNoHeader, kIdentifyControls},
    {pages(21), kNoHeader, kIdentifySettings},
};

// Display matching: a passed sub-step stays current.
constexpr StepEntry kMatchSettings[] = {
    {Welcome, kDone},        {SelectWorkflow, kDone}, {Calibration, kCurrent},     {Unisync, kCurrent},
    {PlaceSensor, kPending}, {Save, kPending},        {ViewCalibration, kPending}, {Overview, kPending},
};
constexpr StepEntry kMatchPlaceSensor[] = {
    {Welcome, kDone},        {SelectWorkflow, kDone}, {Calibration, kCurrent},     {Unisync, kCurrent},
    {PlaceSensor, kCurrent}, {Save, kPending},        {ViewCalibration, kPending}, {Overview, kPending},
};
constexpr StepEntry kMatchSave[] = {
    {Welcome, kDone}, {SelectWorkflow, kDone},     {Calibration, kDone},
    {Save, kCurrent}, {ViewCalibration, kPending}, {Overview, kPending},
};
constexpr StepPageList kMatchingLists[] = {
    {pages(49, 41, 35, 34, 43), kNoHeader, kMatchSettings},
    {pages(1), kNoHeader, kMatchPlaceSensor},
    {pages(2), kNoHeader, kMatchSave},
    {pages(0), kNoHeader, kTrackViewCalibration},
    {pages(23), kNoHeader, kTrackOverview},
};

// Profile only: no page of its own for "Save".
constexpr StepPageList kProfileOnlyLists[] = {
    {pages(1), kNoHeader, kTrackPlaceSensor},
    {pages(0), kNoHeader, kTrackViewCalibration},
    {pages(23), kNoHeader, kTrackOverview},
};

}  // namespace

constinit const StepListTable kCheckCalibrationSteps{kCheckCalibrationLists};
constinit const StepListTable kIdentificationSteps{kIdentificationLists, true};
constinit const StepListTable kMatchingSteps{kMatchingLists};
constinit const StepListTable kProfileOnlySteps{kProfileOnlyLists};

}  // namespace zentyr::app
