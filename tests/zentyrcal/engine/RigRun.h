#pragma once
// What the engine's rig tests share: the calibration rig started with a gray-only current
// display object at target gamma 2.2, the proxies and record over it, and a run's services
// with the application's waits as the program has them (time goes on, events are handled).
#include "sim/colorimeter/Faults.h"
#include "tests/support/CalibrationRig.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "zentyrcal/app/EngineBinding.h"

#include <QCoreApplication>

namespace zentyr::test {

class EventsApp : public FakeApp {
public:
    void AllowEventsFor(int64_t ticks) override
    {
        FakeApp::AllowEventsFor(ticks);
        QCoreApplication::processEvents();
    }
    void ProcessEvents() override
    {
        FakeApp::ProcessEvents();
        QCoreApplication::processEvents();
    }
};

class RigRunTest : public testing::Test {
protected:
    virtual CalibrationRig::Options options() const { return {}; }
    // The sensor the runs read through.
    virtual plugins::ISensor* runSensor() { return sensor.get(); }
    void SetUp() override
    {
        const base::Status started = calibration.start(options());
        ASSERT_TRUE(started.ok()) << started.error().message;
        ASSERT_TRUE(calibration.makeCurrentKind(1).ok());
        gamma = std::make_unique<plugins::GammaObject>(calibration.globals->gammaObject());
        ASSERT_EQ(gamma->kind(), plugins::GammaKind::CalG);
        gamma->SetTargetGamma(2.2);
        sensor = std::make_unique<plugins::SensorObject>(calibration.globals->sensorObject());
        record = std::make_unique<app::StoreDisplayRecord>(*calibration.globals->displayInfo(), *gamma, nullptr);
        app.clock = calibration.rig.sharedClock();
    }
    engine::EngineContext context()
    {
        engine::EngineContext c;
        c.gamma = gamma.get();
        c.sensor = runSensor();
        c.dialogs = &calibration.rig.dialogs();
        c.preferences = calibration.globals->gNewPrefs.get();
        c.app = &app;
        c.mainWindow = &mainWindow;
        c.record = record.get();
        c.history = &history;
        c.displays = &calibration.rig.displays();
        c.clock = calibration.rig.sharedClock();
        c.programMode = [] { return int64_t(2); };
        return c;
    }
    // From the gray ramp's step index on every exchange of the sensor times out.
    void timeOutAtRampStep(const engine::CoreSample& task, int64_t index)
    {
        if (timedOut || task.mTask != engine::eCS::RampGray || task.mArrayIndex != index)
            return;
        calibration.injectFault(sim::colorimeter::Fault::of(sim::colorimeter::FaultKind::Timeout, -1,
                                                            sim::colorimeter::Pipe::Default, 0,
                                                            sim::colorimeter::Fault::kAlways));
        timedOut = true;
    }
    // A code of the sensor's, none of the window's own end codes.
    static bool isSensorCode(int64_t result) { return result != 0 && result != 1 && result != 2; }

    CalibrationRig calibration;
    std::unique_ptr<plugins::GammaObject> gamma;
    std::unique_ptr<plugins::SensorObject> sensor;
    std::unique_ptr<app::StoreDisplayRecord> record;
    EventsApp app;
    FakeMainWindow mainWindow;
    RecordingHistory history;
    bool timedOut = false;
};

}  // namespace zentyr::test
