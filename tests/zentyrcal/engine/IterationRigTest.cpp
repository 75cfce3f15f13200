// The white-point loop and LUT refinement on the simulated rig: the reference panel (native
// white near 6990 K), a 6500 K target, the real calibration library and the simulated ZentyrC.
#include "common/colour/ColorSpaces.h"
#include "sim/colorimeter/Faults.h"
#include "sim/panel/PanelWorld.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/PanelGrayRamp.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/engine/LutDisplays.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/EngineBinding.h"
#include "zentyrcal/engine/CoreIterative.h"

#include <QCoreApplication>

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// A task of the given list on either task class.
template <typename Task>
class Listed : public Task {
public:
    Listed(EngineContext context, std::vector<StepCode> list) : Task(std::move(context)), m_list(std::move(list)) {}
    void InitTaskList(int64_t) override
    {
        for (size_t i = 0; i < m_list.size() && i < this->mTaskList.size(); ++i)
            this->mTaskList[i] = m_list[i];
    }

private:
    std::vector<StepCode> m_list;
};

// Uncorrected white, then the loop straight on the video LUT.
const std::vector<StepCode> kDirectLoop{0, 17, 54, 7, 10, 19, 84, 77, 18, 29, 33};
// A gray-only calibration, then the loop through its correction from the ramp's uncorrected white.
const std::vector<StepCode> kCorrectionLoop{0, 17, 54, 10, 19, 21, 98, 22, 23, 24, 56, 25, 95, 57, 84, 85, 18, 29, 33};
// A gray-only calibration refined at its control grays.
const std::vector<StepCode> kRefinedCalibration{0,  17, 54, 10, 19, 21, 98, 22, 23, 24,
                                                56, 25, 95, 57, 84, 99, 18, 29, 33};

// The chromaticity one level of a channel moves a control gray by at point 10 (level 159). A
// 2.2 power's light rises by a share that falls as the level rises, so a level moves a gray at
// point p by 10 / p of it: at the dim points more than the tolerance.
constexpr double kRefinementStep = 0.002;
constexpr int64_t kStepPoint = 10;

// A control gray's chromaticity tolerance at its luminance, cd/m².
double grayTolerance(double Y) { return Y < 10 ? 0.002 : 0.0015; }

struct Deviation {
    double dx, dy;
    double sum() const { return dx + dy; }
};

class IterationRigTest : public RigRunTest {
protected:
    CalibrationRig::Options options() const override
    {
        CalibrationRig::Options rig;
        rig.seed = seed();
        return rig;
    }
    // The colorimeter's noise.
    virtual uint64_t seed() const { return 1; }
    void SetUp() override
    {
        RigRunTest::SetUp();
        if (HasFatalFailure())
            return;
        using SetKelvin = void (*)(ZPObject*, int32_t);
        const auto setKelvin = reinterpret_cast<SetKelvin>(
            calibration.host.findMethod(gamma->object(), "SetTargetWhitePoint( color As Integer )"));
        ASSERT_NE(setKelvin, nullptr);
        setKelvin(gamma->object(), 6500);
        ASSERT_EQ(gamma->GetTargetKelvin(), 6500);
        displays = std::make_unique<LutDisplays>(calibration.rig.displays());
    }
    EngineContext context()
    {
        EngineContext c;
        c.gamma = gamma.get();
        c.sensor = sensor.get();
        c.dialogs = &calibration.rig.dialogs();
        c.preferences = calibration.globals->gNewPrefs.get();
        c.app = &app;
        c.mainWindow = &mainWindow;
        c.record = record.get();
        c.history = &history;
        c.displays = displays.get();
        c.clock = calibration.rig.sharedClock();
        c.programMode = [] { return int64_t(2); };
        return c;
    }
    template <typename Task>
    int64_t run(std::vector<StepCode> list, std::function<void(Task&)> onTick = {})
    {
        window = std::make_unique<RunWindow>(ui.world.context, context());
        auto made = std::make_unique<Listed<Task>>(context(), std::move(list));
        Task* task = made.get();
        window->mSampler = std::move(made);
        EXPECT_EQ(window->FinishCreateSelf(1), 0);
        window->setGeometry(calibration.rig.display().bounds);
        ClockDriver driver(calibration.rig.clock(), *window, 6000);
        driver.onTick = [&](int) {
            if (onTick)
                onTick(*task);
            if (window->mMsg == 1)
                window->OnCompleted();
        };
        QTimer::singleShot(0, window.get(), [this] { window->pressContinue(); });
        return window->DoModal();
    }
    Deviation deviation(const XYZ& reading) const
    {
        const colour::xyYColor c = colour::XYZ2xyY(reading), t = colour::XYZ2xyY(gamma->GetTargetWhitePoint());
        return {std::fabs(c.x - t.x), std::fabs(c.y - t.y)};
    }
    // The loop's whites, one per pass, the first the white it starts from.
    std::function<void(CoreSample&)> whitesOfTheLoop(StepCode loop, std::vector<XYZ>& whites)
    {
        return [loop, &whites](CoreSample& task) {
            if (task.mTask == loop && (whites.empty() || task.mIterCount > int64_t(whites.size()) - 1))
                whites.push_back(task.mWhitePoint);
        };
    }
    void expectTheWhiteWithinTolerance(const std::vector<XYZ>& whites, const XYZ& last, int64_t passes)
    {
        ASSERT_FALSE(whites.empty());
        EXPECT_LE(passes, 9);
        const Deviation first = deviation(whites.front()), final = deviation(last);
        if (final.dx > 0.001 || final.dy > 0.001) {
            // Ended by the finish test: the error has come down.
            EXPECT_LT(final.sum(), first.sum() / 2) << final.dx << " " << final.dy;
            EXPECT_LT(passes, 9);
        }
    }

    void timeOut()
    {
        calibration.injectFault(sim::colorimeter::Fault::of(sim::colorimeter::FaultKind::Timeout, -1,
                                                            sim::colorimeter::Pipe::Default, 0,
                                                            sim::colorimeter::Fault::kAlways));
    }
    // The run ends with the code the reading failed with, not as a cancel.
    void expectTheSensorsCode(int64_t result)
    {
        EXPECT_NE(result, 0);
        EXPECT_NE(result, 1);
        EXPECT_NE(result, 2);
        int fromTheEngine = 0;
        for (const auto& request : calibration.rig.dialogs().shown())
            if (request.details.join(" ").contains("CoreSample ReadPatch")) {
                ++fromTheEngine;
                EXPECT_TRUE(request.details.join(" ").contains(QString::number(result)));
            }
        EXPECT_EQ(fromTheEngine, 1);
        EXPECT_TRUE(mainWindow.visible);
    }

    std::unique_ptr<LutDisplays> displays;
    EngineDialogWorld ui;
    std::unique_ptr<RunWindow> window;
};

TEST_F(IterationRigTest, TheLoopOnTheVideoLutBringsTheWhiteToTheTarget)
{
    std::vector<XYZ> whites;
    auto track = whitesOfTheLoop(eCS::IterateWP, whites);
    CoreSample* loop = nullptr;
    const int64_t result = run<CoreSample>(kDirectLoop, [&](CoreSample& task) { loop = &task, track(task); });
    ASSERT_EQ(result, 1) << calibration.rig.dialogs().shown().size();
    ASSERT_NE(loop, nullptr);
    expectTheWhiteWithinTolerance(whites, loop->mWhitePoint, loop->mIterCount);
    EXPECT_GT(deviation(whites.front()).sum(), 0.004) << "the panel's own white is far from 6500 K";
    EXPECT_GT(displays->writes, 0);
    int64_t r = 0, g = 0, b = 0;
    ASSERT_EQ(store::DeviceSupport::GetWhitepointLUT(calibration.rig.displays(), calibration.rig.display().id, r, g, b),
              0);
    EXPECT_LT(b, 255) << "the panel is too blue for 6500 K";
}

TEST_F(IterationRigTest, TheLoopThroughTheCorrectionNeverWritesTheLutItself)
{
    std::vector<XYZ> whites;
    auto track = whitesOfTheLoop(eCS::RefineWhitePoint, whites);
    CoreSample* loop = nullptr;
    const int64_t result = run<CoreSample>(kCorrectionLoop, [&](CoreSample& task) { loop = &task, track(task); });
    ASSERT_EQ(result, 1);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(displays->writes, 0) << "every pass goes through the display object's correction";
    EXPECT_GE(loop->mIterCount, 2) << "the loop starts from the uncorrected white and has to move";
    EXPECT_TRUE(calibration.rig.dialogs().shown().empty()) << "no correction failed";
    expectTheWhiteWithinTolerance(whites, loop->mWhitePoint, loop->mIterCount);
}

// The refinement at each of 30 seeds of the colorimeter's noise: at the dim points a reading's
// noise often makes a move of one level look worse, and the gray stays where it was read then.
class RefinementSeeds : public IterationRigTest, public testing::WithParamInterface<int> {
protected:
    uint64_t seed() const override { return uint64_t(GetParam()); }
};

TEST_P(RefinementSeeds, RefinementBringsTheControlGraysToTheTarget)
{
    CoreIterative* refined = nullptr;
    display::TransferTables calibrated;  // the LUT the refinement starts from
    bool refining = false;
    const int64_t result = run<CoreIterative>(kRefinedCalibration, [&](CoreIterative& task) {
        refined = &task;
        refining = refining || task.mTask == eCS::RefineCalibration;
        if (!refining)
            calibrated = calibration.rig.tables();
    });
    ASSERT_EQ(result, 1);
    ASSERT_NE(refined, nullptr);
    const colour::xyYColor target = colour::XYZ2xyY(gamma->GetTargetWhitePoint());
    int bright = 0;
    for (int64_t p = 3; p <= 16; ++p) {
        SCOPED_TRACE(p);
        const size_t at = size_t(p);
        if (!refined->mAfterValid[at]) {
            EXPECT_TRUE(refined->mPointRefined[at] || refined->mIterCount > 7) << "within tolerance when first read";
            continue;
        }
        const colour::xyYColor c = colour::XYZ2xyY(refined->mAfter[at]);
        if (c.Y < 4)
            continue;
        ++bright;
        const double tolerance = grayTolerance(c.Y);
        if (std::fabs(c.x - target.x) <= tolerance + 1e-9 && std::fabs(c.y - target.y) <= tolerance + 1e-9)
            continue;
        // A move that took it further off was taken back: it stays where it was read, finished.
        const bool takenBack = refined->mPointRefined[at] && refined->mLastRedChange[at] == 0 &&
            refined->mLastGrnChange[at] == 0 && refined->mLastBluChange[at] == 0;
        EXPECT_TRUE(takenBack || refined->mIterCount > 7)
            << "only the pass limit or a move taken back leaves a bright gray out of tolerance";
        // Taken back only where its move overshot: a move of one level per step of error comes
        // nearer from anything further off than one of the point's steps beyond the tolerance.
        if (takenBack) {
            const double step = kRefinementStep * double(kStepPoint) / double(p);
            EXPECT_LE(std::fabs(c.x - target.x), tolerance + step + 1e-9) << "x, taken back that far off";
            EXPECT_LE(std::fabs(c.y - target.y), tolerance + step + 1e-9) << "y, taken back that far off";
        }
    }
    EXPECT_GT(bright, 0);

    // The same grays without the sensor's noise (the panel's own light through the LUT before and
    // after): the readings alone pass a refinement that never moves a gray at most seeds, since a
    // gray taken back at a dim point lies within one of its large steps anyway.
    auto panel = calibration.rig.world().panel(calibration.rig.display().id);
    ASSERT_TRUE(panel.ok());
    ASSERT_FALSE(calibrated.red.empty()) << "the LUT before the refinement was seen";
    const display::TransferTables refinedLut = calibration.rig.tables();
    bool leftOff = false;
    int moved = 0;
    double offBefore = 0, offAfter = 0;
    for (int64_t p = 3; p <= 16; ++p) {
        const double level = double(CoreIterative::refineLevel(p)) / 255.0;
        const RampXyz was = panelGrayAt(*panel.value(), calibrated, level), is = panelGrayAt(*panel.value(), refinedLut, level);
        if (was.Y < 4)
            continue;
        const Deviation before = deviation({was.X, was.Y, was.Z}), after = deviation({is.X, is.Y, is.Z});
        leftOff = leftOff || std::max(before.dx, before.dy) > grayTolerance(was.Y);
        moved += before.dx != after.dx || before.dy != after.dy;
        offBefore += before.sum();
        offAfter += after.sum();
    }
    ASSERT_TRUE(leftOff) << "the calibration leaves the refinement nothing to do";
    EXPECT_GT(moved, 0) << "the refinement moved no control gray";
    // A reading's noise may make a move of one level look better than it is, at one gray or two.
    EXPECT_LE(offAfter, offBefore + kRefinementStep) << "the refinement took the grays further off together";
}

INSTANTIATE_TEST_SUITE_P(Noise, RefinementSeeds, testing::Range(1, 31));

TEST_F(IterationRigTest, ASensorTimeOutInTheWhitePointLoopEndsTheRunWithTheSensorsCode)
{
    bool injected = false;
    const int64_t result = run<CoreSample>(kDirectLoop, [&](CoreSample& task) {
        if (!injected && task.mTask == eCS::IterateWP && task.mIterCount == 1)
            timeOut(), injected = true;
    });
    ASSERT_TRUE(injected);
    expectTheSensorsCode(result);
}

TEST_F(IterationRigTest, ASensorTimeOutInRefinementEndsTheRunWithTheSensorsCode)
{
    bool injected = false;
    const int64_t result = run<CoreIterative>(kRefinedCalibration, [&](CoreIterative& task) {
        if (!injected && task.mTask == eCS::RefineCalibration && task.mRefinePoint == 12)
            timeOut(), injected = true;
    });
    ASSERT_TRUE(injected);
    expectTheSensorsCode(result);
}

TEST_F(IterationRigTest, ARefusedLutReadEndsTheRunAndLeavesTheLut)
{
    for (const auto& [list, step] :
         {std::pair{kDirectLoop, eCS::IterateWP}, std::pair{kRefinedCalibration, eCS::RefineCalibration}}) {
        // A copy: clang 14 lets no lambda capture a structured binding.
        const auto code = step;
        SCOPED_TRACE(code);
        displays->refuseReads = false;
        display::TransferTables atTheLoop;
        auto refuse = [&](CoreSample& task) {
            if (task.mTask == code && !displays->refuseReads) {
                atTheLoop = calibration.rig.tables();
                displays->refuseReads = true;
            }
        };
        const int64_t result = code == eCS::IterateWP
            ? run<CoreSample>(list, refuse)
            : run<CoreIterative>(list, [&](CoreIterative& task) { refuse(task); });
        ASSERT_TRUE(displays->refuseReads);
        EXPECT_EQ(result, display::displayFailure(display::DisplayError::Io).code);
        EXPECT_EQ(calibration.rig.tables(), atTheLoop);
    }
}

}  // namespace
