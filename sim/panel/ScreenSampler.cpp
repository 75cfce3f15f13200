#include "sim/panel/ScreenSampler.h"

#include "platform/display/ScreenPixels.h"

#include <QApplication>
#include <QHash>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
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

// The offscreen platform's screen holds only this program's windows, and what it gives back
// where none is shown is not defined; a real screen (X11) also shows other programs' windows.
QRegion shownByThisProgramOrOthers(const QRect& area)
{
    if (QGuiApplication::platformName() != "offscreen")
        return area;
    QRegion shown;
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->isExposed())
            shown += window->geometry() & area;
    return shown;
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

// What is painted over a desktop rectangle around the sensor's centre, one pixel per desktop
// pixel: this program's top window at the centre (also beyond every screen, where a simulated
// display may lie) over the screen; black where nothing is. One grab of each at most.
QImage paintedAround(const QPoint& centre, const QRect& area)
{
    QImage painted(area.size(), QImage::Format_RGB32);
    painted.fill(Qt::black);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return painted;
    QWidget* window = qobject_cast<QApplication*>(QCoreApplication::instance()) ? shownWindowAt(centre) : nullptr;
    QPainter painter(&painted);
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (screen && !(window && window->geometry().contains(area))) {
        const QRect onScreen = area & screen->geometry();
        if (const QRegion shown = shownByThisProgramOrOthers(onScreen); !shown.isEmpty()) {
            const QPoint local = onScreen.topLeft() - screen->geometry().topLeft();
            const QPixmap grabbed = screen->grabWindow(0, local.x(), local.y(), onScreen.width(), onScreen.height());
            painter.setClipRegion(shown.translated(-area.topLeft()));
            painter.drawPixmap(QRect(onScreen.topLeft() - area.topLeft(), onScreen.size()), grabbed);
            painter.setClipping(false);
        }
    }
    if (window) {
        const QRect inWindow = area & window->geometry();
        const QPixmap grabbed = window->grab(QRect(window->mapFromGlobal(inWindow.topLeft()), inWindow.size()));
        painter.drawPixmap(QRect(inWindow.topLeft() - area.topLeft(), inWindow.size()), grabbed);
    }
    painter.end();
    return painted;
}

// Each colour of the pixels whose centres lie within `radius` of `centre` (the centre's own at
// least), with its share of them, in one order so that the light adds up alike in every run.
std::vector<PaintedShare> sharesInDisc(const QImage& painted, const QPoint& centre, double radius)
{
    QHash<QRgb, int> counts;
    int total = 0;
    for (int y = 0; y < painted.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        const int dy = y - centre.y();
        for (int x = 0; x < painted.width(); ++x) {
            const int dx = x - centre.x();
            if (dx * dx + dy * dy <= radius * radius) {
                ++counts[row[x]];
                ++total;
            }
        }
    }
    std::vector<PaintedShare> shares;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        shares.push_back({it.key(), double(it.value()) / total});
    std::sort(shares.begin(), shares.end(), [](const PaintedShare& a, const PaintedShare& b) {
        return a.colour < b.colour;
    });
    return shares;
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
    return readOnGuiThread<SensorSample>([this] { return sampleHere(); });
}

base::Result<SensorSample> ScreenSampler::sampleHere()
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
    // The display's pixels are the server's; windows are found and grabbed in the toolkit's
    // logical ones, fewer on a scaled desktop.
    const QPoint at = display::logicalFromDevice(sample.point);
    const QRect shownBounds = display::logicalFromDevice(bounds);
    const double radius = std::max(0.5, display::sensorDiscRadius(at));
    const int reach = static_cast<int>(radius);
    const QRect square(at - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
    // The sensor rests on its display: what lies beyond the display's edge is not its light.
    const QRect area = shownBounds.contains(at) ? square & shownBounds : square;
    const QImage painted = paintedAround(at, area);
    sample.painted = painted.pixel(at - area.topLeft());
    sample.aperture = sharesInDisc(painted, at - area.topLeft(), radius);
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
    auto shown = displays.displayForRect(display::deviceFromLogical(window->frameGeometry()));
    return shown ? shown.value() : 0;
}

}  // namespace zentyr::sim
