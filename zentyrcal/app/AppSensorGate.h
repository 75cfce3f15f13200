#pragma once
// The check every measurement run passes first: the tray utility may be using the colorimeter
// (its busy mutex), the device may be missing, or no sensor type chosen. The wait for the
// utility blocks the main thread in 500 ms pauses: letting events run there would let a second
// run start while the first is still in its check.
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/wizard/AppRunWorld.h"

namespace zentyr::app {

class AppAlerts;

class AppSensorGate {
public:
    AppSensorGate(const AppEnvironment& environment, AppAlerts& alerts, const RunBindings& bindings)
        : m_env(environment), m_alerts(alerts), m_bindings(bindings)
    {
    }

    // True when the colorimeter is present and ready; the second flag is not used.
    bool SensorIsSelected(bool showMessages, bool unused, int64_t reportErrors);
    static bool SensorSupportsMonitor() { return true; }
    static bool IsCreltaSensor(const QString& serial);
    // The run includes the room-light measurement (mode 1 of the current display object).
    bool DoingAmbientLight() const;

    static constexpr int kPauseMs = 500;
    static constexpr int64_t kUtilityWaitTicks = 600;

    // Blocks the thread until the clock has moved on by duration (or that much real time has
    // passed, for a clock that does not move by itself); no events are processed.
    static void blockFor(system::Clock& clock, std::chrono::milliseconds duration);

private:
    RunWorld& world() const;
    void pause();
    int64_t ticks() const;
    void waitForUtility();

    const AppEnvironment& m_env;
    AppAlerts& m_alerts;
    const RunBindings& m_bindings;
};

}  // namespace zentyr::app
