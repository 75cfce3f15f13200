#include "platform/system/SystemClock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace zentyr::system {
namespace {

// QTimer counts whole milliseconds; rounding up keeps a wait from ending early.
int toTimerMs(Clock::Duration duration)
{
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(duration, Clock::Duration{0})).count();
    return static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max()));
}

}  // namespace

SystemClock::SystemClock() { m_elapsed.start(); }

SystemClock::~SystemClock() = default;  // m_owner deletes the timers

Clock::Duration SystemClock::now() const { return std::chrono::microseconds(m_elapsed.nsecsElapsed() / 1000); }

Clock::TimerId SystemClock::schedule(Duration delay, Callback callback)
{
    return start(delay, false, std::move(callback));
}

Clock::TimerId SystemClock::scheduleRepeating(Duration period, Callback callback)
{
    return start(period, true, std::move(callback));
}

Clock::TimerId SystemClock::start(Duration interval, bool repeating, Callback callback)
{
    const TimerId id = m_nextId++;
    auto* timer = new QTimer(&m_owner);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    timer->setInterval(toTimerMs(interval));
    QObject::connect(timer, &QTimer::timeout, &m_owner, [this, id, repeating, callback = std::move(callback)] {
        if (!repeating)
            cancel(id);  // before the call, which may schedule again
        callback();
    });
    m_timers.emplace(id, timer);
    timer->start();
    return id;
}

void SystemClock::cancel(TimerId id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    found->second->stop();
    found->second->deleteLater();  // it may be the timer whose signal is running
    m_timers.erase(found);
}

void SystemClock::wait(Duration duration)
{
    QEventLoop loop;
    QTimer::singleShot(toTimerMs(duration), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace zentyr::system
