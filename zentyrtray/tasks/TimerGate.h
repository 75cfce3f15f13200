#pragma once
// The gate every background timer's event passes before its body: the debug word and the
// click, holding back while the calibration or the analysis program runs or the profile window
// is open, and the one permit of Globals.gSemaphore, only ever tried. The values of each timer
// are a row of the table below; the display poller and the what's-new timer take the
// click-only variant, the command timer its own (CommandTimer).
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/tasks/TrayTimer.h"

#include <cstdint>
#include <functional>

namespace zentyr::tray {

struct GateValues {
    const char* word;      ///< spoken in debug mode
    int64_t deferral;      ///< while another program runs or the profile window is open
    int64_t busyPeriod;    ///< while the permit is taken
    const char* waitText;  ///< spoken in debug mode when the permit is taken
};

namespace gates {
inline constexpr GateValues kLUTLoad{"Load", 60000, 30000, "Load had to wait"};
inline constexpr GateValues kAmbientLight{"Ambient", 60000, 60000, "Ambient had to wait"};
inline constexpr GateValues kCertification{"Certification", 60000, 50000, "Certification had to wait"};
inline constexpr GateValues kRecalReminder{"Reminder", 60000, 40000, "Reminder had to wait"};
// The display poller and the what's-new timer: click only, no permit step.
inline constexpr int64_t kClickOnlyDeferral = 60000;
}  // namespace gates

// Gives a taken permit back when it goes, also when a body throws.
class PermitHeld {
public:
    explicit PermitHeld(OnePermit& permit) : m_permit(permit) {}
    ~PermitHeld();
    PermitHeld(const PermitHeld&) = delete;
    PermitHeld& operator=(const PermitHeld&) = delete;

private:
    OnePermit& m_permit;
};

// UtilityApp.VoskIsRunning, or else (asked only then) UtilityApp.QorvelIsRunning.
bool anotherProgramRuns(UtilityApp& app);

// The full gate: word, click, deferral, then the body under the permit or the busy period.
// start is the timer's own Start, so its preference check applies to every restart.
void passTimerGate(UtilityApp& app, const GateValues& values, const std::function<void(int64_t)>& start,
                   const std::function<void()>& body);

// The click-only variant: true when the body may run now (it takes no permit).
bool passClickGate(UtilityApp& app, const std::function<void(int64_t)>& start);

// A framework timer whose event passes the full gate with its row of values.
class GatedTimer : public TrayTimer {
public:
    GatedTimer(UtilityApp& app, const GateValues& values)
        : TrayTimer(app.services().clock), m_app(app), m_values(values)
    {
    }

    // Milliseconds; -1 its normal period. A timer switched off by its preference stops instead.
    virtual void Start(int64_t milliseconds) = 0;
    void SetPeriod(int64_t milliseconds) { restartWithPeriod(milliseconds); }
    void Stop() { setMode(Mode::Off); }

protected:
    void Action() override { Event_Action(); }
    void Event_Action()
    {
        passTimerGate(
            m_app, m_values, [this](int64_t period) { Start(period); }, [this] { Body(); });
    }
    // Runs with the permit held.
    virtual void Body() = 0;

    UtilityApp& m_app;

private:
    GateValues m_values;
};

}  // namespace zentyr::tray
