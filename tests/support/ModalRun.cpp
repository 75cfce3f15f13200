#include "tests/support/ModalRun.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <list>
#include <memory>

namespace zentyr::test {
namespace {

void closeWindow(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

void closeIfLeftOpen(QWidget* window, bool modalOnly = true)
{
    if (!window || !window->isVisible() || (modalOnly && QApplication::activeModalWidget() != window))
        return;
    reportModalRun(QStringLiteral("the modal window was left open"));
    closeWindow(window);
}

const testing::TestInfo* currentTest() { return testing::UnitTest::GetInstance()->current_test_info(); }

// One step waiting for its window, past its time as well: what comes up after the failure was
// said is closed unanswered.
struct Waiter {
    std::function<QWidget*()> find;
    std::function<void(QWidget&)> act;
    QString what;
    std::chrono::milliseconds within;
    bool modalOnly;
    const testing::TestInfo* test = currentTest();
    QElapsedTimer waited;
    QTimer deadline;
    bool late = false, done = false;
};

// The steps, looked at in the order they were queued whenever a window is shown, activated or
// blocked by a modal one (a modal run's show among them). At each test's end its steps go, and
// those whose window never came up fail it (said before the test's result is printed: end
// events reach the listeners appended last first).
class Steps : public QObject, public testing::EmptyTestEventListener {
public:
    static Steps& instance()
    {
        static Steps* const steps = [] {
            auto* made = new Steps;
            testing::UnitTest::GetInstance()->listeners().Append(made);  // gtest owns it
            qApp->installEventFilter(made);
            return made;
        }();
        return *steps;
    }

    void add(std::unique_ptr<Waiter> waiter)
    {
        Waiter& w = *waiter;
        m_waiters.push_back(std::move(waiter));
        w.waited.start();
        w.deadline.setSingleShot(true);
        w.deadline.setInterval(w.within);
        QObject::connect(&w.deadline, &QTimer::timeout, [&w] {
            reportModalRun(
                QStringLiteral("no %1 came up within %2 s").arg(w.what).arg(double(w.within.count()) / 1000.0, 0, 'f', 1));
            w.late = true;
        });
        w.deadline.start();
        lookSoon();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::WindowActivate || type == QEvent::WindowBlocked) &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            lookSoon();
        return false;
    }

private:
    // From the event loop, once the show is through: a modal run's window is the active modal
    // one only once shown, and a step acts from inside the run, not from the show.
    void lookSoon()
    {
        if (m_lookQueued)
            return;
        m_lookQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_lookQueued = false;
            look();
        });
    }

    // One step served a turn: its action may run a modal loop of its own, queue further steps
    // or change what the others would find.
    void look()
    {
        for (const std::unique_ptr<Waiter>& waiter : m_waiters) {
            Waiter& w = *waiter;
            if (w.done || w.test != currentTest())
                continue;
            QWidget* window = w.find();
            if (!window)
                continue;
            w.done = true;
            w.deadline.stop();
            lookSoon();
            if (w.late) {
                reportModalRun(QStringLiteral("the %1 came up after %2 s and was closed unanswered")
                                   .arg(w.what)
                                   .arg(double(w.waited.elapsed()) / 1000.0, 0, 'f', 1));
                closeWindow(window);
                return;
            }
            const QPointer<QWidget> guarded(window);
            w.act(*window);
            closeIfLeftOpen(guarded, w.modalOnly);
            return;
        }
    }

    void OnTestEnd(const testing::TestInfo& test) override
    {
        for (auto it = m_waiters.begin(); it != m_waiters.end();) {
            if ((*it)->test != &test) {
                ++it;
                continue;
            }
            if (!(*it)->done && !(*it)->late)
                reportModalRun(QStringLiteral("no %1 came up before the test ended").arg((*it)->what));
            it = m_waiters.erase(it);
        }
    }

    std::list<std::unique_ptr<Waiter>> m_waiters;
    bool m_lookQueued = false;
};

}  // namespace

void reportModalRun(const QString& problem) { ADD_FAILURE() << problem.toStdString(); }

namespace detail {
void awaitWindow(std::function<QWidget*()> find, std::function<void(QWidget&)> act, const QString& what,
                 std::chrono::milliseconds within, bool modalOnly)
{
    auto waiter = std::make_unique<Waiter>();
    waiter->find = std::move(find);
    waiter->act = std::move(act);
    waiter->what = what;
    waiter->within = within;
    waiter->modalOnly = modalOnly;
    Steps::instance().add(std::move(waiter));
}
}  // namespace detail

void onModalRun(std::function<void(QWidget& window)> act, std::chrono::milliseconds within)
{
    detail::awaitWindow(
        [] {
            QWidget* window = QApplication::activeModalWidget();
            return window && window->isVisible() ? window : nullptr;
        },
        std::move(act), QStringLiteral("modal window"), within, true);
}

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds period)
{
    m_timer.setInterval(period);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* window = QApplication::activeModalWidget();
        if (window && window == m_seen) {
            reportModalRun(QStringLiteral("a modal window stayed up unanswered: %1").arg(window->objectName()));
            closeIfLeftOpen(window);
            window = nullptr;
        }
        m_seen = window;
    });
    m_timer.start();
}

}  // namespace zentyr::test
