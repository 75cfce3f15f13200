#pragma once
// A status-menu command runs 500 ms after it is chosen, after the menu has closed, under the
// one permit: the menu entry only hands its tag and title here. At most one command is
// pending; a held-back command is dropped, never retried.
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/tasks/TrayTimer.h"

#include <QString>

#include <cstdint>

namespace zentyr::tray {

class CommandTimer : public TrayTimer {
public:
    // The commands that still run while the calibration or the analysis program runs.
    static constexpr int64_t kStatusCommand = 2360, kQuitCommand = 2372;

    // Kept in UtilityApp.fTimerCommand while it lives; not armed.
    explicit CommandTimer(UtilityApp& app);
    ~CommandTimer() override;

    int64_t fCommand = 0;
    QString fTitle;
    int64_t fDisplayIndex = -1;  ///< the one-click entries' display, -1 for the others

    // Replaces a pending command and starts the countdown afresh.
    void Start(int64_t milliseconds, int64_t command, const QString& title, int64_t displayIndex = -1);
    void SetPeriod(int64_t milliseconds) { restartWithPeriod(milliseconds); }
    void Stop() { setMode(Mode::Off); }

protected:
    void Action() override { Event_Action(); }
    void Event_Action();

private:
    UtilityApp& m_app;
};

}  // namespace zentyr::tray
