#pragma once
// A timer for periods longer than the framework timer holds (whole seconds): the period is cut
// into chunks of at most 2147483 s, and ActionLong is raised once the whole period has passed.
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/tasks/TrayTimer.h"

#include <cstdint>

namespace zentyr::tray {

class LongTimer : public TrayTimer {
public:
    // The largest whole number of seconds whose milliseconds fit in 2^31 - 1.
    static constexpr int64_t kChunkLimit = 2147483647 / 1000;

    explicit LongTimer(UtilityApp& app);

    bool fEnabled = false;  ///< set by the constructor, never cleared; the bodies test it
    int64_t fSecondsLeft = 0;
    int64_t fSecondsPerCycle = 0;

    void SetPeriod(int64_t seconds);
    void StartLong(int64_t seconds);
    void Stop() { setMode(Mode::Off); }

protected:
    void Action() override { Event_Action(); }
    void Event_Action();
    // The whole period has passed; the timer stays off until started again.
    virtual void ActionLong() {}

    UtilityApp& m_app;
};

}  // namespace zentyr::tray
