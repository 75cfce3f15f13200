#pragma once
// What the preferences dialog changes in the application object: the utility's preferences
// store, the room-light, certification and recalibration reminder timers (through handles that
// start with a first delay or stop), the three status texts and the status-menu icon states.
#include "common/store/prefs/Preferences.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace zentyr::tray {

// The three background tasks whose periods the dialog sets.
enum class TrayTask { RoomLight, Certification, Recalibration };

// A background task's timer as the dialog drives it.
class TaskTimerHandle {
public:
    virtual ~TaskTimerHandle() = default;
    // Fires first after the delay, then by the stored period; a stored "Never" stops it.
    virtual void Start(int64_t firstDelayMs) = 0;
    virtual void Stop() = 0;
};

// A handle that only records its calls: the application's handles until the timers themselves
// exist, and the tests' view of what the dialog asked.
class RecordingTaskTimer : public TaskTimerHandle {
public:
    struct Call {
        bool start = false;  // false: Stop
        int64_t firstDelayMs = 0;
        bool operator==(const Call&) const = default;
    };
    void Start(int64_t firstDelayMs) override { m_calls.push_back({true, firstDelayMs}); }
    void Stop() override { m_calls.push_back({false, 0}); }
    const std::vector<Call>& calls() const { return m_calls; }

private:
    std::vector<Call> m_calls;
};

class PreferencesServices {
public:
    virtual ~PreferencesServices() = default;
    // Globals.gPrefs, the utility's "Preferences.xml".
    virtual store::Preferences& gPrefs() = 0;
    // fTimerAmbientLight, fTimerCertification, fTimerRecalReminder.
    virtual TaskTimerHandle& taskTimer(TrayTask task) = 0;
    // fStatusAmbient, fStatusCertified, fStatusCalibration.
    virtual void setStatusText(TrayTask task, const QString& text) = 0;
    // The icon states of room light, LUT, recalibration and certification; -1 leaves one as it is.
    virtual void DoSetMenuIcon(int roomLight, int lut, int recalibration, int certification) = 0;
};

}  // namespace zentyr::tray
