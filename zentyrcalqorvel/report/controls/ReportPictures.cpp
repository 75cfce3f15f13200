/*
 * Draws the zoom magnifiers in code: a resource name picks the mark, while lens and handle are the
 * same for all three.
 */
#include "zentyrcalqorvel/report/controls/ReportPictures.h"

#include <QPainter>

namespace zentyr::qorvel::report {
namespace {

enum class Mark { Plus, Minus, One };

// A white lens with its handle to the lower right and the mode's mark inside.
QPixmap magnifier(Mark mark)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 1.6));
    g.drawEllipse(QRectF(1.5, 1.5, 9.5, 9.5));
    // The round cap reaches back 1.3 from the start point and so touches the lens ring; a flat end
    // would leave a gap.
    g.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(10.5, 10.5), QPointF(14.2, 14.2));
    g.setPen(QPen(Qt::white, 1.4));
    switch (mark) {
    // Plus is the upright stroke and then the level one of Minus, hence the fall through; both
    // cross at 6.25, the lens centre.
    case Mark::Plus: g.drawLine(QPointF(6.25, 4), QPointF(6.25, 8.5)); [[fallthrough]];
    case Mark::Minus: g.drawLine(QPointF(4, 6.25), QPointF(8.5, 6.25)); break;
    case Mark::One: g.drawLine(QPointF(6.25, 3.8), QPointF(6.25, 8.7)); break;
    }
    g.end();
    return picture;
}

}  // namespace

QPixmap reportControlPicture(const QString& name)
{
    if (name == QLatin1String(kZoomInPicture))
        return magnifier(Mark::Plus);
    if (name == QLatin1String(kZoomOutPicture))
        return magnifier(Mark::Minus);
    if (name == QLatin1String(kZoomNonePicture))
        return magnifier(Mark::One);
    return {};
}

}  // namespace zentyr::qorvel::report
