/*
 * Vets the two scale variables in the process environment, removes what lies outside the bounds,
 * and separately judges whether a display is large enough. keepUsableScaleFactors checks each
 * variable alone first, then reads the environment again and checks the products, so a variable
 * just dropped no longer counts. It has to run before the QApplication is constructed, because Qt
 * reads the variables then. Each message is both printed and returned.
 */
#include "common/ui/ScaleFactors.h"

#include "platform/display/ScreenPixels.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace zentyr::ui {
namespace {

// The whole text has to parse: "2x" or an empty text leaves ok false and is refused.
bool usableText(const QByteArray& text)
{
    bool ok = false;
    const double factor = text.trimmed().toDouble(&ok);
    return ok && usableScaleFactor(factor);
}

// "2", or one factor a screen, each alone or after its screen's name: "1;2", "DP-1=1.5;HDMI-1=2".
QList<QByteArray> screenFactorTexts(const QByteArray& text)
{
    QList<QByteArray> factors;
    for (const QByteArray& entry : text.split(';')) {
        // Empty entries are skipped, so "1;;2" gives two factors.
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype equals = entry.indexOf('=');
        factors.append(equals < 0 ? entry : entry.mid(equals + 1));
    }
    return factors;
}

bool usableScreenFactors(const QByteArray& text)
{
    const QList<QByteArray> factors = screenFactorTexts(text);
    return std::all_of(factors.begin(), factors.end(), usableText);
}

// The first product of the whole factor and a screen's that is no usable factor; none when
// every one is (or either variable is unset).
std::optional<double> unusableProduct(const QByteArray& whole, const QByteArray& screens)
{
    if (whole.trimmed().isEmpty() || screens.trimmed().isEmpty())
        return std::nullopt;
    // Both texts have passed their own checks by now, so these conversions need no ok flag. With 8
    // and "1;4" the products are 8, which passes, and 32, which is returned.
    const double factor = whole.trimmed().toDouble();
    for (const QByteArray& entry : screenFactorTexts(screens))
        if (const double product = factor * entry.trimmed().toDouble(); !usableScaleFactor(product))
            return product;
    return std::nullopt;
}

QString range() { return QStringLiteral("from %1 to %2").arg(kSmallestScaleFactor).arg(kLargestScaleFactor); }

QString say(const QString& line)
{
    std::fputs(line.toLocal8Bit().constData(), stderr);
    return line;
}

}  // namespace

bool usableScaleFactor(double factor)
{
    // Both bounds are inclusive: 0.0625 and 16 pass.
    return std::isfinite(factor) && factor >= kSmallestScaleFactor && factor <= kLargestScaleFactor;
}

QString keepUsableScaleFactors(const char* program)
{
    const struct {
        const char* name;
        bool (*usable)(const QByteArray&);
    } variables[] = {{"QT_SCALE_FACTOR", usableText}, {"QT_SCREEN_SCALE_FACTORS", usableScreenFactors}};
    const QString name = QString::fromLocal8Bit(program);
    QString said;
    for (const auto& variable : variables) {
        const QByteArray value = qgetenv(variable.name);
        // A blank value counts as unset: it stays in the environment and nothing is said.
        if (value.trimmed().isEmpty() || variable.usable(value))
            continue;
        qunsetenv(variable.name);
        // One arg call fills in all four, so a "%1" inside the rejected value is printed as it
        // stands.
        said += say(QStringLiteral("%1: %2=%3 is not a scale factor the program can use (%4); it runs at 1\n")
                        .arg(name, QLatin1String(variable.name), QString::fromLocal8Bit(value), range()));
    }
    // Qt scales a screen by both at once: 16 with 16 would map a window 256 times its size.
    const QByteArray whole = qgetenv("QT_SCALE_FACTOR"), screens = qgetenv("QT_SCREEN_SCALE_FACTORS");
    if (const std::optional<double> product = unusableProduct(whole, screens)) {
        qunsetenv("QT_SCALE_FACTOR");
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        said += say(QStringLiteral("%1: QT_SCALE_FACTOR=%2 with QT_SCREEN_SCALE_FACTORS=%3 scales a screen by %4, "
                                   "not a scale factor the program can use (%5); it runs at 1\n")
                        .arg(name, QString::fromLocal8Bit(whole), QString::fromLocal8Bit(screens))
                        .arg(*product)
                        .arg(range()));
    }
    return said;
}

std::optional<QSize> tooSmallForMeasuring(const QRect& device)
{
    const QSize logical = display::logicalFromDevice(device).size();
    // Falling short in one direction is enough: 800 × 300 is returned as too small, while exactly
    // 640 × 360 passes.
    if (logical.width() >= kLeastMeasuringScreen.width() && logical.height() >= kLeastMeasuringScreen.height())
        return std::nullopt;
    return logical;
}

QString sizeText(const QSize& size) { return QStringLiteral("%1×%2").arg(size.width()).arg(size.height()); }

}  // namespace zentyr::ui
