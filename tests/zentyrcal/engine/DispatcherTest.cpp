// The step dispatcher: what each code does, how the run goes on, with and without a window.
#include "tests/zentyrcal/engine/EngineDoubles.h"

#include "common/store/device/VideoLut.h"
#include "platform/display/SimulatedDisplayServices.h"
#include "tests/support/SimulatedRig.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

class DispatcherTest : public EngineFixture {
protected:
    int64_t step(CoreSample& made, int64_t* completedOut = nullptr)
    {
        int64_t completed = 0;
        const int64_t result = made.RunStep(completed);
        if (completedOut)
            *completedOut = completed;
        return result;
    }
};

TEST_F(DispatcherTest, StartRunsTheNextCodeInTheSameCall)
{
    FakeWindow window;
    auto made = task({0, 17, 54, 19, 29, 33}, &window);
    EXPECT_EQ(step(*made), 0);
    EXPECT_EQ(made->mTask, 54);
    EXPECT_EQ(made->mNextTask, 3);
    EXPECT_EQ(window.calls, (QStringList{"DisableButtons", "StartRepeating"}));
    EXPECT_EQ(made->mDuration, 50);
    EXPECT_EQ(sensor.resets, (std::vector<int32_t>{2})) << "a ZentyrC takes its standard calibration";
    EXPECT_EQ(record.values["SensorSN"], "SN-42");
    EXPECT_EQ(record.values["SensorVersion"], "V1.2");
    EXPECT_EQ(record.writes, 1);
    EXPECT_TRUE(gamma.calls.contains("SetWhitePointScale(-1,-1,-1)"));

    sensor.sensorType = 0;
    gamma.monitorType = store::gamma_codes::kGA_MonitorCRT;
    auto second = task({0, 29, 33});
    step(*second);
    EXPECT_EQ(sensor.resets.back(), 1) << "other sensors take the display type";
}

TEST_F(DispatcherTest, StopRepeatingCompletesInTheSameCall)
{
    for (FakeWindow* window : {static_cast<FakeWindow*>(nullptr), new FakeWindow}) {
        auto made = task({67, 18, 29, 33}, window);
        EXPECT_EQ(step(*made), 0);
        int64_t completed = 0;
        EXPECT_EQ(step(*made, &completed), 0);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(made->mTask, 29);
        EXPECT_EQ(step(*made, &completed), 0);
        EXPECT_EQ(made->mTask, 29) << "29 holds";
        if (window) {
            EXPECT_EQ(window->calls, (QStringList{"StopRepeating", "CompletedCycle", "CompletedCycle"}));
            EXPECT_EQ(window->progress.back(), 100);
            delete window;
        }
    }
}

TEST_F(DispatcherTest, ARampStaysCurrentUntilItsLastStep)
{
    auto made = task({55, 25, 33});
    step(*made);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(made->mTask, 25) << i;
        EXPECT_EQ(step(*made), 0);
    }
    EXPECT_EQ(made->mTask, 33);
    EXPECT_EQ(made->mArrayIndex, 0);
    EXPECT_EQ(sensor.reads, 8);
}

TEST_F(DispatcherTest, RampLengthByTargetGamma)
{
    const struct {
        double target;
        int64_t samples;
    } rows[] = {{2.2, 7}, {0, 15}, {-1, 15}};
    for (const auto& row : rows) {
        gamma.targetGamma = row.target;
        auto made = task({111, 33});
        step(*made);
        EXPECT_EQ(made->mSamplesToTake, row.samples) << row.target;
    }
}

TEST_F(DispatcherTest, OnlyTheFirstAndLastRampStepsSettleLongExceptOnAProjector)
{
    const auto settledFor = [&](int64_t monitorType) {
        gamma.monitorType = monitorType;
        auto made = task({55, 25, 19, 33});
        step(*made);
        std::vector<int64_t> microseconds;
        for (int i = 0; i < 9; ++i) {
            const auto before = clock->now();
            step(*made);
            microseconds.push_back((clock->now() - before).count() / 1000);
        }
        return microseconds;
    };
    // 0.25 s settle, 1 s more for the long one, and 2 ticks after each colour change.
    const std::vector<int64_t> lcd = settledFor(store::gamma_codes::kGA_MonitorLCD);
    EXPECT_EQ(lcd.front(), lcd.back()) << "a single read settles long, as the first ramp step";
    EXPECT_GT(lcd[0], lcd[1] + 900);
    EXPECT_EQ(lcd[1], lcd[6]);
    EXPECT_EQ(lcd[7], lcd[0]);
    const std::vector<int64_t> projector = settledFor(store::gamma_codes::kGA_MonitorProjector);
    EXPECT_EQ(projector[1], projector[0]);
}

TEST_F(DispatcherTest, RoomLightIsReadOnlyAboveProgramModeZero)
{
    programMode = 0;
    FakeWindow window;
    auto made = task({72, 33}, &window);
    EXPECT_EQ(step(*made), 0);
    EXPECT_EQ(made->mTask, 33);
    EXPECT_EQ(sensor.ambientReads, 0);
    EXPECT_TRUE(window.colors.empty());

    programMode = 1;
    sensor.ambientResult = -7676;
    auto failing = task({72, 33}, &window);
    EXPECT_EQ(step(*failing), -7676);
    EXPECT_EQ(failing->mTask, 33) << "advanced before the run ends";
    EXPECT_EQ(window.colors, (std::vector<uint32_t>{0xFFFFFF}));
    EXPECT_EQ(failing->mAmbientLight.Y, 0);
    sensor.ambientResult = 0;
    auto reading = task({72, 33});
    step(*reading);
    EXPECT_EQ(reading->mAmbientLight.Y, 2);
}

TEST_F(DispatcherTest, CodesNobodyHandlesHoldWithoutAResult)
{
    for (StepCode code : {33, 36, 16}) {
        auto made = task({code, 33});
        for (int i = 0; i < 3; ++i) {
            int64_t completed = 7;
            EXPECT_EQ(step(*made, &completed), 0);
            EXPECT_EQ(completed, 0);
            EXPECT_EQ(made->mTask, code);
            EXPECT_EQ(made->mNextTask, 1);
        }
    }
}

TEST_F(DispatcherTest, SimpleCodesAdvanceWithTheirEffect)
{
    auto made = task({56, 84, 109, 110, 104, 7, 95, 61, 105, 106, 100, 33});
    made->mSamplesToTake = 7;
    made->mIterCount = 5;
    made->mWhitePoint = {1, 2, 3};
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(step(*made), 0) << i;
    EXPECT_EQ(made->mTask, 33);
    EXPECT_EQ(made->mSamplesToTake, 15);
    EXPECT_EQ(made->mIterCount, 0);
    EXPECT_EQ(made->mSaveWhite.Y, 2);
    EXPECT_EQ(gamma.uncWhiteTrue.Y, 2);
    EXPECT_EQ(gamma.uncorrectedWhite.Y, 2);
    EXPECT_TRUE(gamma.calls.contains("SetLinear"));

    gamma.setLinearResult = 12;
    auto failing = task({7, 33});
    EXPECT_EQ(step(*failing), 12);
    EXPECT_EQ(failing->mTask, 33);
}

TEST_F(DispatcherTest, TheVideoLutIsSavedAndRestoredWithItsChecks)
{
    SimulatedRig rig;
    const display::DisplayInfo shown = rig.display();
    gamma.handle = shown.id;
    auto c = context();
    c.displays = &rig.displays();
    ListTask made(c, {107, 108, 33});
    ASSERT_EQ(made.FinishCreateSelf(nullptr, 1), 0);
    int64_t completed = 0;
    EXPECT_EQ(made.RunStep(completed), 0);
    EXPECT_EQ(made.mLUTEntryCount, 256);
    // A saved table that fails the plausibility test is refused with its own code.
    std::fill(made.LUTred.begin(), made.LUTred.end(), 0u);
    EXPECT_EQ(made.RunStep(completed), store::DeviceSupport::kLutRefusedImplausible);
    EXPECT_EQ(made.mTask, 33);
    EXPECT_TRUE(shownMessages().contains("CoreSample.Dispatch - SetLUT (4110)"))
        << shownMessages().join("|").toStdString();

    gamma.handle = 0xDEAD;
    ListTask unknown(c, {107, 33});
    ASSERT_EQ(unknown.FinishCreateSelf(nullptr, 1), 0);
    const int64_t failed = unknown.RunStep(completed);
    EXPECT_NE(failed, 0);
    EXPECT_EQ(unknown.mTask, 33);
    EXPECT_TRUE(shownMessages().contains(QString("CoreSample.Dispatch - GetLUT (%1)").arg(failed)));
}

TEST_F(DispatcherTest, ChecksHoldTheirCode)
{
    auto made = task({98, 33});
    made->mWhitePoint = {0, 5, 0};
    EXPECT_EQ(step(*made), kSanityFailed);
    EXPECT_EQ(made->mTask, 98);
    EXPECT_EQ(step(*made), kSanityFailed);
    EXPECT_EQ(made->mTask, 98);
}

TEST_F(DispatcherTest, AMissingDisplayObjectIsTheFrameworksNilObjectError)
{
    auto c = context();
    c.gamma = nullptr;
    ListTask made(c, {7, 33});
    ASSERT_EQ(made.FinishCreateSelf(nullptr, 1), 0);
    int64_t completed = 0;
    EXPECT_THROW(made.RunStep(completed), NilObjectError);
}

}  // namespace
