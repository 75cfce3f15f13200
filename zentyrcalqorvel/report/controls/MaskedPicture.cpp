#include "zentyrcalqorvel/report/controls/MaskedPicture.h"

#include <QPainter>

namespace zentyr::qorvel::report {

QImage plane(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void fillRoundRect(QImage& target, const QRectF& rect, double arc, const QColor& colour)
{
    QPainter g(&target);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawRoundedRect(rect, arc / 2, arc / 2);
}

void outlineRoundRect(QImage& target, const QRectF& rect, double arc, const QColor& colour)
{
    QPainter g(&target);
    g.setPen(colour);
    g.setBrush(Qt::NoBrush);
    // An aliased one-pixel pen covers both edges of a rectangle one pixel smaller.
    g.drawRoundedRect(rect.adjusted(0, 0, -1, -1), arc / 2, arc / 2);
}

void drawLine(QImage& target, QPointF from, QPointF to, const QColor& colour)
{
    QPainter g(&target);
    g.setPen(colour);
    g.drawLine(from, to);
}

MaskedPicture::MaskedPicture(int width, int height, QColor initialMask)
    : m_colour(plane(width, height)), m_mask(plane(width, height, initialMask))
{
}

QImage MaskedPicture::composed() const
{
    QImage out(m_colour.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        const auto* colour = reinterpret_cast<const QRgb*>(m_colour.constScanLine(y));
        const auto* mask = reinterpret_cast<const QRgb*>(m_mask.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int alpha = 255 - qRed(mask[x]);
            target[x] = qPremultiply(qRgba(qRed(colour[x]), qGreen(colour[x]), qBlue(colour[x]), alpha));
        }
    }
    return out;
}

void MaskedPicture::drawOnto(QImage& target, QPoint at) const
{
    if (isNull())
        return;
    QPainter g(&target);
    g.drawImage(at, composed());
}

}  // namespace zentyr::qorvel::report
