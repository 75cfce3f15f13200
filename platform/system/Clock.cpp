#include "platform/system/Clock.h"

#include "common/base/LockedValue.h"
#include "platform/system/SystemClock.h"

namespace zentyr::system {
namespace {

base::LockedValue<std::shared_ptr<Clock>>& installedClock()
{
    static base::LockedValue<std::shared_ptr<Clock>> clock;
    return clock;
}

}  // namespace

std::shared_ptr<Clock> processClock()
{
    return installedClock().getOrMake([] { return std::make_shared<SystemClock>(); });
}

void installProcessClock(std::shared_ptr<Clock> clock) { installedClock().set(std::move(clock)); }

}  // namespace zentyr::system
