#pragma once
// The placement's view of the displays now lives in common/ui, shared with the analysis program.
#include "common/ui/DisplayServicesLayout.h"

namespace zentyr::app {

using DisplayServicesLayout = ui::DisplayServicesLayout;

}  // namespace zentyr::app
