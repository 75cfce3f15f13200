/*
 * Registers the "GraphCanvas" kind with a factory that builds a canvas under the given parent and
 * ignores the spec and context.
 */
#include "common/ui/graph/GraphKinds.h"

#include "common/ui/builder/KindRegistry.h"
#include "common/ui/graph/GraphCanvas.h"

namespace zentyr::ui::graph {

void registerGraphKinds(builder::KindRegistry& kinds)
{
    kinds.add("GraphCanvas",
              [](QWidget* parent, const builder::ControlSpec&, const builder::BuildContext&) -> QObject* {
                  return new GraphCanvas(parent);
              });
}

}  // namespace zentyr::ui::graph
