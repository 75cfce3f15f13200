/*
 * Teaches the builder's registry to make the three report controls, each through a small factory
 * that hands the given parent to the constructor. The factories capture nothing and do not read
 * the control's spec.
 */
#include "zentyrcalqorvel/report/controls/ReportControlKinds.h"

#include "common/ui/builder/BuildContext.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcalqorvel/report/controls/StautsBarCanvas.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"
#include "zentyrcalqorvel/report/controls/ZoomPanel.h"

namespace zentyr::qorvel::report {

using ui::builder::BuildContext;
using ui::builder::ControlSpec;

void registerReportControlKinds(ui::builder::KindRegistry& kinds)
{
    kinds.add(kStautsBarCanvasKind, [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new StautsBarCanvas(parent);
    });
    // The one factory here that uses the context: the panel gets its picture source at
    // construction.
    kinds.add(kZoomPanelKind, [](QWidget* parent, const ControlSpec&, const BuildContext& context) -> QObject* {
        return new ZoomPanel(context.pictures, parent);
    });
    kinds.add(kTabPanelKind, [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new VuzedodeAquaTabPanelDeux(parent);
    });
}

}  // namespace zentyr::qorvel::report
