#include "zentyrcal/wizard/MainWindowBackdrop.h"

#include <QLinearGradient>
#include <QPainter>

namespace zentyr::app {

// Our own artwork behind the controls: a dark field, lighter towards the top, and the help
// column set apart.
QPixmap mainWindowBackdrop()
{
    QPixmap picture(1280, 677);
    QPainter painter(&picture);
    QLinearGradient field(0, 0, 0, 677);
    field.setColorAt(0, QColor(0x3A, 0x3A, 0x3A));
    field.setColorAt(1, QColor(0x26, 0x26, 0x26));
    painter.fillRect(picture.rect(), field);
    painter.fillRect(QRect(979, 0, 301, 677), QColor(0x1E, 0x1E, 0x1E));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.drawLine(979, 0, 979, 677);
    return picture;
}

}  // namespace zentyr::app
