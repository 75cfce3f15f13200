/*
 * Builds the control tables of each chosen window on a plain widget, collects its Tab stops and
 * returns one line per fault. walkOne traces each stop back to its table entry, then checks each
 * pair of stops where their chains of containers part, so a control inside a container is ordered
 * by the container's place. Stops that lie wholly inside the widget must also show their focus. An
 * empty list means no fault was found, which is also the result when no window's name matches a
 * prefix.
 */
#include "tests/support/DeclaredWindowWalks.h"

#include "common/ui/builder/ControlRecords.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "tests/support/TabWalk.h"

#include <QHash>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <tuple>

namespace zentyr::test {
namespace {

using ui::builder::ControlTable;

// Each entry's chain of containers in the table, from the outermost to the entry itself.
std::vector<std::vector<int>> containerPaths(const ControlTable& table)
{
    const auto& entries = table.entries();
    QHash<const QObject*, int> byObject;
    for (int i = 0; i < int(entries.size()); ++i)
        byObject.insert(entries[size_t(i)].object, i);
    // -1 marks an entry at the top level, and also one whose named parent is not among the
    // entries.
    std::vector<int> parent(entries.size(), -1);
    for (size_t i = 0; i < entries.size(); ++i)
        if (const char* name = entries[i].row->parent)
            parent[i] = byObject.value(table.object(QString::fromUtf8(name), entries[i].row->parentIndex), -1);
    std::vector<std::vector<int>> paths(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // Climbs from the entry and inserts at the front, so the outermost comes first: with
        // parents -1, 0, 1 the path of entry 2 is 0, 1, 2. The size limit ends the climb if
        // parents name each other in a circle.
        for (int at = int(i); at >= 0 && paths[i].size() <= entries.size(); at = parent[size_t(at)])
            paths[i].insert(paths[i].begin(), at);
    }
    return paths;
}

// The control of the table a stop belongs to: itself, or the pane or control around it.
int entryOf(QWidget* stop, const QWidget& root, const QHash<const QObject*, int>& byObject)
{
    // The nearest match wins, so a stop within a compound control counts as that control. The root
    // itself is not looked up.
    for (QWidget* w = stop; w && w != &root; w = w->parentWidget())
        if (const auto found = byObject.find(w); found != byObject.end())
            return found.value();
    return -1;
}

QStringList walkOne(const ui::builder::WindowDeclaration& declaration, const ui::builder::BuildContext& context)
{
    if (declaration.controls.empty())
        return {};  // drawn by its own code
    // Reported as a fault rather than passed over, so that a window with more tables than the
    // switch below handles does not go unnoticed.
    if (declaration.controls.size() > 5)
        return {QStringLiteral("%1: %2 tables, not walked").arg(declaration.name).arg(declaration.controls.size())};
    QWidget root;
    if (declaration.window)
        root.resize(declaration.window->size.width, declaration.window->size.height);
    else
        root.resize(999, 677);
    const auto& c = declaration.controls;
    const auto build = [&]() -> ControlTable {
        using ui::builder::buildControls;
        // Zero and more than five tables have returned above, so default means exactly five.
        switch (c.size()) {
        case 1: return buildControls(root, context, {c[0]});
        case 2: return buildControls(root, context, {c[0], c[1]});
        case 3: return buildControls(root, context, {c[0], c[1], c[2]});
        case 4: return buildControls(root, context, {c[0], c[1], c[2], c[3]});
        default: return buildControls(root, context, {c[0], c[1], c[2], c[3], c[4]});
        }
    };
    const ControlTable table = build();
    // Qt gives no focus to hidden widgets, so the window must be shown before the walk.
    root.show();
    const auto& entries = table.entries();
    QHash<const QObject*, int> byObject;
    for (int i = 0; i < int(entries.size()); ++i)
        byObject.insert(entries[size_t(i)].object, i);
    const auto paths = containerPaths(table);
    // The unnumbered come in reading order: by line (a control whose middle lies above the
    // bottom of an upper one shares its line), then from the left.
    const auto key = [&entries](int entry) {
        const ui::builder::ControlSpec& row = *entries[size_t(entry)].row;
        // Compared in order: the panel within a container (-1 at the top level), then the tab
        // index. INT_MAX puts the unnumbered after the numbered ones of the same panel.
        return std::tuple(row.parent ? row.panel : -1, row.tabIndex < 0 ? INT_MAX : row.tabIndex);
    };
    const auto before = [&](int a, int b) {
        if (key(a) != key(b))
            return key(a) < key(b);
        // Equal tab indexes fall back to the order in the table.
        if (entries[size_t(a)].row->tabIndex >= 0)
            return a < b;
        // With an upper control at top 10 and height 20, its bottom is 30. One at top 18 and
        // height 20 has its middle at 28 and shares the line, so the left edge decides; at top 22
        // the middle is 32 and it comes later.
        const QRect pa = entries[size_t(a)].place, pb = entries[size_t(b)].place;
        const QRect& upper = pa.top() <= pb.top() ? pa : pb;
        const QRect& lower = pa.top() <= pb.top() ? pb : pa;
        if (lower.top() + lower.height() / 2 < upper.top() + upper.height())
            return pa.left() < pb.left() || (pa.left() == pb.left() && a < b);
        return pa.top() < pb.top();
    };
    const auto nameOf = [&entries](int entry) {
        const ControlTable::Entry& e = entries[size_t(entry)];
        return e.index < 0 ? e.name : QStringLiteral("%1(%2)").arg(e.name).arg(e.index);
    };
    QStringList faults;
    const QList<QWidget*> stops = tabStops(root);
    // Runs parallel to stops, with -1 for a stop outside the tables. It is filled before the place
    // check below, so stops skipped there still count for the order.
    std::vector<int> walked;
    for (QWidget* stop : stops) {
        walked.push_back(entryOf(stop, root, byObject));
        // A control the window places by its code (outside the tables' window until then) is
        // seen only in the window itself.
        const QRect place(stop->mapTo(&root, QPoint()), stop->size());
        if (!root.rect().contains(place))
            continue;
        if (!drawsItsFocus(*stop))
            faults << QStringLiteral("%1: %2 shows no focus").arg(declaration.name, stopNames({stop}).join(QString()));
    }
    // i was reached before j, so each pair is a claim that a may come before b.
    for (size_t i = 0; i < walked.size(); ++i)
        for (size_t j = i + 1; j < walked.size(); ++j) {
            const int a = walked[i], b = walked[j];
            // Stops without an entry have no declared place, and two stops of one control have no
            // order between them.
            if (a < 0 || b < 0 || a == b)
                continue;
            const auto& pa = paths[size_t(a)];
            const auto& pb = paths[size_t(b)];
            // Finds where the chains part. For 0, 3 and 0, 5, 7 that is k = 1, so entries 3 and 5
            // are compared and 7 plays no part.
            size_t k = 0;
            while (k < pa.size() && k < pb.size() && pa[k] == pb[k])
                ++k;
            if (k == pa.size())
                continue;  // a holds b: the container first
            // When b's chain ends here, b holds a and should have come first. This test must
            // precede pb[k], which would otherwise read past the end; pa[k] exists because of the
            // check above.
            if (k == pb.size() || before(pb[k], pa[k]))
                faults << QStringLiteral("%1: Tab reaches %2 before %3").arg(declaration.name, nameOf(a), nameOf(b));
        }
    return faults;
}

}  // namespace

QStringList tabWalkFaults(const ui::builder::BuildContext& context, const QStringList& prefixes)
{
    QStringList faults;
    for (const ui::builder::WindowDeclaration& declaration : ui::builder::declaredWindows()) {
        // Prefixes are matched with regard to case, and one match is enough.
        const bool wanted = prefixes.isEmpty() || std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) {
                                return declaration.name.startsWith(p);
                            });
        if (wanted)
            faults << walkOne(declaration, context);
    }
    return faults;
}

}  // namespace zentyr::test
