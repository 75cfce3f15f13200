// The calibration program's four measuring windows over the measuring screens: on every one,
// in every state, each control is on the window, none over another shown with it, none over
// the sensor's spot and the patch check's reach (the analysis program's windows over the same
// screens: tests/zentyrcalqorvel/windows/measuring/PromptWindowTest.cpp).
#include "tests/support/MeasuringScreens.h"
#include "zentyrcal/engine/CalibrateDialog.h"
#include "zentyrcal/engine/PreCalDialog.h"
#include "zentyrcal/engine/ProfileDialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace zentyr::engine {
namespace {

using namespace ui::measuring;
using test::PlacedControl;

std::vector<PlacedControl> calibrationControls(const CalibrateLayout& l)
{
    return {
        {"progress bar", l.progressBar},
        {"Cancel", l.cancel},
        {"Continue", l.cont},
        {"\"Measuring…\"", l.finishMsg1, Measuring | Ended},
        {"the message line", l.finishMsg2, Measuring | Adjusting},
        {"the message line at the end", l.finishMsg2AtEnd, Ended},
        {"the readout", l.curVal, Adjusting},
        {"the luminance bar", l.barDisplay, Adjusting},
        {"\"Click update…\"", l.updateMsg, Adjusting},
        {"Update", l.update, Adjusting},
        {"the check button", l.check, Adjusting},
    };
}

std::vector<PlacedControl> preCalibrationControls(const PreCalLayout& l)
{
    std::vector<PlacedControl> controls{
        {"progress bar", l.progressBar, Measuring},
        {"Cancel", l.cancel},
        {"\"Measuring…\"", l.finishMsg1},
        {"\"Adjust your display's RGB sliders…\"", l.finishMsg3, Adjusting},
        {"\"Click update…\"", l.finishMsg2, Adjusting},
        {"Update", l.update, Adjusting},
        {"Continue", l.cont},
        {"the readings", l.panel, Adjusting},
    };
    if (l.split())
        controls.push_back({"the balance chart", l.chart, Adjusting});
    return controls;
}

std::vector<PlacedControl> runControls(const MeasuringRunDialog::Layout& l)
{
    return {
        {"progress bar", l.progressBar},
        {"Cancel", l.cancel},
        {"Continue", l.continueButton},
        {"\"Measuring Display\"", l.finishMsg1},
        {"the message line", l.finishMsg2},
    };
}

TEST(MeasuringLayout, EveryWindowKeepsItsControlsOnItNoneOverAnotherAndTheSensorsSpotClear)
{
    for (const QSize size : test::kMeasuringScreens) {
        SCOPED_TRACE(test::screenName(size));
        const QRect window(QPoint(0, 0), size);
        const QRect clear = keptClear(window);
        {
            SCOPED_TRACE("the calibration window");
            test::expectLaidOut(window, clear, calibrationControls(calibrateLayout(size, clear)));
        }
        {
            SCOPED_TRACE("the pre-calibration window");
            test::expectLaidOut(window, clear, preCalibrationControls(preCalLayout(size, clear, 128)));
        }
        for (const auto& [name, lift] : {std::pair{"the profiling window", 0},
                                         std::pair{"the validation window", MeasuringRunDialog::kValidationLift}}) {
            SCOPED_TRACE(name);
            test::expectLaidOut(window, clear, runControls(MeasuringRunDialog::layoutFor(size, lift, clear)));
        }
    }
}

// The sensor's spot is the middle of the display the window covers, wherever that display
// stands on the desktop.
TEST(MeasuringLayout, TheSpotKeptClearIsTheMiddleOfTheDisplayTheWindowCovers)
{
    const QRect second(1920, 0, 683, 384);
    const QRect clear = keptClear(second);
    EXPECT_TRUE(clear.contains(QPoint(683 / 2, 384 / 2)));
    EXPECT_EQ(clear, keptClear(QRect(QPoint(0, 0), second.size())));
    test::expectLaidOut(QRect(QPoint(0, 0), second.size()), clear,
                        calibrationControls(calibrateLayout(second.size(), clear)));
}

}  // namespace
}  // namespace zentyr::engine
