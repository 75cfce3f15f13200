// The calibration program's four measuring windows over the measuring screens: on every one,
// in every state, each declared control is on the window, none over another shown with it,
// none over what the sensor needs clear; the declaration is the window's own controls (the
// analysis program's windows over the same screens: tests/zentyrcalqorvel/windows/measuring/
// PromptWindowTest.cpp).
#include "common/ui/Patch.h"
#include "tests/common/ui/TwoScreens.h"
#include "tests/support/MeasuringScreens.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/engine/CalibrateDialog.h"
#include "zentyrcal/engine/PreCalDialog.h"
#include "zentyrcal/engine/ProfileDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zentyr::engine {
namespace {

using namespace ui::measuring;
using namespace zentyr::test;

// Each window's rule on a window covering a display.
struct Rule {
    const char* name;
    std::function<Layout(const QRect&)> layout;
};
const Rule kRules[] = {
    {"the calibration window", [](const QRect& w) { return calibrateLayout(w); }},
    {"the pre-calibration window", [](const QRect& w) { return preCalLayout(w, 128); }},
    {"the profiling window", [](const QRect& w) { return MeasuringRunDialog::layoutFor(w, 0); }},
    {"the validation window",
     [](const QRect& w) { return MeasuringRunDialog::layoutFor(w, MeasuringRunDialog::kValidationLift); }},
};

// The four windows opened on the right display, 1920 x 1080.
class MeasuringLayout : public EngineFixture {
protected:
    MeasuringLayout() { gamma.handle = kRightDisplay; }
    EngineContext windowContext()
    {
        EngineContext c = context();
        c.tracker = &tracker;
        return c;
    }
    EngineDialogWorld ui;
    FakeTracker tracker{gamma};
};

TEST_F(MeasuringLayout, EveryWindowKeepsItsControlsOnItNoneOverAnotherAndTheSensorsSpotClear)
{
    for (const QSize size : kMeasuringScreens) {
        SCOPED_TRACE(screenName(size));
        for (const QPoint at : {QPoint(0, 0), QPoint(1920, 0)}) {
            const QRect window(at, size);
            for (const Rule& rule : kRules) {
                SCOPED_TRACE(rule.name);
                const Layout layout = rule.layout(window);
                EXPECT_TRUE(layout.whole);
                expectLaidOut(QRect(QPoint(0, 0), size), sensorsAreaOn(window), layout);
            }
        }
    }
    // The declaration is the window's own: every control standing on it declared, at its place.
    {
        SCOPED_TRACE("the calibration window");
        CalibrateDialog window(ui.world.context, windowContext(), {});
        expectTheDeclarationIsTheWindows(window, calibrateLayout(window.geometry()), Measuring, window.Patch1());
        window.Event_Completed();
        expectTheDeclarationIsTheWindows(window, calibrateLayout(window.geometry()), Ended, window.Patch1());
    }
    {
        SCOPED_TRACE("the pre-calibration window");
        PreCalDialog window(ui.world.context, windowContext());
        expectTheDeclarationIsTheWindows(window, preCalLayout(window.geometry(), 128), Adjusting, window.Patch1());
    }
    {
        SCOPED_TRACE("the profiling window");
        ProfileDialog window(ui.world.context, windowContext(), {});
        expectTheDeclarationIsTheWindows(window, MeasuringRunDialog::layoutFor(window.geometry(), 0), Measuring,
                                         window.mPatch);
    }
}

// The pre-calibration's bar stands above all three of its messages, which keep their order
// under it, each 2 below the one before: nothing is lifted on a display that holds the rule.
TEST(PreCalLayout, TheBarStandsAboveAllThreeMessagesAndNothingIsLifted)
{
    for (const QSize size : kMeasuringScreens) {
        if (size.width() < 800 || size.height() < 600)
            continue;
        SCOPED_TRACE(screenName(size));
        const Layout l = preCalLayout(QRect(QPoint(0, 0), size), 128);
        EXPECT_EQ(l.place("DProgressBar1").top(), size.height() - 24 - 42 - 24 - 20 - 20);
        EXPECT_EQ(l.place("FinishMsg1").top(), l.place("DProgressBar1").bottom() + 3);
        EXPECT_EQ(l.place("FinishMsg3").top(), l.place("FinishMsg1").bottom() + 3);
        EXPECT_EQ(l.place("FinishMsg2").top(), l.place("FinishMsg3").bottom() + 3);
        EXPECT_EQ(l.place("FinishMsg2").bottom() + 1, size.height() - 14) << "the last message 14 above the edge";
        EXPECT_EQ(l.place("ID_Cancel").top(), l.place("DProgressBar1").top());
    }
}

// At 640 x 360 the calibration window's controls stand near their rule's places, each moved
// only as far as it must: the brightness display where the rule puts it, the bottom row under
// the spot, nothing packed into the top left; at the end the two lines in their order.
TEST(CalibrateLayout, OnTheSmallestScreenEachControlMovesOnlyAsFarAsItMust)
{
    const QSize size(640, 360);
    const QRect window(QPoint(0, 0), size);
    const Layout l = calibrateLayout(window);
    EXPECT_TRUE(l.whole);
    EXPECT_EQ(l.place("m_CurVal").topLeft(), QPoint(426, 120)) << "the readout moved from its place";
    const int underTheSpot = sensorsAreaOn(window).bottom();
    for (const char* low : {"DProgressBar1", "ID_Cancel", "ID_Continue", "m_CheckBlackWhite"})
        EXPECT_GT(l.place(low).top(), underTheSpot) << low << " not under the spot";
    for (const char* right : {"m_CurVal", "m_BarDisplay", "UpdateMsg", "ID_Update"})
        EXPECT_GT(l.place(right).left(), size.width() / 2) << right << " in the left half";
    EXPECT_EQ(l.place("ID_Continue").right(), size.width() - 1) << "the bottom row moved only back onto the window";
    EXPECT_EQ(l.place("FinishMsg2", Ended).top(), l.place("FinishMsg1", Ended).bottom() + 3)
        << "at the end the second line under the first";
}

}  // namespace
}  // namespace zentyr::engine
