#pragma once
// The descriptors a simulated device presents, and their standard byte form (GET_DESCRIPTOR).
#include <cstdint>
#include <string>
#include <vector>

namespace zentyr::sim::colorimeter {

constexpr uint16_t kVendorId = 0x085C;

struct EndpointDescriptor {
    uint8_t address = 0;       ///< bit 7 set: IN
    uint8_t attributes = 2;    ///< 2 bulk, 3 interrupt
    uint16_t maxPacketSize = 64;
};

struct InterfaceDescriptor {
    uint8_t number = 0;
    uint8_t interfaceClass = 0xFF;
    uint8_t interfaceSubclass = 0;
    uint8_t protocol = 0;
    std::vector<EndpointDescriptor> endpoints;
};

struct DeviceDescriptor {
    uint16_t vendorId = kVendorId;
    uint16_t productId = 0;
    uint16_t release = 0x0100;  ///< bcdDevice
    uint8_t deviceClass = 0;
    uint8_t deviceSubclass = 0;
    uint8_t configurationValue = 1;
    std::vector<InterfaceDescriptor> interfaces;

    bool hasEndpoint(uint8_t address) const;
};

/// The 18-byte device descriptor.
std::vector<uint8_t> deviceDescriptorBytes(const DeviceDescriptor& d);
/// The configuration descriptor followed by its interface and endpoint descriptors.
std::vector<uint8_t> configurationDescriptorBytes(const DeviceDescriptor& d);

}  // namespace zentyr::sim::colorimeter
