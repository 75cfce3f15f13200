#include "zentyrcal/proof/WindowRefreshTimer.h"

namespace zentyr::proof {

WindowRefreshTimer::WindowRefreshTimer(QWidget* window, int periodMs, DevicePreview devicePreview)
    : m_window(window), m_devicePreview(std::move(devicePreview))
{
    stop();
    setInterval(periodMs);
    connect(this, &QTimer::timeout, this, &WindowRefreshTimer::refresh);
}

void WindowRefreshTimer::StartSingle()
{
    setSingleShot(true);
    start();
}

void WindowRefreshTimer::refresh()
{
    if (QWidget* preview = m_devicePreview ? m_devicePreview() : nullptr)
        if (auto* report = dynamic_cast<SkippedFilesReport*>(preview))
            report->WarnAllSkippedFiles();
    if (m_window)
        m_window->repaint();
}

}  // namespace zentyr::proof
