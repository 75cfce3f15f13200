// The display change log of the display poller: one status-log line per display that appeared,
// vanished or changed size, "kind-- name ( top, left, width, height) depth DI:index".
#include "common/texts/UtilityStringsCHANGED.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/tasks/MonitorMonitors.h"

#include <functional>

namespace zentyr::tray {
namespace {

// The first answer other than -1 of the tracker's display objects whose bounds are the rectangle.
int64_t lookUp(TrayPlugins* plugins, ZPObject* tracker, const RectObject& rect,
               const std::function<int64_t(const plugins::IGamma&, const store::MonitorBounds&)>& answer)
{
    // A missing tracker gives the same -1 as a rectangle that matches nothing, so the log line is
    // still written, with -1 in that place.
    if (!plugins || !tracker)
        return -1;
    for (const auto& gamma : plugins->gammaObjects(tracker)) {
        const store::MonitorBounds bounds = gamma->GetMonitorBounds();
        // Several objects can share the same bounds, so a match that answers -1 does not end the
        // search: with two matches whose indices are -1 and 3, the result is 3.
        if (bounds.top == rect.top && bounds.left == rect.left && bounds.width == rect.width() &&
            bounds.height == rect.height())
            if (const int64_t found = answer(*gamma, bounds); found != -1)
                return found;
    }
    return -1;
}

}  // namespace

int64_t MonitorMonitors::GetDepth(const RectObject& rect, ZPObject* tracker)
{
    return lookUp(m_app.services().plugins, tracker, rect,
                  [](const plugins::IGamma&, const store::MonitorBounds& bounds) { return bounds.depth; });
}

int64_t MonitorMonitors::GetDI_Index(const RectObject& rect, ZPObject* tracker)
{
    return lookUp(m_app.services().plugins, tracker, rect,
                  [](const plugins::IGamma& gamma, const store::MonitorBounds&) { return gamma.mDI_Index(); });
}

// The line shows width and height, not the right and bottom edges: top 0, left 1920, bottom 1080,
// right 3840 is written as ( 0, 1920, 1920, 1080). Depth and index come from two separate searches
// of the tracker, which must belong to the same configuration as the rectangle.
void MonitorMonitors::logLine(const QString& kind, const QString& name, const RectObject& rect, ZPObject* tracker)
{
    // In one pass: a later arg() would fill a "%3" of the display's name too.
    m_app.StatusLogAdd(QStringLiteral("%1-- %2 ( %3, %4, %5, %6) %7 DI:%8")
                           .arg(kind, name, QString::number(rect.top), QString::number(rect.left),
                                QString::number(rect.width()), QString::number(rect.height()),
                                QString::number(GetDepth(rect, tracker)), QString::number(GetDI_Index(rect, tracker))));
}

void MonitorMonitors::LogMonitorConfigChange(const DisplayConfiguration& newConfig,
                                             const DisplayConfiguration& oldConfig, ZPObject* newTracker,
                                             ZPObject* oldTracker)
{
    // The counts alone choose the branch: going from one display to two logs appearances, from two
    // to one disappearances. Equal counts go to LogMonitorChanged, which also covers one display
    // being swapped for another.
    if (oldConfig.Count() < newConfig.Count())
        LogMonitorAppeared(newConfig, oldConfig, newTracker, oldTracker);
    else if (newConfig.Count() < oldConfig.Count())
        LogMonitorDisappeared(newConfig, oldConfig, newTracker, oldTracker);
    else
        LogMonitorChanged(newConfig, oldConfig, newTracker, oldTracker);
}

// A new display's rectangle comes from the new configuration, so its depth and index are looked up
// in the new tracker; the old one is not used.
void MonitorMonitors::LogMonitorAppeared(const DisplayConfiguration& newConfig, const DisplayConfiguration& oldConfig,
                                         ZPObject* newTracker, ZPObject*)
{
    for (int64_t i = 0; i < newConfig.Count(); ++i)
        if (const QString& name = newConfig.Key(i); !oldConfig.HasKey(name))
            logLine(texts::UtilityStringsCHANGED::kMonitorAppeared(), name, newConfig.Value(name), newTracker);
}

// The mirror case: a vanished display has a rectangle only in the old configuration, so the old
// tracker is the one searched.
void MonitorMonitors::LogMonitorDisappeared(const DisplayConfiguration& newConfig,
                                            const DisplayConfiguration& oldConfig, ZPObject*, ZPObject* oldTracker)
{
    for (int64_t i = 0; i < oldConfig.Count(); ++i)
        if (const QString& name = oldConfig.Key(i); !newConfig.HasKey(name))
            logLine(texts::UtilityStringsCHANGED::kMonitorDisappeared(), name, oldConfig.Value(name), oldTracker);
}

// Needs equal counts, because one position indexes both configurations. With old A, B and new A,
// C, position 0 compares the sizes of A, and position 1 logs C as appeared and B as vanished.
void MonitorMonitors::LogMonitorChanged(const DisplayConfiguration& newConfig, const DisplayConfiguration& oldConfig,
                                        ZPObject* newTracker, ZPObject* oldTracker)
{
    for (int64_t i = 0; i < newConfig.Count(); ++i) {
        const QString& x = newConfig.Key(i);
        const QString& y = oldConfig.Key(i);
        const bool xIsNew = !oldConfig.HasKey(x), yIsGone = !newConfig.HasKey(y);
        if (xIsNew)
            logLine(texts::UtilityStringsCHANGED::kMonitorAppeared(), x, newConfig.Value(x), newTracker);
        if (yIsGone)
            logLine(texts::UtilityStringsCHANGED::kMonitorDisappeared(), y, oldConfig.Value(y), oldTracker);
        // A size comparison needs the display in both configurations.
        if (xIsNew || yIsGone)
            continue;
        // Both rectangles are fetched under the old name, so a mere reordering is harmless: old A,
        // B against new B, A still compares A with A and B with B.
        const RectObject before = oldConfig.Value(y), after = newConfig.Value(y);
        // Only the size counts: a display moved from left 0 to left 1920 with the same width and
        // height gets no line.
        if (before.height() != after.height() || before.width() != after.width())
            logLine(texts::UtilityStringsCHANGED::kMonitorChangedSize(), y, after, newTracker);
    }
}

}  // namespace zentyr::tray
