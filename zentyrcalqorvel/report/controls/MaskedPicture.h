#pragma once
// A picture with a grey mask, the way the report controls compose their looks: black in the
// mask is opaque, white fully transparent, grey g leaves a pixel g/255 transparent. The colour
// and the mask are separate planes, so drawing into one never touches the other; the
// composed picture is ARGB32 premultiplied with the mask as its alpha.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSize>

namespace zentyr::qorvel::report {

// Planes are RGB32; a mask plane is grey.
class MaskedPicture {
public:
    MaskedPicture() = default;
    // The colour starts white; the mask starts as given (white: all transparent).
    MaskedPicture(int width, int height, QColor initialMask = Qt::white);

    bool isNull() const { return m_colour.isNull(); }
    int width() const { return m_colour.width(); }
    int height() const { return m_colour.height(); }
    QSize size() const { return m_colour.size(); }

    QImage& colour() { return m_colour; }
    const QImage& colour() const { return m_colour; }
    QImage& mask() { return m_mask; }
    const QImage& mask() const { return m_mask; }

    // The colour with alpha 255 - mask grey.
    QImage composed() const;
    // Blends this picture by its mask into the plane; the plane's own picture keeps its mask.
    void drawOnto(QImage& plane, QPoint at) const;

private:
    QImage m_colour;
    QImage m_mask;
};

// A plain plane (no mask) of the size, filled.
QImage plane(int width, int height, QColor fill = Qt::white);

// The surface's rounded rectangles, given by an arc width and height (the corner ellipse's
// diameter) as the controls give them: a fill of the rectangle's pixels, and a one-pixel
// outline on its outermost pixels. Both map the arc the same way.
void fillRoundRect(QImage& plane, const QRectF& rect, double arc, const QColor& colour);
void outlineRoundRect(QImage& plane, const QRectF& rect, double arc, const QColor& colour);
// A one-pixel line with both end points drawn.
void drawLine(QImage& plane, QPointF from, QPointF to, const QColor& colour);

// The report's backdrop panel, as the tab panel and the report window draw it: the picture's
// mask left as it is outside, a rounded panel from top down (fill inset by one pixel on each
// side), under its top edge the three-row shadow strip, the outline, and the panel opaque in
// the mask.
void drawShadowedPanel(MaskedPicture& picture, double top, double arc, const QColor& fill, const QColor& border);
// The strip: the colour over the width, its mask rows grey 100, 150 and 200.
MaskedPicture borderShadow(int width, const QColor& colour);

}  // namespace zentyr::qorvel::report
