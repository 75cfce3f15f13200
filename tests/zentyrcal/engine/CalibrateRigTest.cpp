// The calibration task variants' lists run whole on the simulated rig: the real libraries, the
// simulated ZentyrC and the built-in panel on one clock, the test pressing Continue at the
// prompts; the history receives the record each list implies.
#include "sim/panel/PanelWorld.h"
#include "tests/support/CalibrationRig.h"
#include "tests/zentyrcal/engine/LuminanceDoubles.h"
#include "tests/zentyrcal/engine/RigContext.h"
#include "tests/zentyrcal/engine/RunWindow.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/EngineBinding.h"
#include "zentyrcal/engine/CalibrateTasks.h"

#include <type_traits>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using ViewRunWindow = ViewHostWindow<CallsRunWindow>;

class CalibrateRigTest : public testing::Test {
protected:
    void SetUp() override
    {
        const base::Status started = calibration.start({});
        ASSERT_TRUE(started.ok()) << started.error().message;
        application = std::make_unique<app::App>(app::AppEnvironment{*calibration.globals, calibration.rig.dialogs(),
                                                                 calibration.rig.clock(), nullptr, nullptr,
                                                                 calibration.facts.get()});
        runServices = std::make_unique<app::RunServices>(
            *application, app::RunServices::Parts{nullptr, nullptr, nullptr, nullptr, calibration.rig.sharedClock(),
                                                  &cursor});
        app.clock = calibration.rig.sharedClock();
        services = runServices->luminanceServices();
    }
    // The display object of the kind (1 gray only, 2 gray balanced) made current.
    void useKind(int kind)
    {
        ASSERT_TRUE(calibration.makeCurrentKind(kind).ok());
        gamma = std::make_unique<plugins::GammaObject>(calibration.globals->gammaObject());
        gamma->SetTargetGamma(2.2);
        sensor = std::make_unique<plugins::SensorObject>(calibration.globals->sensorObject());
        record = std::make_unique<app::StoreDisplayRecord>(*calibration.globals->displayInfo(), *gamma, nullptr);
    }
    EngineContext context()
    {
        return rigContext(calibration, {gamma.get(), sensor.get(), &app, &mainWindow, record.get(), &history});
    }
    // One run of the variant to its completion; the test presses Continue at every prompt.
    template <class Variant>
    int64_t run(int64_t selector, CoreSample*& made)
    {
        window = std::make_unique<ViewRunWindow>(ui.world.context, context());
        std::unique_ptr<CoreSample> task;
        if constexpr (std::is_constructible_v<Variant, EngineContext>)
            task = std::make_unique<Variant>(context());
        else
            task = std::make_unique<Variant>(context(), services);
        made = task.get();
        window->task = made;
        window->mSampler = std::move(task);
        EXPECT_EQ(window->FinishCreateSelf(selector), 0);
        window->setGeometry(calibration.rig.display().bounds);
        ClockDriver driver(calibration.rig.clock(), *window, 6000);
        driver.onTick = [&](int) {
            if (window->mMsg == 1)
                window->OnCompleted();
        };
        QTimer::singleShot(0, window.get(), [this] { window->pressContinue(); });
        return window->DoModal();
    }
    static std::vector<StepCode> listOf(const CoreSample& task)
    {
        std::vector<StepCode> codes;
        for (StepCode code : task.mTaskList) {
            codes.push_back(code);
            if (code == eCS::EndOfList)
                break;
        }
        return codes;
    }

    CalibrationRig calibration;
    std::unique_ptr<app::App> application;
    ui::CursorControl cursor;
    std::unique_ptr<app::RunServices> runServices;
    LuminanceServices services;  // the program's
    std::unique_ptr<plugins::GammaObject> gamma;
    std::unique_ptr<plugins::SensorObject> sensor;
    std::unique_ptr<app::StoreDisplayRecord> record;
    EventsApp app;
    FakeMainWindow mainWindow;
    RecordingHistory history;
    EngineDialogWorld ui;
    std::unique_ptr<ViewRunWindow> window;
};

TEST_F(CalibrateRigTest, GammaListsRunToTheirEnd)
{
    struct Row {
        const char* name;
        std::function<int64_t(CoreSample*&)> run;
        size_t records;  // the white-point list hands over no gray ramp
    };
    const Row rows[] = {
        {"CalibrateG", [this](CoreSample*& m) { return run<CalibrateG>(0, m); }, 1},
        {"CalibrateG white point", [this](CoreSample*& m) { return run<CalibrateG>(99, m); }, 0},
        {"CalibrateGI", [this](CoreSample*& m) { return run<CalibrateGI>(0, m); }, 1},
    };
    useKind(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        history.records.clear();
        CoreSample* task = nullptr;
        EXPECT_EQ(row.run(task), 1);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->mTask, eCS::CycleCompleted);
        ASSERT_EQ(history.records.size(), row.records);
        for (const auto& written : history.records) {
            EXPECT_EQ(written.process, 1);
            EXPECT_EQ(written.redCount, 0);
            EXPECT_EQ(written.whiCount, 15);
        }
    }
}

TEST_F(CalibrateRigTest, GrayBalancedFullThenFast)
{
    useKind(2);
    CoreSample* task = nullptr;
    EXPECT_EQ(run<CalibrateGB>(0, task), 1);
    EXPECT_EQ(listOf(*task)[21], eCS::DownloadCorrectionGB);
    ASSERT_EQ(history.records.size(), 1u);
    EXPECT_EQ(history.records[0].process, 1);
    EXPECT_EQ(history.records[0].redCount, 15);
    EXPECT_EQ(history.records[0].whiCount, 15);

    // No profile run comes between the two here, so nothing names the display in the
    // profile; the display's name is taken as the profile's so that only the ramps decide.
    services.monitorName = [this](display::DisplayId) { return gamma->GetProfileMonitorName(); };
    // The channel ramps just stored serve the next run on the same display.
    EXPECT_EQ(run<CalibrateGB>(0, task), 1);
    EXPECT_EQ(listOf(*task)[21], eCS::DownloadCorrectionGBFast);
    ASSERT_EQ(history.records.size(), 2u);
    EXPECT_EQ(history.records[1].process, 1);
    EXPECT_EQ(history.records[1].redCount, 0);
    EXPECT_EQ(history.records[1].whiCount, 15);
}

}  // namespace
