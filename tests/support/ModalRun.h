#pragma once
// The modal-run driver: a test starts the real exec() of a window and acts on it from inside
// its modal run. The step is queued on the event loop before the run starts and waits for a
// modal window to come up (work before the run, such as a measurement, may spin the loop
// first). A window still open after the step is closed, so a fault fails the test but never
// hangs it; no window within the time is a failure too.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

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

namespace detail {
template <class W>
struct WindowStep {
    std::function<void(W& window)> act;
    std::chrono::milliseconds within;
    QElapsedTimer waited;
};
template <class W>
void tryWindowStep(const std::shared_ptr<WindowStep<W>>& step)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<W*>(top); typed && typed->isVisible()) {
            const QPointer<QWidget> guarded(typed);
            step->act(*typed);
            if (guarded && guarded->isVisible()) {
                reportModalRun(QStringLiteral("the modal window was left open"));
                guarded->close();
            }
            return;
        }
    if (step->waited.elapsed() >= step->within.count()) {
        reportModalRun(QStringLiteral("no %1 came up").arg(W::staticMetaObject.className()));
        return;
    }
    QTimer::singleShot(10, [step] { tryWindowStep(step); });
}
}  // namespace detail

// The same for the first visible window of class W, which may come up over another modal window
// (a progress window under its result): windows of other classes are waited past.
template <class W>
void onModalWindowOf(std::function<void(W& window)> act,
                     std::chrono::milliseconds within = std::chrono::milliseconds(5000))
{
    auto step = std::make_shared<detail::WindowStep<W>>();
    step->act = std::move(act);
    step->within = within;
    step->waited.start();
    QTimer::singleShot(0, [step] { detail::tryWindowStep(step); });
}

}  // namespace zentyr::test
