/*
 * Decides whether a timer's event may run its body now, and otherwise calls the timer's start with
 * a delay so that it tries again later.
 */
#include "zentyrtray/tasks/TimerGate.h"

namespace zentyr::tray {

PermitHeld::~PermitHeld() { m_permit.release(); }

bool anotherProgramRuns(UtilityApp& app) { return app.VoskIsRunning() || app.QorvelIsRunning(); }

void passTimerGate(UtilityApp& app, const GateValues& values, const std::function<void(int64_t)>& start,
                   const std::function<void()>& body)
{
    Globals& globals = app.globals();
    globals.BugSpeak(QString::fromLatin1(values.word));
    if (globals.gPlaySounds)
        app.playClick();
    if (anotherProgramRuns(app) || app.state().fDoingProfileManagement) {
        start(values.deferral);
        return;
    }
    // The permit is tried without waiting, and a missing one counts as taken.
    OnePermit* permit = globals.gSemaphore.get();
    if (permit && permit->tryAcquire()) {
        const PermitHeld held(*permit);
        // The gate does not call start on this path, so arming the next run is left to the body.
        body();
        return;
    }
    start(values.busyPeriod);
    globals.BugSpeak(QString::fromLatin1(values.waitText));
}

bool passClickGate(UtilityApp& app, const std::function<void(int64_t)>& start)
{
    if (app.globals().DEBUG_ || app.globals().gPlaySounds)
        app.playClick();
    if (anotherProgramRuns(app) || app.state().fDoingProfileManagement) {
        start(gates::kClickOnlyDeferral);
        return false;
    }
    return true;
}

}  // namespace zentyr::tray
