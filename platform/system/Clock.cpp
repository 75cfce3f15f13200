#include "platform/system/Clock.h"

#include "platform/system/ScaledClock.h"
#include "platform/system/SystemClock.h"

#include <QtGlobal>

#include <cmath>

namespace zentyr::system {

base::Result<double> parseTimescale(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return base::Result<double>::failure(1, "ZENTYR_SIM_TIMESCALE must be a number above 0, not \"" +
                                                    text.toStdString() + "\"");
    return value;
}

std::unique_ptr<Clock> makeClockFromEnvironment()
{
    auto clock = std::make_unique<SystemClock>();
    const QString text = qEnvironmentVariable("ZENTYR_SIM_TIMESCALE");
    if (qEnvironmentVariable("ZENTYR_SIMULATE") != "1" || text.isEmpty())
        return clock;
    const auto timescale = parseTimescale(text);
    if (!timescale) {
        qWarning("%s; running at timescale 1", timescale.error().message.c_str());
        return clock;
    }
    if (timescale.value() == 1.0)
        return clock;
    return std::make_unique<ScaledClock>(std::move(clock), timescale.value());
}

}  // namespace zentyr::system
