#pragma once
// The LUT reload timer: armed 10 s after a wake and 15 s after a display change, never by
// itself; its body reloads every selected display (LoadLUTs) and stops it.
#include "zentyrtray/tasks/LoadLUTs.h"
#include "zentyrtray/tasks/TimerGate.h"

namespace zentyr::tray {

class LUTLoadTimer : public GatedTimer {
public:
    // Kept in UtilityApp.fTimerLUTLoad while it lives.
    LUTLoadTimer(UtilityApp& app, LoadLUTs& loads);
    ~LUTLoadTimer() override;

    // The first start of the process always arms; every later one stops the timer while
    // "LoadLookUpTables" is below 1. There is no normal period.
    void Start(int64_t milliseconds) override;
    void LUTLoadTimerEvent();

protected:
    void Body() override { LUTLoadTimerEvent(); }

private:
    LoadLUTs& m_loads;
    bool m_firstStart = true;  ///< one timer per process: the process's first start
};

}  // namespace zentyr::tray
