#pragma once
// The device preview's frame and its 62 controls as tables, made in three steps: controls 1 to
// 30, then 31 to 60, then 61 and 62; and the bindings of their events to the window's handlers.
#include "common/ui/builder/ControlRecords.h"
#include "common/ui/builder/Events.h"
#include "common/ui/builder/WindowSpec.h"

#include <span>

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::proof {

class SoftProofDialog;

extern const ui::builder::WindowSpec kSoftProofFrame;

std::span<const ui::builder::ControlSpec> softProofControlsFirstStep();
std::span<const ui::builder::ControlSpec> softProofControlsSecondStep();
std::span<const ui::builder::ControlSpec> softProofControlsLastStep();
std::span<const ui::builder::Binding<SoftProofDialog>> softProofBindings();

// The kinds of the device preview's own controls: its canvases, its list and the Shift poll.
void registerSoftProofKinds(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::proof
