#pragma once
// XYZ from one reading of each simulated model, computed as a host driver computes it from the
// raw replies: the ZentyrC from its stored sensitivities, the ZentyrD and ZentyrF through the
// factory matrix of one display slot.
#include "platform/usb/Transport.h"
#include "sim/colorimeter/Spectrum.h"
#include "sim/colorimeter/ZentyrCEeprom.h"

#include <cstdint>

namespace zentyr::sim::colorimeter::test {

/// Rates through coefficients fitted to the colour-matching functions over the stored
/// sensitivities (one second's integration).
Tristimulus zentyrCReading(usb::Device& device, const ZentyrCCalibration& calibration);

/// The device must have had its opening request on this connection.
Tristimulus zentyrDReading(usb::Device& device, uint8_t displaySlot);
Tristimulus zentyrFReading(usb::Device& device, uint8_t displaySlot);

}  // namespace zentyr::sim::colorimeter::test
