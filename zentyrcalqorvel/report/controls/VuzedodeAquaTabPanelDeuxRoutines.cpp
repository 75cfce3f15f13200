// The colour steps and the two gradients the tab faces paint with, as written: weights are
// computed in floating point and each channel truncated.
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zentyr::qorvel::report {
namespace {

// A colour from computed channels: out of 0..255 they would make an invalid colour, which
// paints black, so they are brought to the nearest end.
QColor clampedColour(double red, double green, double blue)
{
    auto channel = [](double value) { return std::clamp(int(std::trunc(value)), 0, 255); };
    return QColor(channel(red), channel(green), channel(blue));
}

// Each channel of second x secondWeight + first x firstWeight.
QColor mixed(const QColor& first, double firstWeight, const QColor& second, double secondWeight)
{
    return clampedColour(second.red() * secondWeight + first.red() * firstWeight,
                         second.green() * secondWeight + first.green() * firstWeight,
                         second.blue() * secondWeight + first.blue() * firstWeight);
}

}  // namespace

QColor VuzedodeAquaTabPanelDeux::Color_Darken(const QColor& colour, int64_t amount) const
{
    const double a = double(amount);
    return clampedColour(colour.red() - a, colour.green() - a, colour.blue() - a);
}

QColor VuzedodeAquaTabPanelDeux::Color_Lighten(const QColor& colour, int64_t amount) const
{
    return Color_Darken(colour, -amount);
}

void VuzedodeAquaTabPanelDeux::Draw_Gradient(QImage& surface, const QColor& first, const QColor& second,
                                             bool vertical) const
{
    const double sw = surface.width(), sh = surface.height();
    const double extent = vertical ? sh : sw;
    if (extent <= 0)
        return;
    QPainter g(&surface);
    for (int i = int(std::trunc(extent)); i >= 0; --i) {
        g.setPen(mixed(first, i / extent, second, (extent - i) / extent));
        if (vertical)
            g.drawLine(QPointF(0, i), QPointF(sw, i));
        else
            g.drawLine(QPointF(i, 0), QPointF(i, sh));
    }
}

void VuzedodeAquaTabPanelDeux::Draw_RoundRectGradient(QImage& surface, const QColor& first, const QColor& second,
                                                      int64_t left, int64_t top, int64_t corner) const
{
    const double sw = surface.width(), sh = surface.height();
    QPainter(&surface).fillRect(QRectF(0, 0, sw, sh), second);
    const int64_t w = int64_t(sw), h = int64_t(sh);
    for (int64_t k = 0; 2.0 * k <= sh / 2; ++k) {
        const QColor ring = mixed(first, 2.0 * k / (sh / 2), second, (sh - 2.0 * k) / sh);
        fillRoundRect(surface, QRectF(double(left + k), double(top + k), double(w - 2 * k), double(h - 2 * k)),
                      double(corner), ring);
    }
}

}  // namespace zentyr::qorvel::report
