/*
 * Answers the placement code's questions about displays afresh on each call, turning the services'
 * device bounds into logical rectangles and keeping no copy.
 */
#include "common/ui/DisplayServicesLayout.h"

#include "platform/display/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentyr::ui {

QVector<DisplayLayout::Display> DisplayServicesLayout::activeDisplays() const
{
    QVector<Display> displays;
    for (const display::DisplayInfo& info : m_displays.activeDisplays())
        displays.append({info.id, display::logicalFromDevice(info.bounds)});
    return displays;
}

QRect DisplayServicesLayout::mainScreen() const
{
    // A zero id or a failed lookup falls through to Qt's primary screen; without one the rectangle
    // is null.
    if (const display::DisplayId main = m_displays.mainDisplay())
        if (const base::Result<display::DisplayInfo> info = m_displays.display(main); info.ok())
            return display::logicalFromDevice(info.value().bounds);
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

}  // namespace zentyr::ui
