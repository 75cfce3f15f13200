/*
 * Turns a CursorShape into a QCursor and remembers on the widget which shape it was given. The
 * magnifiers are rendered from SVG resources on first use and then shared, while the others are
 * built from Qt's own shapes on each call. The shape is kept as a dynamic property, so it lives
 * and dies with its widget.
 */
#include "platform/system/Cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVariant>
#include <QWidget>

namespace zentyr::system {
namespace {
constexpr char kShapeProperty[] = "zentyrCursorShape";
constexpr int kSide = 32;
constexpr int kLensCentre = 13;  // the hot spot: the middle of the lens

QCursor drawn(const char* resource)
{
    QPixmap picture(kSide, kSide);
    // A new QPixmap has undefined contents, so what the drawing leaves uncovered would show
    // garbage.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(resource));
    QPainter painter(&picture);
    renderer.render(&painter);
    // The painter must let go of the pixmap before the cursor is made from it.
    painter.end();
    return QCursor(picture, kLensCentre, kLensCentre);
}
}  // namespace

QCursor cursorFor(CursorShape shape)
{
    switch (shape) {
    case CursorShape::MagnifyLarger: {
        static const QCursor larger = drawn(":/zentyr/cursors/MagnifyLarger.svg");
        return larger;
    }
    case CursorShape::MagnifySmaller: {
        static const QCursor smaller = drawn(":/zentyr/cursors/MagnifySmaller.svg");
        return smaller;
    }
    case CursorShape::OpenHand: return QCursor(Qt::OpenHandCursor);
    case CursorShape::ClosedHand: return QCursor(Qt::ClosedHandCursor);
    case CursorShape::StandardPointer: break;
    }
    return QCursor(Qt::ArrowCursor);
}

void setCursor(QWidget& control, CursorShape shape)
{
    control.setCursor(cursorFor(shape));
    // Two drawn cursors cannot be told apart by their Qt shape, hence the separate record.
    control.setProperty(kShapeProperty, static_cast<int>(shape));
}

CursorShape cursorShapeOf(const QWidget& control)
{
    const QVariant shape = control.property(kShapeProperty);
    return shape.isValid() ? static_cast<CursorShape>(shape.toInt()) : CursorShape::StandardPointer;
}

}  // namespace zentyr::system
