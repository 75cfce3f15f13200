// A whole calibration run headless on the simulated rig: the real calibration and sensor
// libraries, the simulated ZentyrC and the built-in panel, all on one ManualClock.
#include "common/ui/Patch.h"
#include "sim/colorimeter/Faults.h"
#include "sim/panel/PanelWorld.h"
#include "tests/support/CalibrationRig.h"
#include "tests/support/ForwardingSensor.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/EngineBinding.h"

#include <QCoreApplication>

#include <cmath>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// The sensor object counting the patch colours it is told of.
class CountingSensor : public ForwardingSensor {
public:
    using ForwardingSensor::ForwardingSensor;
    // Counts calls, not distinct colours, so a patch sent twice with the same values adds two.
    int colours = 0;
    void SetColor(int32_t r, int32_t b, int32_t g) override
    {
        // The arguments go on in the order they came, r, b, g, which is not the usual r, g, b.
        ++colours;
        ForwardingSensor::SetColor(r, b, g);
    }
};

// Runs a step list in a real run window on the rig's clock. The fixture keeps the window after the
// run, so a test can still read the task's readings and the patch once run() has returned.
class EngineRigTest : public RigRunTest {
protected:
    void SetUp() override
    {
        RigRunTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the next line would go on with a sensor that may never have been made.
        if (HasFatalFailure())
            return;
        counting = std::make_unique<CountingSensor>(*sensor);
    }
    EngineContext context()
    {
        // The counting wrapper goes in where the rig's own sensor would, so the colours a run
        // sends through its context are counted. The context holds plain pointers, and these
        // objects have to outlive the window and task that use them.
        return rigContext(calibration, {gamma.get(), counting.get(), &app, &mainWindow, record.get(), &history});
    }
    // Runs the list in a full-screen run window until it ends (Finish after completion).
    int64_t run(std::vector<StepCode> list, std::function<void(RunWindow&, ListTask&, int)> onTick = {})
    {
        window = std::make_unique<RunWindow>(ui.world.context, context());
        auto made = std::make_unique<ListTask>(context(), std::move(list));
        // Taken before ownership moves to the window. It stays usable after run() returns, but
        // another run() replaces the window, and pointers saved from the earlier run must not be
        // used again.
        task = made.get();
        window->mSampler = std::move(made);
        // EXPECT rather than ASSERT, since gtest's fatal assertions compile only in functions
        // returning void.
        EXPECT_EQ(window->FinishCreateSelf(1), 0);
        window->setGeometry(calibration.rig.display().bounds);
        ClockDriver driver(calibration.rig.clock(), *window, 2000);
        // The test's callback comes before the completion check, so it sees the task's state at a
        // tick before OnCompleted() can act on it.
        driver.onTick = [&](int tick) {
            if (onTick)
                onTick(*window, *task, tick);
            if (window->mMsg == 1)
                window->OnCompleted();
        };
        // Queued before DoModal() because that call blocks. The zero timer fires once an event
        // loop runs, and is dropped if the window is destroyed first.
        QTimer::singleShot(0, window.get(), [this] { window->pressContinue(); });
        return window->DoModal();
    }

    // Declared ahead of the window so that it is destroyed after it: members go in reverse order,
    // and the window's context points at this object.
    std::unique_ptr<CountingSensor> counting;
    EngineDialogWorld ui;
    std::unique_ptr<RunWindow> window;
    ListTask* task = nullptr;
};

// The exponent of a gray ramp of 16 steps between its black and white, over its middle steps.
double rampGamma(std::span<const XYZ> ramp)
{
    // Needs at least 16 entries: index 0 is the black and index 15 the white.
    const double black = ramp[0].Y, white = ramp[15].Y;
    double sum = 0;
    int n = 0;
    // The ends have no usable exponent: at step 15 both logarithms are 0, and at step 0 the light
    // above black is 0. Steps 3 to 13 give eleven estimates to average.
    for (int64_t i = 3; i <= 13; ++i) {
        const double v = CoreSample::rampLevel(15, i) / 255.0;
        const double y = (ramp[static_cast<size_t>(i)].Y - black) / (white - black);
        // From y = v^g follows g = log y / log v. For v = 0.5 and y = 0.218 that is -1.52 / -0.69,
        // about 2.2.
        sum += std::log(y) / std::log(v);
        ++n;
    }
    return sum / n;
}

TEST_F(EngineRigTest, ACalibrationRunFollowsTheTargetGamma)
{
    const display::TransferTables before = calibration.rig.tables();
    const int64_t result = run(kGrayCalibration);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(calibration.rig.dialogs().shown().empty());
    const display::TransferTables after = calibration.rig.tables();
    EXPECT_NE(before.red, after.red) << "the correction is in the video LUT";
    ASSERT_EQ(history.records.size(), 1u);
    // The history record keeps the ramp as measured before the correction, while mGraSamples holds
    // the later one, read through it.
    const double measured = rampGamma(history.records[0].whiRamp), corrected = rampGamma(task->mGraSamples);
    // The two accepted bands, 2.25 to 2.55 here and 2.15 to 2.25 below, meet only at their edge,
    // so one unchanged ramp cannot pass for both.
    EXPECT_NEAR(measured, 2.4, 0.15) << "the panel's own";
    EXPECT_NEAR(corrected, 2.2, 0.05);
    // The count is the highest step index: 15 stands for the 16 readings 0 to 15.
    EXPECT_EQ(history.records[0].whiCount, 15);
    EXPECT_TRUE(mainWindow.visible);

    // The last reading against the panel model for the painted patch through the LUT.
    auto panel = calibration.rig.world().panel(calibration.rig.display().id);
    ASSERT_TRUE(panel.ok());
    // The model gets the LUT as the run left it, so the expected light includes the correction.
    const auto truth = panel.value()->emittedForPixel(qRgb(255, 255, 255), after);
    EXPECT_NEAR(task->mWhitePoint.Y, truth.Y, 0.03 * truth.Y);
}

TEST_F(EngineRigTest, ATimeOutMidRampEndsTheRunWithTheDriversCode)
{
    // Ticks can repeat while the task stays at the same step; the flag keeps the fault from being
    // injected again.
    bool injected = false;
    const int64_t result = run(kGrayCalibration, [&](RunWindow&, ListTask& made, int) {
        if (!injected && made.mTask == eCS::RampGray && made.mArrayIndex == 5) {
            calibration.injectFault(sim::colorimeter::Fault::of(sim::colorimeter::FaultKind::Timeout, -1,
                                                                sim::colorimeter::Pipe::Default, 0,
                                                                sim::colorimeter::Fault::kAlways));
            injected = true;
        }
    });
    // Without this, a run that never reached step 5 would be judged as if it had timed out.
    ASSERT_TRUE(injected);
    // 1 is a finished run and 2 a cancelled one, so neither may stand for a failed reading.
    EXPECT_NE(result, 0);
    EXPECT_NE(result, 1);
    EXPECT_NE(result, 2);
    // The driver tells of its failed exchange itself; the engine tells of the reading once.
    int fromTheEngine = 0;
    for (const auto& request : calibration.rig.dialogs().shown()) {
        EXPECT_EQ(request.message, texts::textForKey(u"Vosk3_10_Strings.IDS_Text22").value());
        // The dialogs share one message, so only the details tell the engine's report from the
        // driver's.
        if (request.details.join(" ").contains("CoreSample ReadPatch")) {
            ++fromTheEngine;
            EXPECT_TRUE(request.details.join(" ").contains(QString::number(result)));
        }
    }
    EXPECT_EQ(fromTheEngine, 1);
    EXPECT_TRUE(mainWindow.visible);
}

TEST_F(EngineRigTest, CancelMidRampStopsEveryColourChange)
{
    // Stays -1 if Cancel was never pressed, which the ASSERT_GE after the run catches.
    int coloursAtCancel = -1;
    const int64_t result = run(kGrayCalibration, [&](RunWindow& w, ListTask& made, int) {
        if (made.mTask == eCS::RampGray && made.mArrayIndex == 4 && !w.m_isCanceling) {
            w.pressCancel();
            // Read after pressCancel(), so a colour sent during the press itself belongs to the
            // baseline.
            coloursAtCancel = counting->colours;
        }
    });
    EXPECT_EQ(result, 2);
    ASSERT_GE(coloursAtCancel, 0);
    const qlonglong patch = window->mPatch->property("mRed").toLongLong();
    // Moving the clock makes late timers due and processEvents() delivers what they queue; a step
    // still pending after Cancel would show up here.
    calibration.rig.clock().advance(std::chrono::seconds(10));
    QCoreApplication::processEvents();
    EXPECT_EQ(counting->colours, coloursAtCancel) << "no colour reaches the sensor after Cancel";
    EXPECT_EQ(window->mPatch->property("mRed").toLongLong(), patch);
    EXPECT_TRUE(mainWindow.visible);
}

// The sensor taken off the screen (ZENTYR_SIM_SENSOR=off) reads nothing a white can pass.
class EngineRigSensorOffTest : public EngineRigTest {
protected:
    CalibrationRig::Options options() const override { return sensorOffTheScreen(); }
};

TEST_F(EngineRigSensorOffTest, TheSanityCheckEndsTheRun)
{
    // Queued before the run, because run() blocks until the window closes and the dialog comes up
    // in between.
    calibration.rig.dialogs().enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_EQ(run({0, 17, 54, 10, 19, 21, 98, 29, 33}), kSanityFailed);
    EXPECT_LT(task->mWhitePoint.Y, 10);
    EXPECT_TRUE(mainWindow.visible);
}

// The program's binding: a run's services made from the globals and the application object.
TEST(EngineRigBinding, ARunOverTheProgramsServicesFilesTheSensorInTheRecord)
{
    CalibrationRig calibration;
    const base::Status started = calibration.start({});
    ASSERT_TRUE(started.ok()) << started.error().message;
    ASSERT_TRUE(calibration.makeCurrentKind(1).ok());
    app::App application({*calibration.globals, calibration.rig.dialogs(), calibration.rig.clock()});
    FakeMainWindow mainWindow;
    RecordingHistory history;
    app::RunServices services(application, {&mainWindow, nullptr, &history, nullptr, calibration.rig.sharedClock()});
    // A reference into services, which therefore has to outlive the task made from it.
    const EngineContext& c = services.context();
    ASSERT_NE(c.gamma, nullptr);
    EXPECT_EQ(c.gamma->kind(), plugins::GammaKind::CalG);
    ASSERT_NE(c.record, nullptr);
    EXPECT_EQ(c.Sensor().GetSensorType(), 1);
    ListTask made(c, {0, 19, 29, 33});
    ASSERT_EQ(made.FinishCreateSelf(nullptr, 1), 0);
    int64_t completed = 0;
    // Stops at the first completed step. The bound of three keeps a list that never ends from
    // hanging the test, and the check after the loop reports it.
    for (int i = 0; i < 3 && completed == 0; ++i)
        ASSERT_EQ(made.RunStep(completed), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_GT(made.mWhitePoint.Y, 0) << "read through the bound sensor (nothing painted: the panel's black)";
    QString version, serial;
    c.Sensor().GetDeviceInformation(version, serial);
    // Rules out an empty serial matching an empty entry in the record.
    EXPECT_FALSE(serial.isEmpty());
    EXPECT_EQ(c.record->GetValue("SensorSN", "none"), serial);
    EXPECT_EQ(c.record->GetValue("SensorVersion", "none"), version);
}

}  // namespace
