#pragma once
// Text on a drawing surface as the report controls measure and draw it: a caption drawn from
// its first baseline with a wrap width (0 or less: one line), or shortened with an ellipsis to
// that width; the height of a caption wrapped at a width (an empty caption is one line).
#include <QString>

class QFont;
class QPainter;
class QPaintDevice;

namespace zentyr::qorvel::report {

double wrappedTextHeight(const QFont& font, QPaintDevice* device, const QString& text, double wrapWidth);
void drawSurfaceText(QPainter& g, const QString& text, double x, double baseline, double wrapWidth, bool condense);

}  // namespace zentyr::qorvel::report
