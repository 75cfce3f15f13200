#include "common/ui/builder/RoundRectangle.h"

#include <QPainter>

namespace zentyr::ui::builder {

RoundRectangleShape::RoundRectangleShape(QWidget* parent) : QWidget(parent) {}

void RoundRectangleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_fill);
    if (m_borderWidth > 0)
        painter.setPen(QPen(m_border, m_borderWidth));
    else
        painter.setPen(Qt::NoPen);
    // The corner sizes are the ellipse's, as the framework gives them; the pen stays inside.
    const double inset = m_borderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerWidth / 2.0,
                            m_cornerHeight / 2.0);
}

}  // namespace zentyr::ui::builder
