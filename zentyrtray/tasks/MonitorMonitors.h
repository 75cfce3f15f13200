#pragma once
// The display poller: every 60 s (the first time 20 s after start) it compares the active
// displays with the configuration of the last handled change. On a change it builds a new
// display tracker, swaps it in under the permit, logs what appeared, vanished or changed size,
// and has the LUTs reloaded 15 s later. A check that finds no change reads only the display
// list, the names and the rectangles.
//
// When the permit is taken at the swap, the change is not handled: the new tracker is dropped
// and the configuration not kept, so the next check sees the change again; nothing is logged
// until a swap succeeds, and the timer is re-armed as after any check.
#include "platform/plugin/PluginHost.h"
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/tasks/DisplayConfiguration.h"
#include "zentyrtray/tasks/TrayTimer.h"

#include <cstdint>

namespace zentyr::tray {

class MonitorMonitors : public TrayTimer {
public:
    static constexpr int64_t kNormalPeriod = 60000;

    // Kept in UtilityApp.fMonitorMonitors while it lives; not armed.
    explicit MonitorMonitors(UtilityApp& app);
    ~MonitorMonitors() override;

    bool fEnabled = false;
    DisplayConfiguration mLastKnownConfig;

    void Start(int64_t milliseconds);  ///< -1 is 60000
    void SetPeriod(int64_t milliseconds) { restartWithPeriod(milliseconds); }
    void Stop() { setMode(Mode::Off); }
    void Enable() { fEnabled = true; }
    void Disable() { fEnabled = false; }

    // One check with the full reaction; re-arms the timer. Always false.
    bool MonitorMonitorsEvent();
    // One check that only brings the configuration and the tracker up to date: true when the
    // tracker was replaced; count then, and when nothing changed, the stored number of displays.
    bool MonitorMonitorsUpdate(int64_t& count);

protected:
    void Action() override { Event_Action(); }
    void Event_Action();

private:
    Displays loadDisplays();
    DisplayConfiguration MonitorConfig_Get();
    bool MonitorConfig_Changed();
    // The reaction to a change; true when the new tracker was swapped in (and the change logged and kept).
    bool handleChange(bool restartLUTs);

    // The change log (MonitorChangeLog.cpp).
    void LogMonitorConfigChange(const DisplayConfiguration& newConfig, const DisplayConfiguration& oldConfig,
                                ZPObject* newTracker, ZPObject* oldTracker);
    void LogMonitorAppeared(const DisplayConfiguration& newConfig, const DisplayConfiguration& oldConfig,
                            ZPObject* newTracker, ZPObject* oldTracker);
    void LogMonitorDisappeared(const DisplayConfiguration& newConfig, const DisplayConfiguration& oldConfig,
                               ZPObject* newTracker, ZPObject* oldTracker);
    void LogMonitorChanged(const DisplayConfiguration& newConfig, const DisplayConfiguration& oldConfig,
                           ZPObject* newTracker, ZPObject* oldTracker);
    int64_t GetDepth(const RectObject& rect, ZPObject* tracker);
    int64_t GetDI_Index(const RectObject& rect, ZPObject* tracker);
    void logLine(const QString& kind, const QString& name, const RectObject& rect, ZPObject* tracker);

    UtilityApp& m_app;
};

}  // namespace zentyr::tray
