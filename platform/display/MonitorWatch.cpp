/*
 * Tells in words how the monitors differ from those present when the watch was made. The
 * constructor takes a snapshot, change() takes a second one, and describe() matches the two by
 * name and compares areas with a little slack. A snapshot merges the toolkit's screens with the
 * displays of DisplayServices, so a monitor known to both is listed once.
 */
#include "platform/display/MonitorWatch.h"

#include "platform/display/DisplayServices.h"
#include "platform/display/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zentyr::display {
namespace {

QString place(const QRect& area)
{
    return QStringLiteral("%1×%2 at %3,%4").arg(area.width()).arg(area.height()).arg(area.left()).arg(area.top());
}

// The first match wins. The pointer leads into the list, so it holds only while the list lives
// unchanged.
const MonitorWatch::Monitor* named(const QVector<MonitorWatch::Monitor>& list, const QString& name)
{
    for (const MonitorWatch::Monitor& monitor : list)
        if (monitor.name == name)
            return &monitor;
    return nullptr;
}

bool sameArea(const MonitorWatch::Monitor& was, const MonitorWatch::Monitor& is)
{
    // The looser of the two slacks applies, since either area may carry the rounding. With slack
    // 2, a right edge at 1919 against 1920 is the same; a move of 3 pixels is a change.
    const int slack = std::max(was.slack, is.slack);
    const QRect a = was.area, b = is.area;
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

// The rounding a scale leaves in a screen's area told in device pixels; none at scale 1.
int slackOf(const QScreen& screen)
{
    const double ratio = screen.devicePixelRatio();
    // Rounded up to whole pixels: a ratio of 1.25 or 1.5 allows 2.
    return ratio == 1.0 ? 0 : int(std::ceil(ratio));
}

}  // namespace

// monitorsNow() reads m_displays, so the class must declare that member before m_start; members
// are initialised in order of declaration.
MonitorWatch::MonitorWatch(DisplayServices* displays) : m_displays(displays), m_start(monitorsNow()) {}

QVector<MonitorWatch::Monitor> MonitorWatch::monitorsNow() const
{
    QVector<Monitor> now;
    // Without a GUI application there are no screens to ask for, and only the display services
    // count.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (const QScreen* screen : QGuiApplication::screens())
            now.append({screen->name(), deviceGeometry(*screen), slackOf(*screen)});
    // A display the toolkit shows no screen of its own for (a simulated one beyond the X
    // screen, a split output's) counts too; one that is a screen of the same name and area once.
    if (m_displays)
        for (const DisplayInfo& info : m_displays->activeDisplays()) {
            // A display without an output name is called by its position, "display 1" for index 0.
            // It gets no slack of its own; the screen's slack decides in sameArea().
            const Monitor display{info.outputName.isEmpty() ? QStringLiteral("display %1").arg(info.index + 1)
                                                            : info.outputName,
                                  info.bounds};
            // Both name and area must match for a display to be left out as already listed.
            if (std::none_of(now.begin(), now.end(),
                             [&](const Monitor& m) { return m.name == display.name && sameArea(m, display); }))
                now.append(display);
        }
    return now;
}

QString MonitorWatch::change() const { return describe(m_start, monitorsNow()); }

QString MonitorWatch::describe(const QVector<Monitor>& before, const QVector<Monitor>& now)
{
    QStringList changes;
    for (const Monitor& was : before) {
        const Monitor* is = named(now, was.name);
        if (!is)
            changes << QStringLiteral("the monitor %1 was removed (%2)").arg(was.name, place(was.area));
        else if (!sameArea(was, *is))
            changes << QStringLiteral("the monitor %1 changed from %2 to %3")
                           .arg(was.name, place(was.area), place(is->area));
    }
    // The first loop finds removed and changed monitors; only this one can find added ones.
    for (const Monitor& is : now)
        if (!named(before, is.name))
            changes << QStringLiteral("the monitor %1 was added (%2)").arg(is.name, place(is.area));
    // Monitors that share a name and area would repeat the same sentence. With no change the list
    // is empty, and so is the returned text.
    changes.removeDuplicates();
    return changes.join(QStringLiteral("; "));
}

}  // namespace zentyr::display
