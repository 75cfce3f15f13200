#include "platform/display/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace zentyr::display {
namespace {

struct ScreenScale {
    QPoint origin;  // the same in both kinds of pixels
    double ratio = 1;
};

// A ratio that is not a finite positive number (a scale factor Qt took unchecked) counts as 1:
// dividing by it would put every point nowhere.
double ratioOf(const QScreen& screen)
{
    const double ratio = screen.devicePixelRatio();
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

QRect nativeGeometry(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    const double ratio = ratioOf(screen);
    return {logical.topLeft(), QSize(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)))};
}

template <typename Contains>
ScreenScale scaleWhere(Contains contains)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    for (const QScreen* screen : QGuiApplication::screens())
        if (contains(*screen))
            return {screen->geometry().topLeft(), ratioOf(*screen)};
    return {};
}

constexpr double kMmPerInch = 25.4;
// Pixel pitches beyond these are no display's: a screen reporting one has its size wrong.
constexpr double kFinestPitchMm = 0.05, kCoarsestPitchMm = 2.0;

QPoint scaled(const QPoint& point, const ScreenScale& scale, double by)
{
    const QPointF offset = QPointF(point - scale.origin) * by;
    return scale.origin + QPoint(int(std::floor(offset.x() + 1e-9)), int(std::floor(offset.y() + 1e-9)));
}

}  // namespace

QPoint logicalFromDevice(const QPoint& device)
{
    const ScreenScale scale = scaleWhere([&](const QScreen& s) { return nativeGeometry(s).contains(device); });
    return scaled(device, scale, 1 / scale.ratio);
}

QRect logicalFromDevice(const QRect& device)
{
    const ScreenScale scale =
        scaleWhere([&](const QScreen& s) { return nativeGeometry(s).contains(device.center()); });
    return {scaled(device.topLeft(), scale, 1 / scale.ratio),
            QSize(int(std::lround(device.width() / scale.ratio)), int(std::lround(device.height() / scale.ratio)))};
}

QPoint deviceFromLogical(const QPoint& logical)
{
    const ScreenScale scale = scaleWhere([&](const QScreen& s) { return s.geometry().contains(logical); });
    return scaled(logical, scale, scale.ratio);
}

QRect deviceFromLogical(const QRect& logical)
{
    const ScreenScale scale = scaleWhere([&](const QScreen& s) { return s.geometry().contains(logical.center()); });
    return {scaled(logical.topLeft(), scale, scale.ratio),
            QSize(int(std::lround(logical.width() * scale.ratio)), int(std::lround(logical.height() * scale.ratio)))};
}

double sensorDiscRadius(const QPoint& logical)
{
    double pitchMm = kMmPerInch / kDefaultDpi;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::screenAt(logical); screen && screen->geometry().width() > 0) {
            const double reported = screen->physicalSize().width() / screen->geometry().width();
            if (reported >= kFinestPitchMm && reported <= kCoarsestPitchMm)
                pitchMm = reported;
        }
    }
    return kSensorApertureMm / 2 / pitchMm;
}

}  // namespace zentyr::display
