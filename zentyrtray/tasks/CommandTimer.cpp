/*
 * Runs one deferred menu command: Start stores it and arms a single shot, and the expiry passes it
 * on only if no other program holds it back and the permit is free.
 */
#include "zentyrtray/tasks/CommandTimer.h"

#include "zentyrtray/tasks/TimerGate.h"

namespace zentyr::tray {

CommandTimer::CommandTimer(UtilityApp& app) : TrayTimer(app.services().clock), m_app(app)
{
    Stop();
    fTitle.clear();
    m_app.state().fTimerCommand = this;
}

CommandTimer::~CommandTimer()
{
    // A newer timer may have registered itself meanwhile; its pointer must survive.
    if (m_app.state().fTimerCommand == this)
        m_app.state().fTimerCommand = nullptr;
}

void CommandTimer::Start(int64_t milliseconds, int64_t command, const QString& title, int64_t displayIndex)
{
    fCommand = command;
    fTitle = title;
    fDisplayIndex = displayIndex;
    setMode(Mode::Single);
    SetPeriod(milliseconds);
}

void CommandTimer::Event_Action()
{
    Globals& globals = m_app.globals();
    globals.BugSpeak(QStringLiteral("Command"));
    if (globals.gPlaySounds)
        m_app.playClick();
    // The profile window is not asked about: the command that opened it holds the permit.
    if (anotherProgramRuns(m_app) && fCommand != kStatusCommand && fCommand != kQuitCommand)
        return;
    // The two commands exempt above still need the permit: 2372 passes while another program runs,
    // yet is dropped when the permit is taken.
    OnePermit* permit = globals.gSemaphore.get();
    if (!permit || !permit->tryAcquire())
        return;
    const PermitHeld held(*permit);
    m_app.DoHandleZentyrAMenu(fCommand, fTitle);
}

}  // namespace zentyr::tray
