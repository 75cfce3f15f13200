#include "common/ui/builder/PopupMenu.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

namespace zentyr::ui::builder {
namespace {

// The popup list's delegate draws a row with this description as a separator line.
const QString kSeparatorRole = QStringLiteral("separator");

}  // namespace

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {}

void PopupMenu::AddRow(const QString& text, const QVariant& tag)
{
    const int before = currentIndex();
    {
        // Qt selects the first row added to an empty popup: the framework's popup does not.
        const QSignalBlocker quiet(this);
        addItem(text, tag);
        setCurrentIndex(before);
    }
    if (text != QLatin1StringView(kSeparator))
        return;
    const int row = count() - 1;
    if (auto* rows = qobject_cast<QStandardItemModel*>(model()))
        if (QStandardItem* item = rows->item(row))
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    setItemData(row, kSeparatorRole, Qt::AccessibleDescriptionRole);
}

void PopupMenu::DeleteAllRows()
{
    const QSignalBlocker quiet(this);
    clear();
}

bool PopupMenu::isSeparator(int row) const
{
    return itemData(row, Qt::AccessibleDescriptionRole).toString() == kSeparatorRole;
}

}  // namespace zentyr::ui::builder
