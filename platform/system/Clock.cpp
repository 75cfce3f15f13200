#include "platform/system/Clock.h"

#include "platform/system/SystemClock.h"

#include <mutex>

namespace zentyr::system {
namespace {

struct ProcessClock {
    std::mutex mutex;
    std::shared_ptr<Clock> clock;
};

ProcessClock& processClockState()
{
    static ProcessClock state;
    return state;
}

}  // namespace

std::shared_ptr<Clock> processClock()
{
    ProcessClock& state = processClockState();
    std::lock_guard lock(state.mutex);
    if (!state.clock)
        state.clock = std::make_shared<SystemClock>();
    return state.clock;
}

void installProcessClock(std::shared_ptr<Clock> clock)
{
    ProcessClock& state = processClockState();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
}

}  // namespace zentyr::system
