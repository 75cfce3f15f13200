#include "zentyrtray/tasks/SystemObservers.h"

#include "zentyrtray/tasks/LUTLoadTimer.h"

namespace zentyr::tray {

NSWorkSpaceNotifications::NSWorkSpaceNotifications(UtilityApp& app, system::SleepWakeSource& source) : m_app(app)
{
    connect(&source, &system::SleepWakeSource::wokeUp, this, &NSWorkSpaceNotifications::Event_GotNotification);
}

void NSWorkSpaceNotifications::Event_GotNotification()
{
    LUTLoadTimer* timer = m_app.state().fTimerLUTLoad;
    // A pending reload runs anyway, with the flags it already has.
    if (!timer || timer->mode() != TrayTimer::Mode::Off)
        return;
    m_app.state().fWakingFromSleep = true;
    timer->Start(10000);
}

}  // namespace zentyr::tray
