#pragma once
// The modal-run driver: a test starts the real exec() of a window and acts on it from inside
// its modal run. The step is queued on the event loop before the run starts and waits for a
// modal window to come up (work before the run, such as a measurement, may spin the loop
// first). A window still open after the step is closed, so a fault fails the test but never
// hangs it; no window within the time is a failure too.
#include <QWidget>

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zentyr::test {

// A failure of the driver, reported to the running test.
void reportModalRun(const QString& problem);

void onModalRun(std::function<void(QWidget& window)> act,
                std::chrono::milliseconds within = std::chrono::milliseconds(5000));

// The same for a window of class W; another class of modal window is a failure.
template <class W>
void onModalRun(std::function<void(W& window)> act, std::chrono::milliseconds within = std::chrono::milliseconds(5000))
{
    onModalRun(
        [act = std::move(act)](QWidget& window) {
            if (auto* typed = qobject_cast<W*>(&window))
                act(*typed);
            else
                reportModalRun(QStringLiteral("the modal window is a %1").arg(window.metaObject()->className()));
        },
        within);
}

// While it lives, a modal window that stays up for a whole period (no driver answered it) fails
// the test and is closed, so a test that forgot its driver fails instead of hanging.
class ModalWatchdog {
public:
    explicit ModalWatchdog(std::chrono::milliseconds period = std::chrono::milliseconds(10000));

private:
    QTimer m_timer;
    QPointer<QWidget> m_seen;
};

}  // namespace zentyr::test
