#pragma once
// The display services give bounds in the server's own (device) pixels; the toolkit places and
// grabs in logical ones, which a scaled desktop (QT_SCALE_FACTOR, or the Xft.dpi of 192 a 200 %
// desktop sets) makes smaller: a screen keeps its top left and its size is divided by its
// device pixel ratio. Every place that hands a display's bounds to a window or to the screen
// grabber converts them here. A point on no screen of the toolkit (a simulated display beyond
// the X screen, or no GUI application at all) is left as it is. GUI thread.
#include <QPoint>
#include <QRect>

namespace zentyr::display {

QPoint logicalFromDevice(const QPoint& device);
QRect logicalFromDevice(const QRect& device);
QPoint deviceFromLogical(const QPoint& logical);
QRect deviceFromLogical(const QRect& logical);

/// The diameter of the disc a colorimeter takes in: its aperture.
inline constexpr double kSensorApertureMm = 7.0;
/// The pixel density taken where no screen tells its physical size.
inline constexpr double kDefaultDpi = 96.0;
/// The radius of the sensor's disc in logical pixels at a point: from the physical size of the
/// screen there (as the server gives it), or kDefaultDpi where none is there or its size is not
/// believable. A scaled desktop's logical pixels are larger, and the disc fewer of them.
double sensorDiscRadius(const QPoint& logical);

}  // namespace zentyr::display
