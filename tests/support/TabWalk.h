#pragma once
// The keyboard's walk through a shown window, by real Tab presses from the window's first
// stop round to it again, and whether a control draws anything of its focus: the window's
// pixels around it with the focus framed as after a Tab, against the same without the focus.
#include <QList>
#include <QStringList>

class QWidget;

namespace zentyr::test {

// The controls Tab stops at, from the first (the one Tab reaches from the window itself) to the
// last before the walk comes round again; at most `most`.
QList<QWidget*> tabStops(QWidget& window, int most = 200);
// Their names, an array member's with its index: "Name" or "Name(2)".
QStringList stopNames(const QList<QWidget*>& stops);
// Whether the control looks otherwise with the focus (Tab-framed) than without it.
bool drawsItsFocus(QWidget& control);

}  // namespace zentyr::test
