/*
 * Paints the plain shapes directly with QPainter, each setter storing its values and asking for a
 * repaint.
 */
#include "common/ui/builder/Canvas.h"

#include <QPainter>

#include <algorithm>

namespace zentyr::ui::builder {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::setBackdrop(const QPixmap& picture)
{
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_backdrop);
}

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) {}

void RectangleShape::setBorder(int width, const QColor& topLeft, const QColor& bottomRight)
{
    m_borderWidth = width;
    m_topLeft = topLeft;
    m_bottomRight = bottomRight;
    update();
}

void RectangleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    const int w = width(), h = height(), b = m_borderWidth;
    if (b <= 0)
        return;
    painter.fillRect(0, 0, w, b, m_topLeft);
    painter.fillRect(0, 0, b, h, m_topLeft);
    // Painted after the top and left edges, so this colour takes the top right and bottom left
    // corners.
    painter.fillRect(0, h - b, w, b, m_bottomRight);
    painter.fillRect(w - b, 0, b, h, m_bottomRight);
}

LineShape::LineShape(QWidget* parent) : QWidget(parent)
{
    // The widget covers the line's whole bounding box, so clicks on it must reach what lies
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::setEnds(QLine ends, int thickness)
{
    m_thickness = std::max(thickness, 1);
    // A line from (10, 20) to (50, 20) of thickness 3 gives half 1 and a box from (9, 19) to (51,
    // 21), both corners included. The stored ends become (1, 1) and (41, 1), to which ends() adds
    // the position again.
    const int half = m_thickness / 2;
    const QRect box =
        QRect(ends.p1(), ends.p2()).normalized().adjusted(-half, -half, m_thickness - half - 1, m_thickness - half - 1);
    setGeometry(box);
    m_ends = ends.translated(-box.topLeft());
    update();
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(m_colour, m_thickness, Qt::SolidLine, Qt::FlatCap));
    // An odd width is centred on the pixel, an even one on its edge.
    const double offset = (m_thickness % 2) * 0.5;
    // With thickness 3, a local y of 1 becomes 1.5 and the stroke fills pixel rows 0 to 2.
    painter.drawLine(QLineF(m_ends).translated(offset, offset));
}

}  // namespace zentyr::ui::builder
