#pragma once
// A run's services on the calibration rig: the rig's dialogs, preferences, displays and clock
// with the parts the test makes.
#include "tests/support/CalibrationRig.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"

namespace zentyr::test {

struct RigParts {
    plugins::IGamma* gamma = nullptr;
    plugins::ISensor* sensor = nullptr;
    engine::IAppServices* app = nullptr;
    engine::IMainWindowHost* mainWindow = nullptr;
    engine::IDisplayRecord* record = nullptr;
    tools::IDisplayHistory* history = nullptr;
    engine::IGammaTracker* tracker = nullptr;
};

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

}  // namespace zentyr::test
