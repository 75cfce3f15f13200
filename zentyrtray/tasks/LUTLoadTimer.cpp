/*
 * Delays a reload of the display calibrations: Start arms a single shot if the preference allows
 * it, and the expiry hands the work to LoadLUTs.
 */
#include "zentyrtray/tasks/LUTLoadTimer.h"

#include "common/store/prefs/StoreText.h"

namespace zentyr::tray {

LUTLoadTimer::LUTLoadTimer(UtilityApp& app, LoadLUTs& loads) : GatedTimer(app, gates::kLUTLoad), m_loads(loads)
{
    Stop();
    m_app.state().fTimerLUTLoad = this;
}

LUTLoadTimer::~LUTLoadTimer()
{
    if (m_app.state().fTimerLUTLoad == this)
        m_app.state().fTimerLUTLoad = nullptr;
}

void LUTLoadTimer::Start(int64_t milliseconds)
{
    const auto& prefs = m_app.globals().gPrefs;
    // Without a preference store the value counts as 1, so the timer may be armed.
    const int64_t minutes = prefs ? store::leadingInteger(prefs->GetValue(QStringLiteral("LoadLookUpTables"))) : 1;
    if (!m_firstStart && minutes < 1) {
        Stop();
        return;
    }
    m_firstStart = false;
    setMode(Mode::Single);
    SetPeriod(milliseconds);
}

void LUTLoadTimer::LUTLoadTimerEvent()
{
    m_loads.MyLoadAllLUTs(true);
    // Cleared only after the load, because LoadOneLUT reads both flags to name the reason in the
    // status log.
    m_app.state().fWakingFromSleep = false;
    m_app.state().fChangedScreenParameters = false;
    Stop();
}

}  // namespace zentyr::tray
