/*
 * Works out how much of the recalibration period each selected display has left, writes that to
 * the status text and alerts about the due ones. A timed pass comes through passTimerGate and so
 * holds the permit; a direct call of RecalReminderTimerEvent skips the gate. The pass asks
 * CheckReminder about one display at a time, keeps the alert times in fLastAlertTime and sets the
 * menu icon once at the end.
 */
#include "zentyrtray/tasks/RecalReminderTimer.h"

#include "common/texts/UtilityStrings.h"
#include "zentyrtray/tasks/DisplayChecks.h"
#include "zentyrtray/tasks/TimerGate.h"

#include <cmath>

namespace zentyr::tray {
namespace {

constexpr int64_t kDay = 86400;
// The origin of the utility's seconds count; a moment must lie after it.
const QDateTime& momentOrigin()
{
    static const QDateTime origin(QDate(1904, 1, 1), QTime(0, 0));
    return origin;
}

}  // namespace

RecalReminderTimer::RecalReminderTimer(UtilityApp& app) : LongTimer(app), fLastAlertTime(kAlertEntries)
{
    m_app.state().fTimerRecalReminder = this;
}

RecalReminderTimer::~RecalReminderTimer()
{
    if (m_app.state().fTimerRecalReminder == this)
        m_app.state().fTimerRecalReminder = nullptr;
}

void RecalReminderTimer::Start(int64_t milliseconds)
{
    startForHours(*this, preferenceInteger(m_app, QStringLiteral("CheckRecalibration")), milliseconds);
}

void RecalReminderTimer::ActionLong()
{
    passTimerGate(
        m_app, gates::kRecalReminder, [this](int64_t period) { Start(period); },
        [this] { RecalReminderTimerEvent(true); });
}

bool RecalReminderTimer::CheckReminder(const plugins::IGamma& display, int64_t reminderDays, int64_t& daysToGo)
{
    // The returns without a usable date leave -1, which the pass shows as never calibrated.
    daysToGo = -1;
    const QString text = recordValue(m_app, display, QStringLiteral("LastCalibrated"));
    if (text.isEmpty() || text == QLatin1String("-1"))
        return false;
    // Text that is no date counts as never calibrated.
    const std::optional<QDateTime> last = sqlDateTime(text);
    if (!last)
        return false;
    const QDateTime now = m_app.services().now();
    const double secondsLeft = double(reminderDays * kDay) - double(last->secsTo(now));
    // Cut towards zero, so a part of a day counts as 0. With a period of 30 days, a calibration
    // 28.5 days ago leaves 1.5 days, giving 1 and not due; 29.5 days ago leaves 0.5, giving 0 and
    // due.
    daysToGo = int64_t(std::trunc(secondsLeft / 60 / 60 / 24));
    return reminderDays > 0 && momentOrigin().secsTo(*last) > 0 && daysToGo < 1;
}

void RecalReminderTimer::RecalReminderTimerEvent(bool rearm)
{
    namespace u = texts::UtilityStrings;
    const QDateTime now = m_app.services().now();
    bool anyDue = false;
    UtilityState& state = m_app.state();
    // When this fails, the status text keeps its last content, yet the icon is still set, with
    // level 0, and the timer re-armed if asked.
    if (fEnabled && !m_app.VoskIsRunning()) {
        state.fStatusCalibration.clear();
        if (const auto& prefs = m_app.globals().gPrefs)
            prefs->ReadFile();
        const int64_t days = preferenceInteger(m_app, QStringLiteral("RecalDays"));
        if (days != 0) {
            const QString lineEnd = Globals::LineFeed(1);
            size_t position = 0;
            for (const auto& display : linkedDisplays(m_app)) {
                // Raised again at the end of the loop, for unselected displays too, so a display's
                // entry does not depend on which others are selected.
                ++position;
                if (isSelectedDisplay(*display)) {
                    const QString name = recordValue(m_app, *display, QStringLiteral("DisplayNameUser"));
                    int64_t daysToGo = -1;
                    const bool due = CheckReminder(*display, days, daysToGo);
                    state.fStatusCalibration += QStringLiteral("** ") + name + QStringLiteral(" ** ") + lineEnd;
                    // The eighth display has position 15 and still fits 16 entries; the ninth has
                    // 17, and the table grows to 18.
                    if (position >= fLastAlertTime.size())
                        fLastAlertTime.resize(position + 1);
                    // Taken after the resize, which may move the entries and would leave an
                    // earlier reference dangling.
                    std::optional<QDateTime>& lastAlert = fLastAlertTime[position];
                    if (due) {
                        anyDue = true;
                        const QString message =
                            u::kWarningRecalPeriod() + QStringLiteral(" (") + name + QLatin1Char(')');
                        // Passes come every minute while a display is due, so this test is what
                        // spaces the alerts.
                        if (!lastAlert || lastAlert->secsTo(now) > kDay) {
                            m_app.DoAlert(message, false, false, true);
                            lastAlert = now;
                        }
                        state.fStatusCalibration += QStringLiteral("* ") + u::kWarningRecalPeriod() + lineEnd;
                    } else {
                        // Forgetting the last alert lets the display alert at once when it next
                        // becomes due, even within the same day.
                        lastAlert.reset();
                        if (daysToGo < 0)
                            state.fStatusCalibration += QStringLiteral("* ") + u::IDS_NeverCalibrated() + lineEnd;
                        else
                            state.fStatusCalibration += QStringLiteral("* ") + QString::number(daysToGo) +
                                QLatin1Char(' ') + u::IDS_DaysToGo() + lineEnd;
                    }
                    state.fStatusCalibration += lineEnd;
                }
                ++position;
            }
        }
    }
    m_app.DoSetMenuIcon(-1, -1, anyDue ? 2 : 0, -1);
    if (rearm)
        Start(anyDue ? 60000 : -1);
}

}  // namespace zentyr::tray
