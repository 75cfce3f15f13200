#pragma once
// The modal-run driver: a test starts the real exec() of a window and acts on it from inside
// its modal run. The step is queued on the event loop before the run starts and waits for the
// window's coming up (work before the run, such as a measurement or a download, may spin the
// loop first), however long that takes on a loaded machine. A window still open after the step
// is closed, so a fault fails the test but never hangs it. No window within the time is a
// failure, and so is no window by the test's end; one that comes up later in the same test is
// closed unanswered, so that a modal run begun after the failure does not hang the test.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace zentyr::test {

// A failure of the driver, reported to the running test.
void reportModalRun(const QString& problem);

// How long a step waits before its window's absence is a failure: far longer than any window
// of a test takes to come up, even beside a loaded machine's other work.
inline constexpr std::chrono::milliseconds kModalRunWithin = std::chrono::seconds(60);

void onModalRun(std::function<void(QWidget& window)> act, std::chrono::milliseconds within = kModalRunWithin);

// The same for a window of class W; another class of modal window is a failure.
template <class W>
void onModalRun(std::function<void(W& window)> act, std::chrono::milliseconds within = kModalRunWithin)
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
// Waits for the window `find` gives (none: nullptr), looked for again whenever a window is shown
// or activated, and acts on it once; `what` names it in a failure. A window the step left open
// (only while it is the modal one, where `modalOnly`) is closed.
void awaitWindow(std::function<QWidget*()> find, std::function<void(QWidget&)> act, const QString& what,
                 std::chrono::milliseconds within, bool modalOnly);
}  // namespace detail

// The same for the first visible window of class W, which may come up over another modal window
// (a progress window under its result): windows of other classes are waited past.
template <class W>
void onModalWindowOf(std::function<void(W& window)> act, std::chrono::milliseconds within = kModalRunWithin)
{
    detail::awaitWindow(
        [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* typed = qobject_cast<W*>(top); typed && typed->isVisible())
                    return static_cast<QWidget*>(typed);
            return static_cast<QWidget*>(nullptr);
        },
        [act = std::move(act)](QWidget& window) { act(static_cast<W&>(window)); },
        QString::fromLatin1(W::staticMetaObject.className()), within, false);
}

}  // namespace zentyr::test
