#pragma once
// The calibration program's side of sharing the machine with the tray utility and the analysis
// program: non-waiting tests of their named mutexes, the one-click calibration request the
// utility hands over in "oneclickcalibration.txt", and the room-light level written back into
// the utility's preferences. The hand-offs are files and named mutexes only.
#include "platform/process/ProgramMutexes.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppState.h"

namespace zentyr::app {

class AppGates;

inline constexpr char kProfileManagementMutex[] = "ProfileManagement";
using process::kUtilityBusyMutex;
inline constexpr char kOneClickFileName[] = "oneclickcalibration.txt";

class AppCoordination {
public:
    AppCoordination(const AppEnvironment& environment, AppState& state, const AppGates& gates)
        : m_env(environment), m_state(state), m_gates(gates)
    {
    }

    // True while another process holds the mutex; the test never keeps it.
    static bool ProfileManagementIsOpen();
    static bool UtilityRunning();
    static bool UtilityIsRunning() { return false; }
    bool IsOneClickCalibration() const;
    // The start-up read of the utility's one-click request (deleted once read).
    void ReadOneClickCalibrationFile();
    void DoUpdateUtilityInfoFile();

    // Three short lines; anything larger is no request of the utility's.
    static constexpr qint64 kMaxOneClickFileBytes = 16 * 1024;

private:
    const AppEnvironment& m_env;
    AppState& m_state;
    const AppGates& m_gates;
};

}  // namespace zentyr::app
