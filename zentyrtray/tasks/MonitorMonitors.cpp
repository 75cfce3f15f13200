/*
 * Compares the active displays with the last stored configuration and, when the count, a name or a
 * size differs, builds a new tracker and swaps it in. A timer shot passes the click gate into
 * MonitorMonitorsEvent, which arms the next shot itself. MonitorMonitorsUpdate makes the same
 * comparison but touches neither this timer nor the LUT reload. Both hand a change to
 * handleChange, which replaces the shared tracker and the stored configuration together, or
 * neither.
 */
#include "zentyrtray/tasks/MonitorMonitors.h"

#include "common/store/records/DeviceSupport.h"
#include "common/texts/UtilityStringsCHANGED.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/tasks/LUTLoadTimer.h"
#include "zentyrtray/tasks/TimerGate.h"

namespace zentyr::tray {

MonitorMonitors::MonitorMonitors(UtilityApp& app) : TrayTimer(app.services().clock), m_app(app)
{
    Stop();
    fEnabled = true;
    m_app.state().fMonitorMonitors = this;
}

MonitorMonitors::~MonitorMonitors()
{
    // Clears only its own registration; another instance that has since taken the slot stays
    // registered.
    if (m_app.state().fMonitorMonitors == this)
        m_app.state().fMonitorMonitors = nullptr;
}

void MonitorMonitors::Start(int64_t milliseconds)
{
    // Needed at every start: a single shot turns the mode to Off when it fires, and SetPeriod arms
    // nothing in that mode. The countdown begun here with the old period is replaced by the next
    // line.
    setMode(Mode::Single);
    SetPeriod(milliseconds == -1 ? kNormalPeriod : milliseconds);
}

void MonitorMonitors::Event_Action()
{
    if (passClickGate(m_app, [this](int64_t period) { Start(period); }))
        MonitorMonitorsEvent();
}

Displays MonitorMonitors::loadDisplays()
{
    // The result of the load is not looked at: a failed load shows as an empty list.
    Displays displays(m_app.state().fDisplays, m_app.services().displays);
    displays.Load();
    return displays;
}

DisplayConfiguration MonitorMonitors::MonitorConfig_Get()
{
    DisplayConfiguration config;
    const Displays displays = loadDisplays();
    store::DisplayFacts* facts = m_app.services().displayFacts;
    for (int64_t i = 0; facts && i < displays.mCount(); ++i) {
        const uint32_t id = displays.mHandle(i);
        store::MyRect rect;
        if (store::DeviceSupport::GetMonitorRect(*facts, id, rect) == 0)
            config.Value(store::DeviceSupport::GetMonitorNameNEW(*facts, id), RectObject(rect));
    }
    return config;
}

bool MonitorMonitors::MonitorConfig_Changed()
{
    const Displays displays = loadDisplays();
    if (mLastKnownConfig.Count() != displays.mCount())
        return true;
    // Both counts are 0 here, so nothing can differ and the facts are not needed.
    if (displays.mCount() == 0)
        return false;
    store::DisplayFacts* facts = m_app.services().displayFacts;
    if (!facts)
        return true;
    for (int64_t i = 0; i < displays.mCount(); ++i) {
        const uint32_t id = displays.mHandle(i);
        const QString name = store::DeviceSupport::GetMonitorNameNEW(*facts, id);
        // Matching is by name, so a different order in the list is no change.
        if (!mLastKnownConfig.HasKey(name))
            return true;
        store::MyRect rect;
        store::DeviceSupport::GetMonitorRect(*facts, id, rect);
        const RectObject now(rect), stored = mLastKnownConfig.Value(name);
        // A display moved without a change of size is no change.
        if (now.height() != stored.height() || now.width() != stored.width())
            return true;
    }
    return false;
}

bool MonitorMonitors::handleChange(bool restartLUTs)
{
    TrayPlugins* plugins = m_app.services().plugins;
    plugin::ObjectRef tracker = plugins ? plugins->newTracker() : plugin::ObjectRef();
    m_app.UpdateGammaObjects(tracker.get());
    const DisplayConfiguration current = MonitorConfig_Get();
    UtilityState& state = m_app.state();
    // Asked for before the permit is tried, so the reload is requested even when the swap then
    // fails.
    if (restartLUTs && state.fTimerLUTLoad) {
        state.fTimerLUTLoad->Stop();
        state.fChangedScreenParameters = true;
        state.fTimerLUTLoad->Start(15000);
    }
    Globals& globals = m_app.globals();
    OnePermit* permit = globals.gSemaphore.get();
    if (!permit || !permit->tryAcquire())
        return false;
    // The local reference keeps the old tracker usable for the log, while the permit covers only
    // the exchange.
    plugin::ObjectRef old = std::move(globals.gGammaTracker);
    globals.gGammaTracker = tracker;
    permit->release();
    // Logged with the old tracker, which still knows the displays that vanished.
    if (mLastKnownConfig.Count() > 0)
        m_app.StatusLogAdd(texts::UtilityStringsCHANGED::kMonitorConfigurationChanged());
    LogMonitorConfigChange(current, mLastKnownConfig, tracker.get(), old.get());
    // Stored only after the logging, which needs the previous configuration to compare with.
    mLastKnownConfig = current;
    return true;
}

bool MonitorMonitors::MonitorMonitorsEvent()
{
    // Passing false keeps the refresh from calling back into this event.
    if (fEnabled && MonitorConfig_Changed() && handleChange(true))
        m_app.DoRefreshRLSDisplays(false);
    // Reached also while fEnabled is false, so polling goes on and Enable takes effect at the next
    // shot.
    Start(-1);
    return false;
}

bool MonitorMonitors::MonitorMonitorsUpdate(int64_t& count)
{
    if (!MonitorConfig_Changed()) {
        count = mLastKnownConfig.Count();
        return false;
    }
    if (!handleChange(false))
        return false;
    count = mLastKnownConfig.Count();
    return true;
}

}  // namespace zentyr::tray
