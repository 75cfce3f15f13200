#pragma once
// A one-shot refresh of a window: when it fires, the device preview (while it is open) reports
// the image files it had to skip, then the window repaints.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zentyr::proof {

// The device preview's report of the files it skipped.
class SkippedFilesReport {
public:
    virtual ~SkippedFilesReport() = default;
    virtual void WarnAllSkippedFiles() = 0;
};

class WindowRefreshTimer : public QTimer {
    Q_OBJECT
public:
    // The device preview while it is open, none otherwise.
    using DevicePreview = std::function<QWidget*()>;

    WindowRefreshTimer(QWidget* window, int periodMs, DevicePreview devicePreview = {});

    void StartSingle();
    QWidget* window() const { return m_window; }

private:
    void refresh();

    QPointer<QWidget> m_window;  // the window may close before the timer fires
    DevicePreview m_devicePreview;
};

}  // namespace zentyr::proof
