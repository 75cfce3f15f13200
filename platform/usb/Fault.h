#pragma once
// Faults a device can show on one transfer, for the scripted transport and the simulated
// devices' fault injection alike: both shape the transfer's outcome through applyFault().
#include "platform/usb/Transport.h"

#include <cstdint>
#include <vector>

namespace zentyr::usb {

enum class Fault {
    None,
    Timeout,      ///< nothing arrives in time
    ShortPacket,  ///< the reply lacks its last byte (an OUT transfer: the device takes one byte less)
    ZeroLength,   ///< a zero-length packet (an OUT transfer: the device takes nothing)
    Stall,        ///< the endpoint halts until cleared
    DeviceGone,   ///< the device is unplugged: this and every later transfer gives NoDevice
};
const char* faultName(Fault fault);

/// Shapes an IN transfer's reply as the fault would and returns the transfer's result.
UsbError applyFault(Fault fault, std::vector<uint8_t>& reply);
/// The result of an OUT transfer of `length` bytes under the fault.
UsbError applyWriteFault(Fault fault, size_t length);

}  // namespace zentyr::usb
