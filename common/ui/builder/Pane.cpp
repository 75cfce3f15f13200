#include "common/ui/builder/Pane.h"

namespace zentyr::ui::builder {

// Transparent and without focus of its own: its controls take the keys.
Pane::Pane(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

}  // namespace zentyr::ui::builder
