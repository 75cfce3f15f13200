#pragma once
// The utility's side of the named mutexes the programs share: whether the calibration
// ("ZentyrA") or the analysis program ("ZentyrAQorvel") runs, the busy lock ("ZentyrABusy")
// around the utility's own use of the sensor, the saved running state, the sensor test, and
// quitting, which leaves the single-instance mutex ("ZentyrAUtility").
#include "zentyrtray/core/FlagsAndLog.h"
#include "zentyrtray/core/UtilityServices.h"
#include "zentyrtray/core/UtilityState.h"

namespace zentyr::tray {

class ProgramMutexes {
public:
    ProgramMutexes(const UtilityServices& services, UtilityState& state, FlagsAndLog& log)
        : m_services(services), m_state(state), m_log(log)
    {
    }

    bool VoskIsRunning();
    bool QorvelIsRunning();
    // True when the busy mutex was entered. When it cannot be (another program testing it at
    // that instant, or a holder left behind) the status log gets a line and the caller does
    // without the sensor; the utility goes on.
    bool DoMutexSetBusy();
    void DoMutexClearBusy();
    void SaveVoskStatus(bool running) { m_state.fSavedVoskStatus = running; }
    bool VoskStatusChanged(bool& running);
    bool IsSensorAvailable();
    void DoQuit(const QString& = {});

private:
    // Enters and leaves the mutex at once; true while someone else holds it.
    static bool heldElsewhere(const char* name, std::unique_ptr<process::NamedMutex>& probe);

    const UtilityServices& m_services;
    UtilityState& m_state;
    FlagsAndLog& m_log;
};

}  // namespace zentyr::tray
