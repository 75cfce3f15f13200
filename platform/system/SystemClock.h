#pragma once
// The real clock: a monotonic timer for now() and QTimers for scheduling. Use it from one
// thread (its timers live there); wait() may be called from any thread with an event loop.
#include "platform/system/Clock.h"

#include <QElapsedTimer>
#include <QObject>

#include <map>

class QTimer;

namespace zentyr::system {

class SystemClock : public Clock {
public:
    SystemClock();
    ~SystemClock() override;

    Duration now() const override;
    TimerId schedule(Duration delay, Callback callback) override;
    TimerId scheduleRepeating(Duration period, Callback callback) override;
    void cancel(TimerId id) override;
    void wait(Duration duration) override;

private:
    TimerId start(Duration interval, bool repeating, Callback callback);

    QElapsedTimer m_elapsed;
    QObject m_owner;  // parent of the timers
    std::map<TimerId, QTimer*> m_timers;
    TimerId m_nextId = 1;
};

}  // namespace zentyr::system
