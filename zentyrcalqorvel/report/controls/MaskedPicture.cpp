/*
 * Paints rounded panels, lines and shadow strips into plain images and joins a colour image with a
 * grey one into a picture with alpha. The drawing helpers know nothing of masks: a caller shapes a
 * picture by drawing into both planes, and the two meet only in composed(), which drawOnto() runs
 * anew at each call. The painters leave antialiasing off, so shapes drawn into a mask get hard
 * edges.
 */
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
    // Qt takes corner radii, while arc is the full diameter: an arc of 10 gives a radius of 5.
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
            // Red stands for the grey, as a mask has equal channels: grey 100 gives alpha 155.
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

void drawShadowedPanel(MaskedPicture& picture, double top, double arc, const QColor& fill, const QColor& border)
{
    const double w = picture.width(), h = picture.height();
    // The order counts: the strip is blended over the fill, and the outline comes after it so that
    // the border stays unbroken where they cross. With top 20 the strip takes rows 21 to 23.
    fillRoundRect(picture.colour(), QRectF(1, top, w - 2, h - top), arc, fill);
    borderShadow(picture.width(), border).drawOnto(picture.colour(), QPoint(0, int(top) + 1));
    outlineRoundRect(picture.colour(), QRectF(0, top, w, h - top), arc, border);
    fillRoundRect(picture.mask(), QRectF(0, top, w, h - top), arc, Qt::black);
}

MaskedPicture borderShadow(int width, const QColor& colour)
{
    MaskedPicture shadow(width, 3);
    shadow.colour().fill(colour);
    // The three greys become alphas 155, 105 and 55, so the strip fades downwards.
    drawLine(shadow.mask(), QPointF(0, 0), QPointF(width, 0), QColor(100, 100, 100));
    drawLine(shadow.mask(), QPointF(0, 1), QPointF(width, 1), QColor(150, 150, 150));
    drawLine(shadow.mask(), QPointF(0, 2), QPointF(width, 2), QColor(200, 200, 200));
    return shadow;
}

}  // namespace zentyr::qorvel::report
