#include "common/ui/builder/TabOrder.h"

#include "common/ui/builder/ControlRecords.h"
#include "common/ui/builder/ControlTable.h"

#include <QFocusEvent>
#include <QHash>
#include <QRadioButton>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace zentyr::ui::builder {
namespace {

bool takesKeys(const QWidget& widget) { return widget.focusPolicy() & Qt::TabFocus; }

class Walk {
public:
    Walk(const QWidget& root, const ControlTable& table) : m_root(root)
    {
        const auto& entries = table.entries();
        QHash<const QObject*, int> byObject;
        for (int i = 0; i < int(entries.size()); ++i)
            byObject.insert(entries[size_t(i)].object, i);
        for (int i = 0; i < int(entries.size()); ++i) {
            const ControlTable::Entry& entry = entries[size_t(i)];
            auto* widget = qobject_cast<QWidget*>(entry.object);
            if (!widget)
                continue;
            const ControlSpec& row = *entry.row;
            const QObject* container =
                row.parent ? table.object(QString::fromUtf8(row.parent), row.parentIndex) : nullptr;
            const int parent = container ? byObject.value(container, -1) : -1;
            m_children[parent].push_back({widget, entry.row, i, row.parent ? row.panel : -1, entry.place});
        }
        for (auto& [container, children] : m_children) {
            std::stable_sort(children.begin(), children.end(), [](const Node& a, const Node& b) {
                const auto key = [](const Node& n) {
                    return std::pair(n.panel, n.row->tabIndex < 0 ? INT_MAX : n.row->tabIndex);
                };
                return key(a) < key(b);
            });
            // The unnumbered of each panel in reading order.
            for (auto from = children.begin(); from != children.end();) {
                const auto to = std::find_if(from, children.end(), [&](const Node& n) {
                    return n.panel != from->panel || (n.row->tabIndex < 0) != (from->row->tabIndex < 0);
                });
                if (from->row->tabIndex < 0)
                    inReadingOrder(from, to);
                from = to;
            }
        }
        // Where each widget stands in Qt's chain now: a pane ordered its own controls there.
        int place = 0;
        for (const QWidget* w = root.nextInFocusChain(); w && w != &root; w = w->nextInFocusChain())
            m_chainPlace.insert(w, place++);
    }

    QList<QWidget*> run()
    {
        visit(-1);
        return m_order;
    }

private:
    struct Node {
        QWidget* widget;
        const ControlSpec* row;
        int entry;
        int panel;
        QRect place;  // as declared, in the window's coordinates
    };

    // Line by line from the top, each line from the left: a control whose middle lies above the
    // bottom of the line's first control stands on that line. Only what Tab reaches makes the
    // lines (a label beside a field spans nothing).
    void inReadingOrder(std::vector<Node>::iterator from, std::vector<Node>::iterator to) const
    {
        to = std::stable_partition(from, to, [this](const Node& n) {
            return (n.row->takesFocus && takesKeys(*n.widget)) || m_children.count(n.entry);
        });
        std::stable_sort(from, to, [](const Node& a, const Node& b) { return a.place.top() < b.place.top(); });
        while (from != to) {
            const int bottom = from->place.top() + from->place.height();
            const auto lineEnd = std::find_if(from, to, [bottom](const Node& n) {
                return n.place.top() + n.place.height() / 2 >= bottom;
            });
            auto end = lineEnd == from ? std::next(from) : lineEnd;
            std::stable_sort(from, end, [](const Node& a, const Node& b) { return a.place.left() < b.place.left(); });
            from = end;
        }
    }

    void visit(int container)
    {
        const auto found = m_children.find(container);
        if (found == m_children.end())
            return;
        for (const Node& node : found->second) {
            const bool own = node.row->takesFocus && takesKeys(*node.widget);
            if (own)
                m_order << node.widget;
            if (m_children.count(node.entry))
                visit(node.entry);
            else if (!own)
                addOwnControls(*node.widget);
        }
    }

    // The controls a container of no table of ours holds (an embedded pane), in their chain's order.
    void addOwnControls(QWidget& container)
    {
        std::vector<std::pair<int, QWidget*>> inside;
        for (QWidget* child : container.findChildren<QWidget*>())
            if (takesKeys(*child) && child->window() == m_root.window() && m_chainPlace.contains(child))
                inside.emplace_back(m_chainPlace.value(child), child);
        std::sort(inside.begin(), inside.end());
        for (const auto& [place, child] : inside)
            m_order << child;
    }

    const QWidget& m_root;
    std::map<int, std::vector<Node>> m_children;  // by the container's entry; -1 for the root
    QHash<const QWidget*, int> m_chainPlace;
    QList<QWidget*> m_order;
};

// Puts first right after root in the focus chain, root taking the focus for the moment: Qt moves
// a control only against controls that take it.
void startChainAt(QWidget& root, QWidget& first)
{
    const Qt::FocusPolicy policy = root.focusPolicy();
    if (policy != Qt::NoFocus) {
        QWidget::setTabOrder(&root, &first);
    } else if (!root.focusProxy()) {  // a proxy would take the policy on too
        root.setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(&root, &first);
        root.setFocusPolicy(policy);
    }
}

// Watches its own radio, whose child it is.
class ChosenRadio : public QObject {
public:
    explicit ChosenRadio(QRadioButton& radio) : QObject(&radio) { radio.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::OtherFocusReason: break;
        default: return false;
        }
        auto* radio = static_cast<QRadioButton*>(watched);
        QRadioButton* chosen = chosenBeside(*radio);
        if (!chosen)
            return false;
        chosen->setFocus(static_cast<QFocusEvent*>(event)->reason());
        return true;
    }

private:
    static QRadioButton* chosenBeside(const QRadioButton& radio)
    {
        if (radio.isChecked() || !radio.autoExclusive() || !radio.parentWidget())
            return nullptr;
        for (QRadioButton* other : radio.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other != &radio && other->autoExclusive() && other->isChecked() && other->isVisible() &&
                other->isEnabled() && (other->focusPolicy() & Qt::TabFocus))
                return other;
        return nullptr;
    }
};

}  // namespace

void focusTheChosenRadio(QRadioButton& radio) { new ChosenRadio(radio); }

QList<QWidget*> tabWalk(const QWidget& root, const ControlTable& table) { return Walk(root, table).run(); }

void orderTabs(QWidget& root, const ControlTable& table)
{
    const QList<QWidget*> order = tabWalk(root, table);
    if (order.isEmpty())
        return;
    const auto chain = [&order] {
        for (qsizetype i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    };
    chain();
    // Qt leaves controls whose order is already right where they are, and the window takes no
    // focus: the chain would start at the control made first, where Qt puts the focus of a window
    // that opens. The first control then goes to the start, the others after it again.
    QWidget& first = *order.first();
    QWidget* start = root.nextInFocusChain();
    while (start != &root && start->focusPolicy() == Qt::NoFocus)
        start = start->nextInFocusChain();
    if (start != &first && !first.isAncestorOf(start)) {
        startChainAt(root, first);
        chain();
    }
}

}  // namespace zentyr::ui::builder
