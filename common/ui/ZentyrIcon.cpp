/*
 * Pictures are painted in code on transparent pixmaps, and sharedPicture picks one by name,
 * passing names it does not draw itself on to stepPicture. Nothing is cached here, so each request
 * for a drawn picture paints it again.
 */
#include "common/ui/ZentyrIcon.h"

#include "common/ui/StepPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zentyr::ui {

QPixmap drawZentyrCIcon(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are on a 64-unit grid: at size 32, s is 0.5 and the puck's centre (30, 34)
    // lands on (15, 17).
    const qreal s = size / 64.0;
    // The cable, leaving the puck to the top right.
    QPainterPath cable;
    // The cable starts inside the puck's circle, so it has to be drawn first for the body to cover
    // its end.
    cable.moveTo(40 * s, 20 * s);
    cable.cubicTo(48 * s, 8 * s, 58 * s, 10 * s, 62 * s, 2 * s);
    g.setPen(QPen(QColor(0x50, 0x50, 0x58), 3 * s, Qt::SolidLine, Qt::RoundCap));
    g.drawPath(cable);
    // The puck body with its rim.
    QRadialGradient body(QPointF(26 * s, 26 * s), 30 * s);
    body.setColorAt(0, QColor(0x6A, 0x6E, 0x78));
    body.setColorAt(1, QColor(0x24, 0x26, 0x2C));
    g.setPen(QPen(QColor(0x90, 0x94, 0x9C), 1.5 * s));
    g.setBrush(body);
    g.drawEllipse(QPointF(30 * s, 34 * s), 25 * s, 25 * s);
    // The lens, with a hint of the three colour filters.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x10, 0x10, 0x14));
    g.drawEllipse(QPointF(30 * s, 34 * s), 10 * s, 10 * s);
    const QColor filters[] = {QColor(0xD0, 0x40, 0x40), QColor(0x40, 0xB0, 0x50), QColor(0x40, 0x60, 0xD0)};
    for (int i = 0; i < 3; ++i) {
        g.setBrush(filters[i]);
        // Qt counts pie angles in sixteenths of a degree, counterclockwise from three o'clock, so
        // the sectors start at 0, 120 and 240 degrees. Their radius of 7 leaves a dark ring of 3
        // units inside the lens.
        g.drawPie(QRectF(23 * s, 27 * s, 14 * s, 14 * s), i * 120 * 16, 120 * 16);
    }
    g.setBrush(QColor(255, 255, 255, 90));
    g.drawEllipse(QPointF(27 * s, 31 * s), 2.5 * s, 2.5 * s);
    return picture;
}

QPixmap drawDottedLine(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    const int y = height / 2;
    // Dots and gaps are two pixels each; at width 10 they start at 1, 5 and 9, the last one
    // clipped to a single column.
    for (int x = 1; x < width; x += 4)
        g.fillRect(x, y - 1, 2, 2, QColor(0x6A, 0x6A, 0x6A));
    return picture;
}

QPixmap sharedPicture(const QString& name)
{
    if (name == QLatin1String("ZentyrCIcon"))
        return drawZentyrCIcon(64);
    if (name == QLatin1String("DottedLine"))
        return drawDottedLine();
    return stepPicture(name);
}

}  // namespace zentyr::ui
