#pragma once
// "qorvel_startup": the one line the calibration program leaves for the display-analysis
// program in its preferences folder. Four fields joined by "," with no quoting: left, top,
// display name, sensor mode. The name is written as it stands and may itself hold ",", so
// the reader takes the first two fields and the last one, and the rest is the name.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentyr::base {

inline constexpr char kQorvelStartupFileName[] = "qorvel_startup";

struct QorvelStartup {
    int left = 0;
    int top = 0;
    QString displayName;
    QString sensorMode;
    bool operator==(const QorvelStartup&) const = default;
};

/// The line split at every ","; with more than four fields, fields 2 to n - 2 are the name
/// joined again with "," and the last is the sensor mode. Four fields or fewer as split.
QStringList qorvelStartupFields(const QString& line);
/// The line in UTF-8, no byte-order mark, no line end.
QByteArray composeQorvelStartup(const QorvelStartup& startup);
/// The line read back; nothing when it has fewer than four fields or a position that is not
/// a whole number.
std::optional<QorvelStartup> parseQorvelStartup(const QByteArray& line);

}  // namespace zentyr::base
