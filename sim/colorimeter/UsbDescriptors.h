#pragma once
// The descriptors of a simulated device in their standard byte form (GET_DESCRIPTOR).
#include "platform/usb/Transport.h"

#include <cstdint>
#include <vector>

namespace zentyr::sim::colorimeter {

constexpr uint16_t kVendorId = 0x085C;

/// One vendor-specific interface (class 255, subclass 0) with the given endpoints.
usb::DeviceInfo vendorDevice(uint16_t productId, int interfaceNumber, std::vector<usb::EndpointInfo> endpoints);
bool hasEndpoint(const usb::DeviceInfo& device, uint8_t address);

/// The 18-byte device descriptor.
std::vector<uint8_t> deviceDescriptorBytes(const usb::DeviceInfo& d);
/// The configuration descriptor followed by its interface and endpoint descriptors.
std::vector<uint8_t> configurationDescriptorBytes(const usb::DeviceInfo& d);

}  // namespace zentyr::sim::colorimeter
