#pragma once
// A ring in the highlight colour over the edge of a control while the keyboard has given it the
// focus, for a control whose look shows none: a default push button, which the style rings
// whether it has the focus or not, or a text pane without a caret. It takes no pointer and no keys.
class QWidget;

namespace zentyr::ui::builder {

// Gives the control its ring, once.
void addFocusRing(QWidget& control);

}  // namespace zentyr::ui::builder
