#pragma once
// The embedded pane kind: a container class declared by its own control table (places in the
// pane's own coordinates) and placed on a window or page like one control. The host's row
// gives its place in the host's coordinates, which the builder converts as for any control;
// its Open reaches the host's binding of the pane's name (a host names it <name>_Open) after
// the pane has built its own controls and run their Open hooks.
//
//   class Chooser : public builder::Pane {
//   public:
//       Chooser(const BuildContext& context, QWidget* parent) : Pane(parent)
//       { buildPane(*this, context, {kControls}, kBindings); }
//   };
//   kinds.add("Chooser", builder::paneKind<Chooser>());
#include "common/ui/builder/KindRegistry.h"
#include "common/ui/builder/WindowBuilder.h"

#include <QWidget>

namespace zentyr::ui::builder {

class Pane : public QWidget {
    Q_OBJECT
public:
    explicit Pane(QWidget* parent = nullptr);

    const ControlTable& controls() const { return m_controls; }

protected:
    template <class P, class... Bindings>
    void buildPane(P& self, const BuildContext& context, ControlTables tables, const Bindings&... bindings)
    {
        buildPage(self, m_controls, context, tables, bindings...);
    }

    ControlTable m_controls;
};

// The registry's factory of a pane class constructed from (context, parent).
template <class P>
KindRegistry::Factory paneKind()
{
    return [](QWidget* parent, const ControlSpec&, const BuildContext& context) -> QObject* {
        return new P(context, parent);
    };
}

}  // namespace zentyr::ui::builder
