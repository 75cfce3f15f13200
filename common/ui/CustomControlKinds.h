#pragma once
// The custom controls' kinds (the help-on-hover controls, MultiPopupMenu, the step list and
// the tool button), added to a program's registry by registerSharedKinds.
namespace zentyr::ui {

namespace builder {
class KindRegistry;
}

void registerCustomControlKinds(builder::KindRegistry& kinds);

}  // namespace zentyr::ui
