#include "zentyrcal/proof/SoftProofListbox.h"

#include "common/ui/builder/KindRegistry.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zentyr::proof {
namespace {

// Lets the owner fill each cell's background before the row is drawn as usual.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(SoftProofListbox& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (const auto& fill = m_list.cellBackgroundPaint()) {
            painter->save();
            painter->setClipRect(option.rect);
            painter->translate(option.rect.topLeft());
            (void)fill(*painter, index.row(), index.column());
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    SoftProofListbox& m_list;
};

}  // namespace

SoftProofListbox::SoftProofListbox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new CellDelegate(*this));
    viewport()->setMouseTracking(true);
}

bool SoftProofListbox::viewportEvent(QEvent* event)
{
    const bool handled = QListWidget::viewportEvent(event);
    if (event->type() == QEvent::MouseMove && !m_forwarding) {
        // Once more to the list itself, in its own coordinates, for those who watch it.
        auto* move = static_cast<QMouseEvent*>(event);
        const QPointF at = viewport()->mapTo(this, move->position());
        QMouseEvent own(QEvent::MouseMove, at, move->globalPosition(), move->button(), move->buttons(),
                        move->modifiers());
        m_forwarding = true;
        QCoreApplication::sendEvent(this, &own);
        m_forwarding = false;
    }
    return handled;
}

bool SoftProofListbox::event(QEvent* event)
{
    if (m_forwarding && event->type() == QEvent::MouseMove)
        return true;  // the copy ends here: the window had the original's chance
    return QListWidget::event(event);
}

void registerSoftProofListboxKind(ui::builder::KindRegistry& kinds)
{
    kinds.add("SoftProofListbox",
              [](QWidget* parent, const ui::builder::ControlSpec&, const ui::builder::BuildContext&) -> QObject* {
                  return new SoftProofListbox(parent);
              });
}

}  // namespace zentyr::proof
