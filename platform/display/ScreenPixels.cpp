#include "platform/display/ScreenPixels.h"

#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>

#include <algorithm>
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

QMutex notedMutex;
QVector<QRect> notedAreas;

bool guiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The displays' screens first: where a monitor of no output lies over a display, the display's
// own screen decides (their origins differ, and so does every point scaled about them).
template <typename Contains>
QScreen* firstScreenWhere(Contains contains)
{
    if (!guiApplication())
        return nullptr;
    QScreen* other = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (!contains(*screen))
            continue;
        if (screenIsADisplay(*screen))
            return screen;
        if (!other)
            other = screen;
    }
    return other;
}

template <typename Contains>
ScreenScale scaleWhere(Contains contains)
{
    if (const QScreen* screen = firstScreenWhere(contains))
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

QRect deviceGeometry(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    const double ratio = ratioOf(screen);
    return {logical.topLeft(),
            QSize(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)))};
}

void noteDisplayAreas(const QVector<QRect>& device)
{
    const QMutexLocker lock(&notedMutex);
    notedAreas = device;
}

bool screenIsADisplay(const QScreen& screen)
{
    const QMutexLocker lock(&notedMutex);
    return notedAreas.isEmpty() || notedAreas.contains(deviceGeometry(screen));
}

QScreen* screenOfDisplay(const QRect& logical)
{
    if (QScreen* exact = firstScreenWhere([&](const QScreen& s) { return s.geometry() == logical; }))
        return exact;
    return firstScreenWhere([&](const QScreen& s) { return s.geometry().contains(logical.center()); });
}

QRect areaTakenForDisplay(const QRect& logical)
{
    // In device pixels: the window manager's, and the only ones every screen's area is told in.
    const QRect device = deviceFromLogical(logical);
    const auto onAnotherMonitor = [&](const QPoint& point) {
        return firstScreenWhere(
            [&](const QScreen& s) { return !screenIsADisplay(s) && deviceGeometry(s).contains(point); });
    };
    // The middle as a window manager takes it, either pixel of it where the size is even.
    const QPoint middle = device.topLeft() + QPoint(device.width() / 2, device.height() / 2);
    if (!onAnotherMonitor(device.center()) && !onAnotherMonitor(middle))
        return logical;
    const QPointF size(device.width(), device.height());
    const QPointF fractions[] = {{0.25, 0.5},  {0.75, 0.5},  {0.5, 0.25},  {0.5, 0.75},
                                 {0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
    for (const QPointF& at : fractions) {
        const QPoint point = device.topLeft() + QPoint(int(size.x() * at.x()), int(size.y() * at.y()));
        if (onAnotherMonitor(point))
            continue;
        return logicalFromDevice(device.translated(point - middle));
    }
    return logical;
}

QPoint logicalFromDevice(const QPoint& device)
{
    const ScreenScale scale = scaleWhere([&](const QScreen& s) { return deviceGeometry(s).contains(device); });
    return scaled(device, scale, 1 / scale.ratio);
}

QRect logicalFromDevice(const QRect& device)
{
    const ScreenScale scale = scaleWhere([&](const QScreen& s) { return deviceGeometry(s).contains(device.center()); });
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
    if (guiApplication()) {
        if (const QScreen* screen = firstScreenWhere([&](const QScreen& s) { return s.geometry().contains(logical); });
            screen && screen->geometry().width() > 0) {
            const double reported = screen->physicalSize().width() / screen->geometry().width();
            if (reported >= kFinestPitchMm && reported <= kCoarsestPitchMm)
                pitchMm = reported;
        }
    }
    return kSensorApertureMm / 2 / pitchMm;
}

}  // namespace zentyr::display
