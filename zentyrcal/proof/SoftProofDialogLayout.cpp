#include "zentyrcal/proof/SoftProofDialogLayout.h"

#include "common/ui/builder/TableCheck.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofListbox.h"
#include "zentyrcal/proof/viewer/ShiftKeyTimer.h"

namespace zentyr::proof {

using namespace ui::builder;

constexpr WindowSpec kFrame = window(1238, 750)
                                  .framed(Frame::Document)
                                  .titled(key("DallowStrings.kSoftProofTitle"))
                                  .limits({64, 64}, {32000, 32000})
                                  .boxes(false, false, false, false)
                                  .placed(Placement::MainScreenCentre)
                                  .shownAtCreation()
                                  .backIn(0x2F2F2F)
                                  .menuBar(true)
                                  .compositing(true);
const WindowSpec kSoftProofFrame = kFrame;

std::span<const ControlSpec> softProofControlsFirstStep() { return {}; }
std::span<const ControlSpec> softProofControlsSecondStep() { return {}; }
std::span<const ControlSpec> softProofControlsLastStep() { return {}; }

constexpr Binding<SoftProofDialog> kBindings[] = {
    on(kWindow, Event::Open, &SoftProofDialog::Event_Open),
};
std::span<const Binding<SoftProofDialog>> softProofBindings() { return kBindings; }

void registerSoftProofKinds(KindRegistry& kinds)
{
    registerSoftProofCanvasKinds(kinds);
    registerSoftProofListboxKind(kinds);
    registerShiftKeyTimerKind(kinds);
}

}  // namespace zentyr::proof
