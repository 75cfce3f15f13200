/*
 * Construction sets the interval and wires the timeout to the refresh; StartSingle begins the
 * countdown.
 */
#include "zentyrcal/proof/WindowRefreshTimer.h"

namespace zentyr::proof {

WindowRefreshTimer::WindowRefreshTimer(QWidget* window, int periodMs, SkippedFilesReport reportSkippedFiles)
    : m_window(window), m_reportSkippedFiles(std::move(reportSkippedFiles))
{
    stop();
    setInterval(periodMs);
    connect(this, &QTimer::timeout, this, &WindowRefreshTimer::refresh);
}

void WindowRefreshTimer::StartSingle()
{
    setSingleShot(true);
    // A call while the timer is pending restarts the full interval, so quick repeats end in one
    // refresh.
    start();
}

void WindowRefreshTimer::refresh()
{
    if (m_reportSkippedFiles)
        m_reportSkippedFiles();
    if (m_window)
        m_window->repaint();
}

}  // namespace zentyr::proof
