/*
 * Decides whether a load is slow enough to deserve a progress bar, and drives that bar. start()
 * takes the time, afterRow() makes one estimate at the first slice boundary it sees after row 0,
 * and finish() or abandon() hides what was shown. Whether the bar is up lives in the caller's
 * flag, which the object refers to and does not reset itself.
 */
#include "zentyrcal/proof/import/ImportProgress.h"

#include "platform/system/Clock.h"
#include "zentyrcal/proof/import/ImportResult.h"

#include <cmath>

namespace zentyr::proof::import {

// The clock's count is taken as microseconds: 500,000 of them give 30 ticks.
double tickCountD(const system::Clock& clock) { return static_cast<double>(clock.now().count()) * 60.0 / 1e6; }

SliceProgress::SliceProgress(int64_t height, bool enabled, const system::Clock* clock, ProgressWindow window,
                             bool& progressShown)
    : m_sliceRows(height / 10), m_enabled(enabled && clock), m_clock(clock), m_window(std::move(window)),
      m_progressShown(progressShown)
{
    // 105 rows give slices of 10 rows, 10 of them, with 5 left over; 19 rows give 19 slices of one
    // row. Under ten rows the slice size stays 0, which afterRow tests before it divides.
    if (m_sliceRows > 0) {
        m_sliceCount = height / m_sliceRows;
        m_leftoverRows = height % m_sliceRows;
    }
}

void SliceProgress::start()
{
    if (m_enabled)
        m_start = tickCountD(*m_clock);
}

base::Status SliceProgress::onWindow(const std::function<void(ImportProgress&)>& call)
{
    ImportProgress* window = m_window ? m_window() : nullptr;
    if (!window)
        return importError(ImportError::Aborted, "progress is due and no device preview is open");
    call(*window);
    return {};
}

base::Status SliceProgress::afterRow(int64_t i)
{
    const bool checkRow = m_sliceRows == 0 ? i == 0 : i % m_sliceRows == 0;
    if (!m_enabled || !checkRow)
        return {};
    if (!m_timed && i > 0 && m_sliceRows != 0) {
        const double elapsed = tickCountD(*m_clock) - m_start;
        // With 105 rows and 5 ticks elapsed this is 5 * 10 + 0.5 * 5 = 52.5, rounded to 53, so the
        // bar is shown.
        const double estimate = elapsed * static_cast<double>(m_sliceCount) +
            (static_cast<double>(m_leftoverRows) / static_cast<double>(m_sliceRows)) * elapsed;
        m_timed = true;
        if (std::round(estimate) > kProgressThresholdTicks) {
            m_progressShown = true;
            const int64_t count = m_sliceCount;
            if (base::Status shown = onWindow([count](ImportProgress& window) {
                    window.SetPreviewVisibility(false, true);
                    window.ProgressSetMax(count, -count, 1);
                    window.ProgressShow();
                    window.ProgressIncrementBy(1);
                });
                !shown)
                return shown;
        }
    }
    // The check that opens the bar also lands here, so it steps twice, making up for row 0. With
    // 100 rows and none passed over, that is 2 steps at row 10 and 8 more up to row 90.
    if (m_progressShown)
        return onWindow([](ImportProgress& window) { window.ProgressIncrementBy(1); });
    return {};
}

base::Status SliceProgress::finish()
{
    if (!m_enabled || !m_progressShown || m_hidden)
        return {};
    // Set before the window is asked for, so that abandon() does not try again after a failed
    // hide.
    m_hidden = true;
    return onWindow([](ImportProgress& window) { window.ProgressHide(); });
}

void SliceProgress::abandon()
{
    if (m_enabled && m_progressShown && !m_hidden) [[maybe_unused]]
        const base::Status ignored = finish();
}

}  // namespace zentyr::proof::import
