#pragma once
// The recalibration reminder: a pass over the selected displays every "CheckRecalibration"
// hours that writes each one's days to go into fStatusCalibration, raises the icon's
// recalibration level while any is due and reminds the user of a due display at most once a day.
#include "common/plugins/IGamma.h"
#include "zentyrtray/tasks/LongTimer.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <vector>

namespace zentyr::tray {

class RecalReminderTimer : public LongTimer {
public:
    // Entries of the alert table that the first eight displays use (2n - 1 for the n-th).
    static constexpr size_t kAlertEntries = 16;

    explicit RecalReminderTimer(UtilityApp& app);
    ~RecalReminderTimer() override;

    // Milliseconds; -1 the preference period. "CheckRecalibration" below 1 stops the timer.
    void Start(int64_t milliseconds);
    // The pass; rearm false (the status window) leaves the timer as it is.
    void RecalReminderTimerEvent(bool rearm);
    // The display is due: less than one whole day of its period is left.
    bool CheckReminder(const plugins::IGamma& display, int64_t reminderDays, int64_t& daysToGo);

    // When the reminder was last shown for the display of each entry; grows past 16 entries
    // for a ninth or later display.
    std::vector<std::optional<QDateTime>> fLastAlertTime;

protected:
    void ActionLong() override;
};

}  // namespace zentyr::tray
