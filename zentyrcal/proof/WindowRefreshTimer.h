#pragma once
// A one-shot refresh of a window: when it fires, the device preview (while it is open) reports
// the image files it had to skip, then the window repaints.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zentyr::proof {

class WindowRefreshTimer : public QTimer {
    Q_OBJECT
public:
    // The device preview's report of the image files it had to skip, while it is open.
    using SkippedFilesReport = std::function<void()>;

    WindowRefreshTimer(QWidget* window, int periodMs, SkippedFilesReport reportSkippedFiles = {});

    void StartSingle();
    QWidget* window() const { return m_window; }

private:
    void refresh();

    QPointer<QWidget> m_window;  // the window may close before the timer fires
    SkippedFilesReport m_reportSkippedFiles;
};

}  // namespace zentyr::proof
