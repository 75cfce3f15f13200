#pragma once
// The graph's control kind for a program's kind registry.
namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::ui::graph {

void registerGraphKinds(builder::KindRegistry& kinds);

}  // namespace zentyr::ui::graph
