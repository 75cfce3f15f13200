#include "common/ui/ScaleFactors.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdio>

namespace zentyr::ui {
namespace {

bool usableText(const QByteArray& text)
{
    bool ok = false;
    const double factor = text.trimmed().toDouble(&ok);
    return ok && usableScaleFactor(factor);
}

// "2", or one factor a screen, each alone or after its screen's name: "1;2", "DP-1=1.5;HDMI-1=2".
bool usableScreenFactors(const QByteArray& text)
{
    for (const QByteArray& entry : text.split(';')) {
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype equals = entry.indexOf('=');
        if (!usableText(equals < 0 ? entry : entry.mid(equals + 1)))
            return false;
    }
    return true;
}

}  // namespace

bool usableScaleFactor(double factor)
{
    return std::isfinite(factor) && factor >= kSmallestScaleFactor && factor <= kLargestScaleFactor;
}

QString keepUsableScaleFactors(const char* program)
{
    const struct {
        const char* name;
        bool (*usable)(const QByteArray&);
    } variables[] = {{"QT_SCALE_FACTOR", usableText}, {"QT_SCREEN_SCALE_FACTORS", usableScreenFactors}};
    QString said;
    for (const auto& variable : variables) {
        const QByteArray value = qgetenv(variable.name);
        if (value.trimmed().isEmpty() || variable.usable(value))
            continue;
        qunsetenv(variable.name);
        const QString line = QStringLiteral("%1: %2=%3 is not a scale factor the program can use (from %4 to %5); "
                                            "it runs at 1\n")
                                 .arg(QString::fromLocal8Bit(program), QLatin1String(variable.name),
                                      QString::fromLocal8Bit(value))
                                 .arg(kSmallestScaleFactor)
                                 .arg(kLargestScaleFactor);
        std::fputs(line.toLocal8Bit().constData(), stderr);
        said += line;
    }
    return said;
}

}  // namespace zentyr::ui
