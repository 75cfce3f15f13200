/*
 * Gives USB errors and injected faults their texts, searches device descriptors, and works out
 * what a fault does to a transfer. applyFault() holds the rule for each fault: it edits the reply
 * in place and returns the error to report. applyWriteFault() reuses that rule for the other
 * direction, where only the number of bytes taken matters.
 */
#include "platform/usb/Transport.h"
#include "platform/usb/Fault.h"

namespace zentyr::usb {
namespace {

struct ErrorText {
    UsbError error;
    const char* text;
};
constexpr ErrorText kErrorTexts[] = {
    {UsbError::None, "success"},
    {UsbError::NotFound, "not found"},
    {UsbError::Access, "access denied"},
    {UsbError::Busy, "busy"},
    {UsbError::NoInterface, "no such interface"},
    {UsbError::Timeout, "time-out"},
    {UsbError::Stall, "endpoint stalled"},
    {UsbError::NoDevice, "device gone"},
    {UsbError::Overflow, "overflow"},
    {UsbError::Io, "input/output error"},
    {UsbError::NotSupported, "not supported"},
};

struct FaultText {
    Fault fault;
    const char* name;
};
constexpr FaultText kFaultNames[] = {
    {Fault::None, "none"},
    {Fault::Timeout, "time-out"},
    {Fault::ShortPacket, "short packet"},
    {Fault::ZeroLength, "zero-length packet"},
    {Fault::Stall, "stall"},
    {Fault::DeviceGone, "device gone"},
};

}  // namespace

const char* usbErrorText(UsbError error)
{
    for (const ErrorText& row : kErrorTexts)
        if (row.error == error)
            return row.text;
    return "unknown error";
}

const char* faultName(Fault fault)
{
    for (const FaultText& row : kFaultNames)
        if (row.fault == fault)
            return row.name;
    return "unknown fault";
}

// The result points into device.interfaces, so it is good only while that vector lives unchanged.
const InterfaceInfo* findInterface(const DeviceInfo& device, InterfaceChoice choice)
{
    for (const InterfaceInfo& candidate : device.interfaces)
        if (choice.matches(candidate))
            return &candidate;
    return nullptr;
}

bool Transport::present(uint16_t vendorId, uint16_t productId)
{
    // A vendorId of 0 lists devices of any vendor, so then the product id alone decides.
    for (const DeviceInfo& device : devices(vendorId))
        if (device.productId == productId)
            return true;
    return false;
}

UsbError applyFault(Fault fault, std::vector<uint8_t>& reply)
{
    switch (fault) {
    case Fault::None: return UsbError::None;
    case Fault::ShortPacket:
        // A short packet still counts as a successful transfer: 8 bytes become 7, and an empty
        // reply stays empty.
        if (!reply.empty())
            reply.pop_back();
        return UsbError::None;
    case Fault::ZeroLength: reply.clear(); return UsbError::None;
    case Fault::Timeout: reply.clear(); return UsbError::Timeout;
    case Fault::Stall: reply.clear(); return UsbError::Stall;
    case Fault::DeviceGone: reply.clear(); return UsbError::NoDevice;
    }
    return UsbError::Io;
}

UsbError applyWriteFault(Fault fault, size_t length)
{
    // Only the size of this buffer matters. With length 64, ShortPacket leaves 63 and the result
    // is Io; with length 0 nothing can be lost and it is None.
    std::vector<uint8_t> taken(length);
    const UsbError error = applyFault(fault, taken);
    // A device that takes less than it was given leaves the write unfinished.
    return error == UsbError::None && taken.size() != length ? UsbError::Io : error;
}

}  // namespace zentyr::usb
