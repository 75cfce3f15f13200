#include "common/base/QorvelStartup.h"

#include <QStringList>

namespace zentyr::base {

QByteArray composeQorvelStartup(const QorvelStartup& startup)
{
    return (QString::number(startup.left) + QLatin1Char(',') + QString::number(startup.top) + QLatin1Char(',') +
            startup.displayName + QLatin1Char(',') + startup.sensorMode)
        .toUtf8();
}

std::optional<QorvelStartup> parseQorvelStartup(const QByteArray& line)
{
    const QStringList fields = QString::fromUtf8(line).split(QLatin1Char(','));
    if (fields.size() < 4)
        return std::nullopt;
    QorvelStartup startup;
    bool leftOk = false, topOk = false;
    startup.left = fields[0].toInt(&leftOk);
    startup.top = fields[1].toInt(&topOk);
    if (!leftOk || !topOk)
        return std::nullopt;
    startup.displayName = fields.mid(2, fields.size() - 3).join(QLatin1Char(','));
    startup.sensorMode = fields.last();
    return startup;
}

}  // namespace zentyr::base
