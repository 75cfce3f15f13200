#pragma once
// The framework's drawing calls the graph is written in, on QPainter: a drawing colour, filled
// and outlined rectangles and ovals covering exactly w x h pixels, lines between whole pixels.
#include "common/ui/graph/DataSet.h"

#include <QColor>
#include <QFont>

#include <cstdint>

class QPainter;

namespace zentyr::ui::graph {

// "Arial" at 10 points; a metric-compatible face stands in where Arial is not installed.
QFont graphFont(bool bold);
QColor toQColor(Color colour);

void fillRect(QPainter& g, double x, double y, double w, double h, const QColor& colour);
void outlineRect(QPainter& g, double x, double y, double w, double h);
void fillOval(QPainter& g, int64_t x, int64_t y, int64_t w, int64_t h, const QColor& colour);
void outlineOval(QPainter& g, int64_t x, int64_t y, int64_t w, int64_t h, const QColor& colour);
void drawLine(QPainter& g, double x1, double y1, double x2, double y2);

// A coordinate as a pixel: truncated toward zero, clamped to what a painter can take.
int toPixel(double value);

}  // namespace zentyr::ui::graph
