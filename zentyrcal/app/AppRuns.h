#pragma once
// The run entries: every measurement run starts here. An entry passes the sensor gate, keeps
// the computer awake while its run lasts (CalibrateOnly, Profile and Validate only), runs the
// run's window modally, refreshes the tool windows that are open and shows its completion
// text. End codes: 1 completed, 2 cancelled (and a failed gate of the calibration entries),
// 0 a failed gate of Profile and Validate, else the code that stopped the run.
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/wizard/AppRunWorld.h"

namespace zentyr::app {

class AppAlerts;
class AppSensorGate;

class AppRuns {
public:
    AppRuns(const AppEnvironment& environment, AppAlerts& alerts, AppSensorGate& gate, const RunBindings& bindings)
        : m_env(environment), m_alerts(alerts), m_gate(gate), m_bindings(bindings)
    {
    }

    // quiet 0 shows the completion text; the first argument is not read.
    int64_t CalibrateAndProfile(int64_t unused, int64_t quiet);
    // taskList 0 the variant's list, 99 the brightness-only list.
    int64_t CalibrateOnly(int64_t quiet, int64_t taskList);
    int64_t Calibrate_(QString& message, int64_t taskList);
    int64_t PreCalibrate();
    int64_t Profile();
    int64_t Profile_(QString& message, const QString& profileName, int64_t listKind, int64_t skipMeasurement,
                     int64_t saveProfile);
    int64_t Validate(int64_t listKind, bool showResults);
    int64_t Validate_(int64_t listKind);

    // Only the windows that are open, in the order information, curves, curve editor.
    void RefreshToolWindows();

private:
    bool passGate();
    RunWorld& world() const;
    int64_t runWindow(RunWindowKind kind, int64_t selector);
    void showCompletion(const QString& text);
    // After the gate: the calibration window, the refresh and the completion text.
    int64_t runCalibration(int64_t quiet, int64_t taskList);

    const AppEnvironment& m_env;
    AppAlerts& m_alerts;
    AppSensorGate& m_gate;
    const RunBindings& m_bindings;
};

}  // namespace zentyr::app
