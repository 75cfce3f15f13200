#pragma once
// What the device preview reaches outside itself, handed in by the application object (tests
// hand in their doubles). Nothing here is looked up by the window on its own.
#include "common/ui/builder/BuildContext.h"

namespace zentyr::proof {

struct SoftProofServices {
    // Kinds, texts, pictures and help of the program; none: the plain and shared kinds, the
    // program's catalogue and the shared pictures. The window adds its own kinds either way.
    const ui::builder::BuildContext* build = nullptr;
};

}  // namespace zentyr::proof
