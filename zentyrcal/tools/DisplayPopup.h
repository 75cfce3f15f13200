#pragma once
// The display chooser of the curve view and the information window: one row per display in
// the tracker's order, the last row whose name equals the current display's (letter case
// ignored) selected, the first without one. The popup is hidden while it is selected, so that
// a change handler that acts only for a shown popup does not hear of it.
#include <QString>
#include <QStringList>

namespace zentyr::ui::builder {
class PopupMenu;
}

namespace zentyr::tools {

void fillDisplayPopup(ui::builder::PopupMenu& popup, const QStringList& names, const QString& currentName);
// The same over a window's displays (current(), all(), each display's displayName()); without
// them the popup is only emptied.
void emptyDisplayPopup(ui::builder::PopupMenu& popup);
template <class Displays>
void fillDisplayPopup(ui::builder::PopupMenu& popup, Displays* displays)
{
    if (!displays) {
        emptyDisplayPopup(popup);
        return;
    }
    const auto current = displays->current();
    QStringList names;
    for (const auto& display : displays->all())
        names << (display ? display->displayName() : QString());
    fillDisplayPopup(popup, names, current ? current->displayName() : QString());
}

}  // namespace zentyr::tools
