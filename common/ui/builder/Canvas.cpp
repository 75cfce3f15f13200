#include "common/ui/builder/Canvas.h"

#include <QPainter>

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
    painter.fillRect(0, h - b, w, b, m_bottomRight);
    painter.fillRect(w - b, 0, b, h, m_bottomRight);
}

}  // namespace zentyr::ui::builder
