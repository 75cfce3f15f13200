#pragma once
// The kit the tool-window factories need for the curve windows: the plain, shared and curve
// kinds and the program's catalogue, without displays (a window then draws no curve).
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/tools/CurveEditor.h"
#include "zentyrcal/tools/ToolWindows.h"

namespace zentyr::test {

struct CurveWindowWorld {
    CurveWindowWorld()
    {
        ui::registerSharedKinds(kinds);
        tools::registerCurveKinds(kinds);
        context.build = {&kinds, [](QStringView key) { return texts::textForKey(key); }, nullptr, nullptr};
        kit.dialog = &context;
    }
    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::DialogContext context;
    tools::ToolWindowKit kit;
};

}  // namespace zentyr::test
