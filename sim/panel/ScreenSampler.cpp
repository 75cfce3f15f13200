#include "sim/panel/ScreenSampler.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zentyr::sim {

namespace {

base::Error placementError(const QString& text)
{
    return {1, ("ZENTYR_SIM_SENSOR: \"" + text + "\" is not \"off\", \"N\" or \"N,X,Y\"").toStdString()};
}

std::optional<QRgb> pixelOf(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return std::nullopt;
    const QImage image = pixmap.toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    return image.pixel(0, 0) | 0xff000000u;
}

// The offscreen platform's screen holds only this program's windows, and what it gives back
// where none is shown is not defined; a real screen (X11) also shows other programs' windows.
bool shownByThisProgramOrOthers(const QPoint& point)
{
    if (QGuiApplication::platformName() != "offscreen")
        return true;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [&](const QWindow* window) {
        return window->isVisible() && window->isExposed() && window->geometry().contains(point);
    });
}

// Qt finds a top window only on a screen: a simulated display beyond the X screen (or the
// offscreen platform's) lies on none, yet this program's windows shown there are all that
// can be painted on it. A measuring window covering the display wins where several overlap.
QWidget* shownWindowAt(const QPoint& point)
{
    if (QWidget* window = QApplication::topLevelAt(point); window && window->isVisible())
        return window;
    if (QGuiApplication::screenAt(point))
        return nullptr;
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->isMinimized() || !window->geometry().contains(point))
            continue;
        found = window;
        if (window->isActiveWindow() || window->isFullScreen())
            break;
    }
    return found;
}

// A window covering a display in full screen is a measuring window, modal or not: its
// display is the one measured while it is shown.
const QWidget* fullScreenWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->isFullScreen();
    });
    return found == windows.end() ? nullptr : *found;
}

}  // namespace

base::Result<SensorPlacement> SensorPlacement::parse(const QString& text)
{
    SensorPlacement placement;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return placement;
    if (trimmed.compare("off", Qt::CaseInsensitive) == 0) {
        placement.off = true;
        return placement;
    }
    const QStringList parts = trimmed.split(',');
    if (parts.size() != 1 && parts.size() != 3)
        return placementError(text);
    bool ok = false;
    const int index = parts[0].trimmed().toInt(&ok);
    if (!ok || index < 0)
        return placementError(text);
    placement.displayIndex = index;
    if (parts.size() == 3) {
        bool okX = false, okY = false;
        const QPoint offset(parts[1].trimmed().toInt(&okX), parts[2].trimmed().toInt(&okY));
        if (!okX || !okY)
            return placementError(text);
        placement.offset = offset;
    }
    return placement;
}

ScreenSampler::ScreenSampler(display::DisplayServices& displays, SensorPlacement placement)
    : m_displays(displays), m_placement(std::move(placement))
{
}

base::Result<display::DisplayInfo> ScreenSampler::sensorDisplay()
{
    const QVector<display::DisplayInfo> displays = m_displays.activeDisplays();
    if (m_placement.displayIndex) {
        if (*m_placement.displayIndex < displays.size())
            return displays[*m_placement.displayIndex];
        return display::displayFailure(display::DisplayError::NoSuchDisplay,
                                       QString("the sensor's display %1").arg(*m_placement.displayIndex));
    }
    const display::DisplayId wanted = m_measured ? m_measured : m_displays.mainDisplay();
    return m_displays.display(wanted);
}

base::Result<SensorSample> ScreenSampler::sample()
{
    auto where = sensorDisplay();
    if (!where)
        return where.error();
    SensorSample sample;
    sample.display = where.value().id;
    const QRect bounds = where.value().bounds;
    sample.point = m_placement.offset ? bounds.topLeft() + *m_placement.offset : bounds.center();
    if (m_placement.off) {
        sample.dark = true;
        return sample;
    }
    sample.painted = paintedAt(sample.point);
    return sample;
}

display::DisplayId displayOfMeasurementWindow(display::DisplayServices& displays)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    // A measuring window shown before its modal run is not modal to Qt: the active one then.
    const QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible())
        window = fullScreenWindow();
    if (!window)
        window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        return 0;
    auto shown = displays.displayForRect(window->frameGeometry());
    return shown ? shown.value() : 0;
}

QRgb paintedAt(const QPoint& point)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (QWidget* window = shownWindowAt(point)) {
            const QPoint local = window->mapFromGlobal(point);
            if (auto pixel = pixelOf(window->grab(QRect(local, QSize(1, 1)))))
                return *pixel;
        }
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && shownByThisProgramOrOthers(point)) {
        if (QScreen* screen = QGuiApplication::screenAt(point)) {
            const QPoint local = point - screen->geometry().topLeft();
            if (auto pixel = pixelOf(screen->grabWindow(0, local.x(), local.y(), 1, 1)))
                return *pixel;
        }
    }
    return qRgb(0, 0, 0);  // nothing is painted there
}

}  // namespace zentyr::sim
