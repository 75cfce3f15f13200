#pragma once
// The before/after page's tuner over ZentyrTune, which the application hands the page through
// its world.
#include "zentyrcal/wizard/BeforeAfterWorld.h"

#include <memory>

namespace zentyr::colordevice {
class ColorDevice;
}
namespace zentyr::display {
class DisplayServices;
}

namespace zentyr::pages {

// ZentyrTune itself over these displays and profiles.
std::unique_ptr<BeforeAfterTuner> zentyrTuner(display::DisplayServices& displays, colordevice::ColorDevice& device);

}  // namespace zentyr::pages
