/*
 * Turns a startup record into one comma-joined line and back. Nothing is quoted or checked on
 * writing, so a comma in the sensor mode would be read back as part of the name.
 */
#include "common/base/QorvelStartup.h"

#include <QStringList>

namespace zentyr::base {

QByteArray composeQorvelStartup(const QorvelStartup& startup)
{
    return (QString::number(startup.left) + QLatin1Char(',') + QString::number(startup.top) + QLatin1Char(',') +
            startup.displayName + QLatin1Char(',') + startup.sensorMode)
        .toUtf8();
}

QStringList qorvelStartupFields(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() <= 4)
        return fields;
    const QString mode = fields.last();
    // Five fields "10,20,A,B,m" take mid(2, 2), which joins back to the name "A,B".
    const QString name = fields.mid(2, fields.size() - 3).join(QLatin1Char(','));
    return {fields[0], fields[1], name, mode};
}

std::optional<QorvelStartup> parseQorvelStartup(const QByteArray& line)
{
    const QStringList fields = qorvelStartupFields(QString::fromUtf8(line));
    if (fields.size() < 4)
        return std::nullopt;
    QorvelStartup startup;
    bool leftOk = false, topOk = false;
    startup.left = fields[0].toInt(&leftOk);
    startup.top = fields[1].toInt(&topOk);
    // An empty or overflowing number fails here too, so a damaged line never passes as position 0.
    if (!leftOk || !topOk)
        return std::nullopt;
    startup.displayName = fields[2];
    startup.sensorMode = fields[3];
    return startup;
}

}  // namespace zentyr::base
