/*
 * Puts the graph's drawing calls on QPainter, passing coordinates through toPixel so that large
 * values fit an int. The helpers change the painter's pen or brush without restoring it, so
 * callers set what they need next.
 */
#include "common/ui/graph/GraphPainting.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zentyr::ui::graph {

QFont graphFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    font.setBold(bold);
    return font;
}

QColor toQColor(Color colour)
{
    // The top byte counts transparency, the reverse of Qt's alpha: 0x00FF0000 is opaque red,
    // 0xFF000000 is fully transparent.
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255 - static_cast<int>(colour >> 24));
}

int toPixel(double value)
{
    // NaN would pass through clamp, and casting it to int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -1.0e6, 1.0e6));
}

void fillRect(QPainter& g, double x, double y, double w, double h, const QColor& colour)
{
    g.fillRect(toPixel(x), toPixel(y), toPixel(w), toPixel(h), colour);
}

void outlineRect(QPainter& g, double x, double y, double w, double h)
{
    g.setBrush(Qt::NoBrush);
    // A one-pixel pen adds one to the size, so w = 10 is drawn as 9 to cover 10 pixels.
    g.drawRect(toPixel(x), toPixel(y), toPixel(w) - 1, toPixel(h) - 1);
}

void fillOval(QPainter& g, int64_t x, int64_t y, int64_t w, int64_t h, const QColor& colour)
{
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QRectF(toPixel(double(x)), toPixel(double(y)), toPixel(double(w)), toPixel(double(h))));
    g.setBrush(Qt::NoBrush);
}

void outlineOval(QPainter& g, int64_t x, int64_t y, int64_t w, int64_t h, const QColor& colour)
{
    g.setPen(colour);
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRect(toPixel(double(x)), toPixel(double(y)), toPixel(double(w)) - 1, toPixel(double(h)) - 1));
}

void drawLine(QPainter& g, double x1, double y1, double x2, double y2)
{
    g.drawLine(toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2));
}

}  // namespace zentyr::ui::graph
