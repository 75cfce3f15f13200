/*
 * Adapts a tree widget into a flat list whose rows are addressed by index, with -1 for no row.
 * Painting goes through a delegate that reads the owner's background callback and the row height
 * from the list each time, so both can change after construction. Selection changes and pointer
 * moves leave as signals, while an accepted drop goes directly to the hooked dialog. Drops need
 * both HookInto and AcceptFileDrop to have been called.
 */
#include "zentyrcal/proof/SoftProofListbox.h"

#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zentyr::proof {
namespace {

// Lets the owner fill each cell's background before the row is drawn as usual, and gives the
// rows their height.
class CellDelegate : public QStyledItemDelegate {
public:
    // The list is also the delegate's QObject parent, so it deletes the delegate and the reference
    // held here does not outlive it.
    explicit CellDelegate(SoftProofListbox& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (const auto& fill = m_list.cellBackgroundPaint()) {
            // The clip is set in viewport coordinates, so it must come before the translation. The
            // restore is needed because the usual drawing below expects the untranslated,
            // unclipped painter.
            painter->save();
            painter->setClipRect(option.rect);
            painter->translate(option.rect.topLeft());
            (void)fill(*painter, index.row(), index.column());
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_list.defaultRowHeight() > 0)
            size.setHeight(m_list.defaultRowHeight());
        return size;
    }

private:
    SoftProofListbox& m_list;
};

}  // namespace

SoftProofListbox::SoftProofListbox(QWidget* parent) : QTreeWidget(parent)
{
    setItemDelegate(new CellDelegate(*this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // This also turns off the acceptance of drops, which AcceptFileDrop turns on again once the
    // kinds are known.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setSectionsClickable(false);
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would miss
    // plain hovering.
    viewport()->setMouseTracking(true);
    // On the selection, which ListIndex reads: a press moves the current row before it selects it.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { emit Change(); });
}

bool SoftProofListbox::headingVisible() const { return !isHeaderHidden(); }
void SoftProofListbox::setHeadingVisible(bool visible) { setHeaderHidden(!visible); }

// Zero or less keeps the height the style suggests. The new layout makes the view ask the delegate
// for its size hints again.
void SoftProofListbox::setDefaultRowHeight(int height)
{
    m_rowHeight = height;
    doItemsLayout();
}

// True means the bar is allowed, not that it can be seen: it appears only when the columns need
// it.
bool SoftProofListbox::horizontalScrollBar() const { return horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff; }
void SoftProofListbox::setHorizontalScrollBar(bool shown)
{
    setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void SoftProofListbox::AddRow(const QString& text) { addTopLevelItem(new QTreeWidgetItem(QStringList{text})); }

QString SoftProofListbox::Cell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

int SoftProofListbox::ListIndex() const
{
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : indexOfTopLevelItem(chosen.first());
}

void SoftProofListbox::SetListIndex(int row)
{
    // An index past the last row finds no item and clears the selection just as -1 does.
    QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    // Selected and made current in one step: a change handler that drops the selection (an
    // image that cannot be shown) has the last word.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
}

int SoftProofListbox::RowFromPoint(int x, int y) const
{
    // The heading and frame offset the viewport from the list, so the point is mapped first.
    // Coordinates from MouseMove can be passed in as they are.
    const QPoint inViewport = viewport()->mapFrom(this, QPoint(x, y));
    QTreeWidgetItem* item = itemAt(inViewport);
    return item ? indexOfTopLevelItem(item) : -1;
}

bool SoftProofListbox::viewportEvent(QEvent* event)
{
    // The tree handles the event first; the signal is extra and does not alter the result returned
    // to Qt.
    const bool handled = QTreeWidget::viewportEvent(event);
    if (event->type() == QEvent::MouseMove) {
        const QPointF at = viewport()->mapTo(this, static_cast<QMouseEvent*>(event)->position());
        emit MouseMove(qRound(at.x()), qRound(at.y()));
    }
    return handled;
}

// The owner is held by a QPointer, which turns null when the dialog is destroyed, so a later drop
// is ignored.
void SoftProofListbox::HookInto(SoftProofDialog* owner) { fOwner = owner; }

void SoftProofListbox::AcceptFileDrop(const QString& typeNames)
{
    m_dropKinds = typeNames;
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void SoftProofListbox::Event_DropObject(const QMimeData& item)
{
    if (fOwner)
        fOwner->DoDragAndDrop(item);
}

// The three drag handlers replace the tree's own without calling them, so a drop does not reach
// its item handling.
void SoftProofListbox::dragEnterEvent(QDragEnterEvent* event) { answerDrop(m_dropKinds, *event); }

void SoftProofListbox::dragMoveEvent(QDragMoveEvent* event) { answerDrop(m_dropKinds, *event); }

void SoftProofListbox::dropEvent(QDropEvent* event)
{
    if (answerDrop(m_dropKinds, *event))
        Event_DropObject(*event->mimeData());
}

void registerSoftProofListboxKind(ui::builder::KindRegistry& kinds)
{
    kinds.add("SoftProofListbox",
              [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                  return new SoftProofListbox(parent);
              });
}

}  // namespace zentyr::proof
