/*
 * Draws a flat, read-only list of rows and cells on top of QTreeWidget, with the tree features
 * switched off. Column widths come from one text that is kept and worked out again whenever the
 * column count, the text or the width of the list changes, so the two setters may be called in
 * either order. Alignment is kept as well, as rows take it when they are added. Every change of
 * selection passes through one slot, which remembers a selected row and puts it back if a required
 * selection would become empty.
 */
#include "common/ui/MultiColumnListBox.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace zentyr::ui {

MultiColumnListBox::MultiColumnListBox(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setHeadingVisible(false);
    // Connected first, so slots that callers connect later to the same signal already see the
    // restored selection.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &MultiColumnListBox::keepOneSelected);
}

void MultiColumnListBox::setColumns(int count)
{
    // Zero or a negative count becomes one column, so column 0 exists for the code that asks about
    // it.
    setColumnCount(std::max(1, count));
    applyWidths();
}

void MultiColumnListBox::setColumnWidths(const QString& widths)
{
    m_widths = widths;
    applyWidths();
}

// Turns the width text into pixels in two passes, as a "*" share is known only once the fixed and
// percentage columns are added up. With "17%,120,*" in 400 pixels the columns get 68, 120 and 212;
// a fourth column repeats the "*", and the last two then get 106 each.
void MultiColumnListBox::applyWidths()
{
    const QStringList parts = m_widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Without any width the columns stay as they are; returning here also keeps the index of the
    // last part below from going negative.
    if (parts.isEmpty())
        return;
    const int total = viewport()->width() > 0 ? viewport()->width() : width();
    // -1 marks a "*" column. Other widths are held at 0 or more, so none can be mistaken for the
    // mark.
    std::vector<int> widths(size_t(columnCount()), -1);
    int used = 0, shares = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const QString part = parts.at(std::min<qsizetype>(c, parts.size() - 1)).trimmed();
        if (part == u"*") {
            ++shares;
            continue;
        }
        const bool percent = part.endsWith(QLatin1Char('%'));
        // Text that is no number reads as 0 and gives a column of no width.
        const double value = (percent ? part.chopped(1) : part).toDouble();
        widths[size_t(c)] = std::max(0, int(percent ? total * value / 100.0 : value));
        used += widths[size_t(c)];
    }
    // When the fixed columns already fill the list the shares are 0, not negative. The division
    // drops the remainder, so a few pixels can stay free at the right.
    const int share = shares > 0 ? std::max(0, total - used) / shares : 0;
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, widths[size_t(c)] < 0 ? share : widths[size_t(c)]);
}

void MultiColumnListBox::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // A change of height alone keeps widths the user has dragged; a new width replaces them with
    // those of the text.
    if (event->size().width() != event->oldSize().width())
        applyWidths();
}

bool MultiColumnListBox::headingVisible() const { return !isHeaderHidden(); }
void MultiColumnListBox::setHeadingVisible(bool visible) { setHeaderHidden(!visible); }

void MultiColumnListBox::setHeadings(const QStringList& headings)
{
    setHeaderLabels(headings);
    // Runs after the labels are set, since they can add columns that need the alignment too.
    for (int c = 0; c < columnCount(); ++c)
        headerItem()->setTextAlignment(c, m_alignment);
}

QStringList MultiColumnListBox::headings() const
{
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c)
        texts << headerItem()->text(c);
    return texts;
}

void MultiColumnListBox::setColumnAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    for (int c = 0; c < columnCount(); ++c)
        headerItem()->setTextAlignment(c, alignment);
    // Alignment is stored in each item, so rows already in the list are changed here and later
    // ones get it in addRow.
    for (int r = 0; r < topLevelItemCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            topLevelItem(r)->setTextAlignment(c, alignment);
}

void MultiColumnListBox::setGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

bool MultiColumnListBox::scrollBarsAlways() const { return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }
void MultiColumnListBox::setScrollBarsAlways(bool on)
{
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
}

bool MultiColumnListBox::multipleSelection() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
void MultiColumnListBox::setMultipleSelection(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool MultiColumnListBox::columnsResizable() const { return header()->sectionResizeMode(0) == QHeaderView::Interactive; }
void MultiColumnListBox::setColumnsResizable(bool on)
{
    // Sets the mode for all sections at once, which is why the getter need only ask section 0.
    header()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool MultiColumnListBox::rowsDraggable() const { return dragDropMode() == QAbstractItemView::InternalMove; }
void MultiColumnListBox::setRowsDraggable(bool on)
{
    setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDragEnabled(on);
    setDropIndicatorShown(on);
    // Rows are dropped between rows, never into one: a list box has no nested rows.
    invisibleRootItem()->setFlags(invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
}

void MultiColumnListBox::addRow(const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(cells);
    // Without the drop flag a row cannot take another as its child; a dragged row can only land at
    // the top level.
    item->setFlags((item->flags() | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    for (int c = 0; c < columnCount(); ++c)
        item->setTextAlignment(c, m_alignment);
    // The tree owns the item from here on and deletes it when the rows are cleared.
    addTopLevelItem(item);
}

QString MultiColumnListBox::cell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && column >= 0 && column < columnCount() ? item->text(column) : QString();
}

void MultiColumnListBox::keepOneSelected()
{
    if (!selectedItems().isEmpty()) {
        // The current row is preferred, but it can be one the user has just deselected while
        // others stay selected; then the first selected row is remembered.
        m_lastSelected = currentIndex().isValid() && selectionModel()->isSelected(currentIndex())
            ? QPersistentModelIndex(currentIndex())
            : QPersistentModelIndex(indexFromItem(selectedItems().constFirst()));
        return;
    }
    // The persistent index follows its row when others are added or removed, and turns invalid
    // when the row itself goes; the selection then stays empty.
    if (m_requiresSelection && m_lastSelected.isValid()) {
        // Keeps the restoring select from raising itemSelectionChanged again and running this slot
        // a second time.
        const QSignalBlocker quiet(this);
        selectionModel()->select(m_lastSelected, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void MultiColumnListBox::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base paints first, so that the lines lie over the cell backgrounds and the selection.
    QTreeWidget::drawRow(painter, option, index);
    if (!m_gridLines)
        return;
    // Thin solid lines under each row and after each column.
    painter->save();
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scaling of the painter.
    painter->setPen(QPen(palette().color(QPalette::Mid), 0));
    const QRect row = option.rect;
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    for (int c = 0; c < columnCount(); ++c) {
        // The position already allows for horizontal scrolling. The line takes the column's last
        // pixel: a column at 68 that is 120 wide has it at 187.
        const int right = columnViewportPosition(c) + columnWidth(c) - 1;
        painter->drawLine(right, row.top(), right, row.bottom());
    }
    painter->restore();
}

}  // namespace zentyr::ui
