#pragma once
// The pointer shapes the windows set on their controls. The system's own where Qt has them (the
// standard pointer, the open and closed hand); the magnifiers are our drawings, made once.
#include <QCursor>

class QWidget;

namespace zentyr::system {

enum class CursorShape { StandardPointer, MagnifyLarger, MagnifySmaller, OpenHand, ClosedHand };

QCursor cursorFor(CursorShape shape);
// Sets the control's pointer; the shape stays readable through cursorShapeOf.
void setCursor(QWidget& control, CursorShape shape);
// The shape last set through setCursor; the standard pointer for a control never set.
CursorShape cursorShapeOf(const QWidget& control);

}  // namespace zentyr::system
