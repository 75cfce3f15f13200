#pragma once
// The display services give bounds in the server's own (device) pixels; the toolkit places and
// grabs in logical ones, which a scaled desktop (QT_SCALE_FACTOR, or the Xft.dpi of 192 a 200 %
// desktop sets) makes smaller: a screen keeps its top left and its size is divided by its
// device pixel ratio. Every place that hands a display's bounds to a window or to the screen
// grabber converts them here. A point on no screen of the toolkit (a simulated display beyond
// the X screen, or no GUI application at all) is left as it is. GUI thread.
#include <QPoint>
#include <QRect>
#include <QVector>

class QScreen;

namespace zentyr::display {

QPoint logicalFromDevice(const QPoint& device);
QRect logicalFromDevice(const QRect& device);
QPoint deviceFromLogical(const QPoint& logical);
QRect deviceFromLogical(const QRect& logical);

/// A screen's area in device pixels: its top left, its size times its device pixel ratio.
QRect deviceGeometry(const QScreen& screen);

/// The displays' areas (device pixels) as the display services last listed them. The toolkit
/// takes every RandR monitor for a screen, one that names no output (`xrandr --setmonitor NAME
/// ... none`) too; such a screen over a display is none of ours, and no window or conversion
/// goes by it. Before any note (and where none is listed) every screen counts. Any thread.
void noteDisplayAreas(const QVector<QRect>& device);
/// Whether the toolkit's screen is one of the noted displays.
bool screenIsADisplay(const QScreen& screen);
/// The toolkit's screen that shows the display at `logical`: the one whose area it is, else a
/// display's screen holding its centre, else any screen holding it; null where none does.
QScreen* screenOfDisplay(const QRect& logical);

/// Where a window the size of the display at `logical` may stand to be taken for that display
/// alone: a window manager makes a full-screen window cover the monitor under its middle, and
/// where a monitor of no output lies over the display's middle, that is the monitor. The display
/// itself when no such monitor holds its middle; else the display's area moved so that its middle
/// is on a point of the display no such monitor holds (the middle of a half, then of a quarter).
/// A window of fixed size is made full screen only where it has a monitor's size (openbox): it
/// keeps the display's.
QRect areaTakenForDisplay(const QRect& logical);

/// The diameter of the disc a colorimeter takes in: its aperture.
inline constexpr double kSensorApertureMm = 7.0;
/// The pixel density taken where no screen tells its physical size.
inline constexpr double kDefaultDpi = 96.0;
/// The radius of the sensor's disc in logical pixels at a point: from the physical size of the
/// screen there (as the server gives it), or kDefaultDpi where none is there or its size is not
/// believable. A scaled desktop's logical pixels are larger, and the disc fewer of them.
double sensorDiscRadius(const QPoint& logical);

}  // namespace zentyr::display
