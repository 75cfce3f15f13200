#pragma once
// The builder: makes a window's (or page's) controls from its tables, stacks them in
// creation order (later on top), places them, keeps their anchors, orders Tab and binds the
// window class's handlers. No window places its controls by hand.
//
//   m_controls = builder::build(*this, context, kWindowSpec, {kControls}, kBindings);
//
// A class extends its base's table by passing both: {Base::kControls, kControls}; bindings
// of the base class may be passed beside its own.
#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/ControlRecords.h"
#include "common/ui/builder/ControlTable.h"
#include "common/ui/builder/EventHub.h"
#include "common/ui/builder/Events.h"
#include "common/ui/builder/WindowSpec.h"

#include <QSize>
#include <QWidget>

#include <initializer_list>
#include <span>
#include <type_traits>

namespace zentyr::ui::builder {

using ControlTables = std::initializer_list<std::span<const ControlSpec>>;

// The window record: size and limits, frame, boxes, title, background, placement.
void applyWindow(QWidget& window, const WindowSpec& spec, const BuildContext& context);
// The controls of the tables, created under root in table order.
ControlTable buildControls(QWidget& root, const BuildContext& context, ControlTables tables);

// An element of a control array made at run time: element 0's settings (place and container
// too), element 0's handlers, index 0, added to the table under the array's name. nullptr when
// the array has no element 0.
QObject* addElementLikeFirst(QWidget& root, ControlTable& controls, const BuildContext& context, QStringView arrayName);

// A control's anchors changed by code (the framework's locks): from now on it follows its
// parent's size by these edges; 0 (none) and left with top keep its place.
void setAnchors(QWidget& control, Anchors anchors);

// A size set by code, also for a window that the user cannot resize; anchored controls
// follow it.
void setContentSize(QWidget& window, QSize size);

// The anchored controls of one widget's children followed from another's size from here on
// (a window's controls moved into a page of it).
void moveAnchors(QWidget& from, QWidget& to);

// A text with carriage-return line ends (the catalogue's own) as a label breaks it: a plain
// label breaks lines at line feeds only, and would run the paragraphs together.
QString shownLines(QString text);

// Binds one table of a class that W is or derives from (a base's table serves its subclass).
template <class W, class Table>
void bindTable(EventHub& hub, W& window, const ControlTable& controls, const Table& bindings)
{
    for (const auto& binding : bindings) {
        using Owner = typename std::remove_cvref_t<decltype(binding)>::Owner;
        Owner& owner = window;
        auto call = [&owner, binding](const EventArgs& args) { return binding.call(owner, args); };
        if (binding.control == kWindow) {
            hub.add(window, -1, binding.event, call);
            continue;
        }
        for (const ControlTable::Entry& entry : controls.entries())
            if (entry.name == QLatin1StringView(binding.control))
                hub.add(*entry.object, entry.index, binding.event, call);
    }
}

// Builds the window with its controls made under root, a widget of the window (its content
// below a menu bar; the window itself in build): places are root's. Binds the handlers,
// applies the key rule, runs the Open hooks (controls in creation order, then the window's)
// and shows the window when its record says so.
template <class W, class... Bindings>
ControlTable buildIn(W& window, QWidget& root, const BuildContext& context, const WindowSpec& spec,
                     ControlTables tables, const Bindings&... bindings)
{
    applyWindow(window, spec, context);
    ControlTable controls = buildControls(root, context, tables);
    auto* hub = new EventHub(window);
    (bindTable(*hub, window, controls, bindings), ...);
    hub->watch(controls);
    hub->runOpenHooks(controls);
    if (spec.visibleAtCreation)
        window.show();
    return controls;
}

// Builds the window and its controls in it.
template <class W, class... Bindings>
ControlTable build(W& window, const BuildContext& context, const WindowSpec& spec, ControlTables tables,
                   const Bindings&... bindings)
{
    return buildIn(window, window, context, spec, tables, bindings...);
}

// A page (a part of a window built from its own tables, without a window record). The table
// is the page's own before the Open hooks run, so they can reach the controls through it.
template <class W, class... Bindings>
void buildPage(W& page, ControlTable& controls, const BuildContext& context, ControlTables tables,
               const Bindings&... bindings)
{
    controls = buildControls(page, context, tables);
    auto* hub = new EventHub(page);
    (bindTable(*hub, page, controls, bindings), ...);
    hub->watch(controls);
    hub->runOpenHooks(controls);
}
template <class W, class... Bindings>
ControlTable buildPage(W& page, const BuildContext& context, ControlTables tables, const Bindings&... bindings)
{
    ControlTable controls;
    buildPage(page, controls, context, tables, bindings...);
    return controls;
}

}  // namespace zentyr::ui::builder
