/*
 * Rebuilds the popup's rows from a list of names and selects the current one.
 */
#include "zentyrcal/tools/DisplayPopup.h"

#include "common/ui/builder/PopupMenu.h"

namespace zentyr::tools {

void fillDisplayPopup(ui::builder::PopupMenu& popup, const QStringList& names, const QString& currentName)
{
    popup.DeleteAllRows();
    // Stays 0 when nothing matches. For rows A, b, B and the current name B it ends at 2.
    int remembered = 0;
    for (int row = 0; row < names.size(); ++row) {
        popup.AddRow(names[row]);
        if (QString::compare(names[row], currentName, Qt::CaseInsensitive) == 0)
            remembered = row;  // a later equal name wins
    }
    popup.hide();
    popup.setListIndex(remembered);
    popup.show();
}

void emptyDisplayPopup(ui::builder::PopupMenu& popup) { popup.DeleteAllRows(); }

}  // namespace zentyr::tools
