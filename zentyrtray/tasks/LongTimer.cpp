/*
 * Counts a long period down in chunks: SetPeriod picks the chunk, and each expiry subtracts it
 * from the seconds left and either arms the rest or calls ActionLong.
 */
#include "zentyrtray/tasks/LongTimer.h"

#include "common/ui/DialogService.h"

namespace zentyr::tray {

LongTimer::LongTimer(UtilityApp& app) : TrayTimer(app.services().clock), m_app(app)
{
    Stop();
    fEnabled = true;
}

void LongTimer::SetPeriod(int64_t seconds)
{
    fSecondsLeft = seconds;
    fSecondsPerCycle = seconds;
    // Halving may round a chunk down, but the rest is counted from fSecondsLeft, so no second is
    // lost: 5000001 s runs as 1250000, then 1875000, then 1875001.
    if (seconds >= kChunkLimit)
        while (fSecondsPerCycle > kChunkLimit)
            fSecondsPerCycle /= 2;
    const int64_t milliseconds = fSecondsPerCycle * 1000;
    if (milliseconds < 0) {
        // No caller passes a negative period; the timer is left as it was.
        if (ui::DialogService* dialogs = m_app.services().dialogs)
            dialogs->message({m_app.errors().boxTitle(), QStringLiteral("LongTimer.SetPeriod -- mSeconds overflow")});
        return;
    }
    restartWithPeriod(milliseconds);
}

void LongTimer::StartLong(int64_t seconds)
{
    if (seconds < 1) {
        Stop();
        return;
    }
    setMode(Mode::Single);
    SetPeriod(seconds);
}

void LongTimer::Event_Action()
{
    const int64_t remaining = fSecondsLeft - fSecondsPerCycle;
    if (remaining < 1)
        ActionLong();
    else
        StartLong(remaining);
}

}  // namespace zentyr::tray
