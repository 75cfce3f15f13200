/*
 * Paints the three step pictures in code, without any image file: stepPicture picks a painting
 * function by exact name, and each one goes through drawn, which supplies the cleared, smoothed
 * canvas. Nothing is kept here, so each call with a known name paints anew.
 */
#include "common/ui/StepPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace zentyr::ui {
namespace {

constexpr int kSize = 22;

// A transparent 22 x 22 picture with what draw paints on it, smoothed.
template <class Draw>
QPixmap drawn(Draw draw)
{
    QPixmap picture(kSize, kSize);
    // A new QPixmap holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    draw(g);
    // The painter must let go of the picture before it is returned.
    g.end();
    return picture;
}

QPixmap pending()
{
    return drawn([](QPainter& g) {
        g.setPen(QPen(QColor(0x70, 0x70, 0x70), 2));
        g.setBrush(Qt::NoBrush);
        // The 2 wide pen reaches 1 beyond the outline, so this ring covers 4 to 18 and is centred
        // on 11.
        g.drawEllipse(QRectF(5, 5, 12, 12));
    });
}

QPixmap current()
{
    return drawn([](QPainter& g) {
        const QColor accent(0x6F, 0xCD, 0xE4);
        g.setPen(QPen(accent, 2));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(2, 2, 18, 18));
        g.setPen(Qt::NoPen);
        g.setBrush(accent);
        g.drawEllipse(QRectF(6, 6, 10, 10));
    });
}

QPixmap completed()
{
    return drawn([](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x4C, 0xA8, 0x5A));
        g.drawEllipse(QRectF(3, 3, 16, 16));
        QPainterPath tick;
        tick.moveTo(7, 11.5);
        tick.lineTo(10, 14.5);
        tick.lineTo(15.5, 8);
        g.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
        g.drawPath(tick);
    });
}

}  // namespace

QPixmap stepPicture(const QString& name)
{
    if (name == QLatin1String(kPendingStepPicture))
        return pending();
    if (name == QLatin1String(kCurrentStepPicture))
        return current();
    if (name == QLatin1String(kCompletedStepPicture))
        return completed();
    return {};
}

}  // namespace zentyr::ui
