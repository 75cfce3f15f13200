#include "zentyrcal/proof/SoftProofCanvas.h"

#include "common/ui/builder/KindRegistry.h"

namespace zentyr::proof {

SoftProofCanvas::SoftProofCanvas(QWidget* parent) : ui::builder::Canvas(parent) {}

MagnifierCanvas::MagnifierCanvas(QWidget* parent) : ui::builder::Canvas(parent) {}

void registerSoftProofCanvasKinds(ui::builder::KindRegistry& kinds)
{
    using ui::builder::BuildContext;
    using ui::builder::ControlSpec;
    kinds.add("SoftProofCanvas", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new SoftProofCanvas(parent);
    });
    kinds.add("MagnifierCanvas", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new MagnifierCanvas(parent);
    });
}

}  // namespace zentyr::proof
