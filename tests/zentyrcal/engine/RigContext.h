#pragma once
// A run's services on the calibration rig: the rig's dialogs, preferences, displays and clock
// with the parts the test makes.
#include "common/ui/Cursor.h"
#include "tests/support/CalibrationRig.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/EngineBinding.h"

namespace zentyr::test {

// The library's tracker: the current display object replaced by one of the kind, and the
// run's proxy rebound to it (a proxy subclass keeps its own answers).
class RigTracker : public engine::IGammaTracker {
public:
    RigTracker(CalibrationRig& rig, plugins::GammaObject& gamma) : m_rig(rig), m_gamma(gamma) {}
    std::vector<int64_t> kinds;
    void ReplaceCurrent(int64_t kind) override
    {
        kinds.push_back(kind);
        ASSERT_TRUE(m_rig.makeCurrentKind(static_cast<int>(kind)).ok());
        m_gamma = m_rig.globals->gammaObject();
    }

private:
    CalibrationRig& m_rig;
    plugins::GammaObject& m_gamma;
};

struct RigParts {
    plugins::IGamma* gamma = nullptr;
    plugins::ISensor* sensor = nullptr;
    engine::IAppServices* app = nullptr;
    engine::IMainWindowHost* mainWindow = nullptr;
    engine::IDisplayRecord* record = nullptr;
    tools::IDisplayHistory* history = nullptr;
    engine::IGammaTracker* tracker = nullptr;
};

// The sensor taken off the screen (ZENTYR_SIM_SENSOR=off, the lens cap on): it reads nothing a
// white can pass.
inline CalibrationRig::Options sensorOffTheScreen()
{
    CalibrationRig::Options off;
    off.placement.off = true;
    return off;
}

inline engine::EngineContext rigContext(CalibrationRig& calibration, const RigParts& parts)
{
    engine::EngineContext c;
    c.gamma = parts.gamma;
    c.sensor = parts.sensor;
    c.dialogs = &calibration.rig.dialogs();
    c.preferences = calibration.globals->gNewPrefs.get();
    c.app = parts.app;
    c.mainWindow = parts.mainWindow;
    c.record = parts.record;
    c.history = parts.history;
    c.tracker = parts.tracker;
    c.displays = &calibration.rig.displays();
    c.clock = calibration.rig.sharedClock();
    c.programMode = [] { return int64_t(2); };
    return c;
}

// The program's side of runs on the rig: the application object over the rig's globals and the
// run services made from it (the luminance tasks' services among them).
struct RigShell {
    explicit RigShell(CalibrationRig& calibration)
        : application(app::AppEnvironment{*calibration.globals, calibration.rig.dialogs(), calibration.rig.clock(),
                                          nullptr, nullptr, calibration.facts.get()}),
          runServices(
              application,
              app::RunServices::Parts{nullptr, nullptr, nullptr, nullptr, calibration.rig.sharedClock(), &cursor})
    {
    }
    ui::CursorControl cursor;
    app::App application;
    app::RunServices runServices;
};

// A full calibration of the gray-only display object, step by step.
inline const std::vector<engine::StepCode> kGrayCalibration{0,   17, 54, 10, 19, 21, 98, 22, 23, 24,
                                                            112, 56, 25, 95, 57, 25, 67, 18, 29, 33};

// The rig started, the run's proxies and record over its current display object and the
// application double on the rig's clock.
class RigProxiesTest : public testing::Test {
protected:
    virtual CalibrationRig::Options options() const { return {}; }
    // The current display object made before the proxies are made over it.
    virtual void prepareDisplay() {}
    void SetUp() override
    {
        const base::Status started = calibration.start(options());
        ASSERT_TRUE(started.ok()) << started.error().message;
        prepareDisplay();
        if (HasFatalFailure())
            return;
        gamma = std::make_unique<plugins::GammaObject>(calibration.globals->gammaObject());
        sensor = std::make_unique<plugins::SensorObject>(calibration.globals->sensorObject());
        record = std::make_unique<app::StoreDisplayRecord>(*calibration.globals->displayInfo(), *gamma, nullptr);
        app.clock = calibration.rig.sharedClock();
    }

    CalibrationRig calibration;
    std::unique_ptr<plugins::GammaObject> gamma;
    std::unique_ptr<plugins::SensorObject> sensor;
    std::unique_ptr<app::StoreDisplayRecord> record;
    EventsApp app;
    FakeMainWindow mainWindow;
    RecordingHistory history;
};

// The same over a gray-only current display object at target gamma 2.2.
class RigRunTest : public RigProxiesTest {
protected:
    void prepareDisplay() override { ASSERT_TRUE(calibration.makeCurrentKind(1).ok()); }
    void SetUp() override
    {
        RigProxiesTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(gamma->kind(), plugins::GammaKind::CalG);
        gamma->SetTargetGamma(2.2);
    }
};

}  // namespace zentyr::test
