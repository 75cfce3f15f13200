// The step lists of the normal route by program mode: full (2), medium (1) and simplest
// (any other). The full and medium modes share their entries after the header; inside the
// calibration part a sub-step the flow has reached is current, never done.
#include "zentyrcal/app/StepListTables.h"

namespace zentyr::app {
namespace {

using enum Step;
using enum StepRule;
using enum StepBatch;

// Before the calibration part: the four main steps pending (the simplest mode's page 53 too).
constexpr StepEntry kMainStepsPending[] = {
    {Calibration, kPending}, {Save, kPending}, {ViewCalibration, kPending}, {Overview, kPending}};
// The workflow choice of the full mode, which asks for no header.
constexpr StepEntry kChooseWorkflow[] = {
    {Welcome, kDone}, {SelectWorkflow, kCurrent},  {Calibration, kPending},
    {Save, kPending}, {ViewCalibration, kPending}, {Overview, kPending},
};

// The calibration part; a conditional sub-step travels in an array of its own.
constexpr StepEntry kSettingsSteps[] = {
    {Calibration, kCurrent},
    {ChooseSettings, kCurrent},
    {AdjustSettings, kPending, IfKelvin, Alone},
    {RoomLight, kPending, IfRoomLight, Alone},
    {PlaceSensor, kPending, Always, Starts},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
// The colour-temperature pages list "Adjust Settings" whatever the display offers.
constexpr StepEntry kColourTemperatureSteps[] = {
    {Calibration, kCurrent},
    {ChooseSettings, kCurrent},
    {AdjustSettings, kCurrent},
    {RoomLight, kPending, IfRoomLight, Alone},
    {PlaceSensor, kPending, Always, Starts},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
constexpr StepEntry kRoomLightSteps[] = {
    {Calibration, kCurrent},
    {ChooseSettings, kCurrent},
    {AdjustSettings, kCurrent, IfKelvin, Alone},
    {RoomLight, kCurrent, IfRoomLight, Alone},
    {PlaceSensor, kPending, Always, Starts},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};
constexpr StepEntry kPlaceSensorSteps[] = {
    {Calibration, kCurrent},
    {ChooseSettings, kCurrent},
    {AdjustSettings, kCurrent, IfKelvin, Alone},
    {RoomLight, kCurrent, IfRoomLight, Alone},
    {PlaceSensor, kCurrent, Always, Starts},
    {Save, kPending},
    {ViewCalibration, kPending},
    {Overview, kPending},
};

// After the calibration part.
constexpr StepEntry kSaveCurrent[] = {
    {Calibration, kDone}, {Save, kCurrent}, {ViewCalibration, kPending}, {Overview, kPending}};
constexpr StepEntry kViewCalibrationCurrent[] = {
    {Calibration, kDone}, {Save, kDone}, {ViewCalibration, kCurrent}, {Overview, kPending}};
constexpr StepEntry kOverviewCurrent[] = {
    {Calibration, kDone}, {Save, kDone}, {ViewCalibration, kDone}, {Overview, kCurrent}};

// The header marks the set-up steps by its argument: 12 on the welcome page and on 10, the
// page's own id on the set-up pages, 0 (all done) from the calibration settings on.
constexpr StepPageList kFullModeLists[] = {
    {pages(12, 10), 12, kMainStepsPending},    {pages(53, 25, 51, 15, 52), kHeaderOfPage, kMainStepsPending},
    {pages(4), kNoHeader, kChooseWorkflow},    {pages(21, 22, 24, 47), 0, kSettingsSteps},
    {pages(5, 6), 0, kColourTemperatureSteps}, {pages(18, 34), 0, kRoomLightSteps},
    {pages(1), 0, kPlaceSensorSteps},          {pages(2), 0, kSaveCurrent},
    {pages(0), 0, kViewCalibrationCurrent},    {pages(23), 0, kOverviewCurrent},
};

constexpr StepPageList kMediumModeLists[] = {
    {pages(12, 10), 12, kMainStepsPending},
    {pages(53, 25, 51, 15, 52), kHeaderOfPage, kMainStepsPending},
    {pages(21, 47), 0, kSettingsSteps},
    {pages(5, 6), 0, kColourTemperatureSteps},
    {pages(18, 34), 0, kRoomLightSteps},
    {pages(1), 0, kPlaceSensorSteps},
    {pages(2), 0, kSaveCurrent},
    {pages(0), 0, kViewCalibrationCurrent},
    {pages(23), 0, kOverviewCurrent},
};

// The simplest mode: "Calibration" is done from the measuring page on, and a passed sub-step
// stays current.
constexpr StepEntry kSmallWelcome[] = {
    {Welcome, kCurrent},     {DisplayType, kPending}, {MakeAndModel, kPending, VisibleIfMakeAndModel},
    {Calibration, kPending}, {Finish, kPending},
};
constexpr StepEntry kSmallDisplayType[] = {
    {Welcome, kDone},        {DisplayType, kCurrent}, {MakeAndModel, kPending, VisibleIfMakeAndModel},
    {Calibration, kPending}, {Finish, kPending},
};
constexpr StepEntry kSmallMakeAndModel[] = {
    {Welcome, kDone},        {DisplayType, kDone}, {MakeAndModel, kCurrent, VisibleIfMakeAndModel},
    {Calibration, kPending}, {Finish, kPending},
};
constexpr StepEntry kSmallPlaceSensor[] = {
    {Welcome, kDone},     {DisplayType, kDone},    {MakeAndModel, kDone, VisibleIfMakeAndModel},
    {Calibration, kDone}, {PlaceSensor, kCurrent}, {ViewResults, kPending},
    {Finish, kPending},
};
constexpr StepEntry kSmallViewResults[] = {
    {Welcome, kDone},     {DisplayType, kDone},    {MakeAndModel, kDone, VisibleIfMakeAndModel},
    {Calibration, kDone}, {PlaceSensor, kCurrent}, {ViewResults, kCurrent},
    {Finish, kPending},
};
constexpr StepEntry kSmallFinish[] = {
    {Welcome, kDone},     {DisplayType, kDone}, {MakeAndModel, kDone, VisibleIfMakeAndModel},
    {Calibration, kDone}, {Finish, kCurrent},
};
constexpr StepPageList kSmallModeLists[] = {
    {pages(12, 10), kNoHeader, kSmallWelcome}, {pages(53), 53, kMainStepsPending},
    {pages(25), kNoHeader, kSmallDisplayType}, {pages(51), kNoHeader, kSmallMakeAndModel},
    {pages(1), kNoHeader, kSmallPlaceSensor},  {pages(0), kNoHeader, kSmallViewResults},
    {pages(2, 46), kNoHeader, kSmallFinish},
};

}  // namespace

constinit const StepListTable kFullModeSteps{kFullModeLists};
constinit const StepListTable kMediumModeSteps{kMediumModeLists};
constinit const StepListTable kSmallModeSteps{kSmallModeLists, true};

}  // namespace zentyr::app
