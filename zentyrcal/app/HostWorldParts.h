#pragma once
// What the pages' host worlds take alike from the application object: a fresh proxy of the
// current display object, the display records and the program's reports.
#include "common/plugins/GammaObject.h"

#include <optional>

namespace zentyr::app {
class App;
}
namespace zentyr::net {
class ShareInfo;
}
namespace zentyr::store {
class DisplayInfo;
}

namespace zentyr::pages::host {

// Globals.gGamma through `proxy`, made afresh (the display choosers replace the object); nullptr
// when there is none.
plugins::IGamma* currentGamma(app::App& application, std::optional<plugins::GammaObject>& proxy);
// The nil-object error without records.
store::DisplayInfo& records(app::App& application);
// Without the program's reports nothing is written or sent.
net::ShareInfo& reports(app::App& application);

}  // namespace zentyr::pages::host
