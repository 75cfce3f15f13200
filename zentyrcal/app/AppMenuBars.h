#pragma once
// The calibration program's three menu bars as tables, chosen by the user interface level:
// 2 the large bar (File, Tools, Help), 1 the medium bar (File, Help), any other value the
// small bar (Go, Help). Every item is enabled automatically; a chosen item goes by its name
// to the route.
#include "common/ui/builder/MenuTable.h"

#include <QMenuBar>

#include <memory>

namespace zentyr::app {

std::unique_ptr<QMenuBar> makeApplicationMenuBar(int level, const ui::builder::BuildContext& context,
                                                 ui::builder::CommandRoute route);

}  // namespace zentyr::app
