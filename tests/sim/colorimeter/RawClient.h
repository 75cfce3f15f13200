#pragma once
// A raw transport client for the conversation tests: requests as the host puts them on the
// wire, replies as they arrive.
#include "platform/usb/Transport.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zentyr::sim::colorimeter::test {

using Bytes = std::vector<uint8_t>;

/// The 8-byte setup packet of a control request (value, index and length little-endian).
inline Bytes wireSetup(const usb::ControlSetup& s, uint16_t length)
{
    return {s.requestType,           s.request,
            uint8_t(s.value & 0xFF), uint8_t(s.value >> 8),
            uint8_t(s.index & 0xFF), uint8_t(s.index >> 8),
            uint8_t(length & 0xFF),  uint8_t(length >> 8)};
}

inline usb::ControlSetup vendorOut(uint8_t request, uint16_t value, uint16_t index)
{
    return {0x40, request, value, index};
}

inline usb::ControlSetup vendorIn(uint8_t request, uint16_t value, uint16_t index)
{
    return {0xC0, request, value, index};
}

struct Reply {
    usb::UsbError error;
    Bytes data;
};

inline Reply controlIn(usb::Device& d, const usb::ControlSetup& s, size_t length, unsigned timeoutMs = 1000)
{
    Reply r{usb::UsbError::None, Bytes(length)};
    r.error = d.control(s, r.data, timeoutMs);
    return r;
}

inline usb::UsbError controlOut(usb::Device& d, const usb::ControlSetup& s, Bytes data = {}, unsigned timeoutMs = 1000)
{
    return d.control(s, data, timeoutMs);
}

inline Reply bulkIn(usb::Device& d, uint8_t endpoint, size_t length, unsigned timeoutMs)
{
    Reply r{usb::UsbError::None, {}};
    r.error = d.read(endpoint, length, r.data, timeoutMs);
    return r;
}

}  // namespace zentyr::sim::colorimeter::test
