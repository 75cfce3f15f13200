#pragma once
// The monitors a measuring run stands on, as it began: the toolkit's screens (every RandR
// monitor, one that names no output too, where the desktop may move a full-screen patch) and
// the displays with their bounds. A monitor added, removed, moved or resized during a run puts
// the patch somewhere else than the sensor, and the readings go on half off it: the run asks at
// each reading and stops with the change's own words. GUI thread.
#include <QRect>
#include <QString>
#include <QVector>

namespace zentyr::display {

class DisplayServices;

class MonitorWatch {
public:
    /// The monitors now; `displays` none: the toolkit's screens alone.
    explicit MonitorWatch(DisplayServices* displays = nullptr);

    /// Empty while the monitors stand as they did at the start; else what changed since, in
    /// words, as "the monitor RIGHT was added (960×1080 at 960,0)", several joined with "; ".
    QString change() const;

    struct Monitor {
        QString name;
        QRect area;  ///< device pixels
        /// How far its edges may stand off without a change: a toolkit screen's area is its
        /// logical one times its scale, rounded (2048 at 3 reads 2046 or 2049 by the moment).
        int slack = 0;
        bool operator==(const Monitor&) const = default;
    };
    /// What changed from one list of monitors to the other, in words (empty: nothing).
    static QString describe(const QVector<Monitor>& before, const QVector<Monitor>& now);

private:
    QVector<Monitor> monitorsNow() const;

    DisplayServices* m_displays = nullptr;
    QVector<Monitor> m_start;
};

}  // namespace zentyr::display
