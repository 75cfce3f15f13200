#pragma once
// USB access for the colorimeter drivers, in our own value types. Backends: libusb (real
// devices, LibusbTransport.h), a scripted conversation (tests, ScriptedTransport.h) and the
// simulated devices of sim/colorimeter. Drivers get theirs from TransportFactory.h.
#include "common/base/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentyr::usb {

enum class UsbError {
    None = 0,
    NotFound,     ///< no device with that vendor and product id
    Access,       ///< the device is there but may not be opened
    Busy,         ///< another client holds the device or the interface
    NoInterface,  ///< no interface of the asked number or class
    Timeout,
    Stall,     ///< the endpoint halted the transfer; clearHalt() before trying again
    NoDevice,  ///< the device went away
    Overflow,  ///< the device sent more than was asked for
    Io,        ///< any other transfer failure (including a write the device took only in part)
    NotSupported,
};
/// A short English text for the error ("not found", "time-out", ...).
const char* usbErrorText(UsbError error);

enum class EndpointType { Control, Isochronous, Bulk, Interrupt };

struct EndpointInfo {
    uint8_t address = 0;  ///< bit 7 set for IN endpoints
    EndpointType type = EndpointType::Bulk;
    uint16_t maxPacketSize = 0;
    bool isIn() const { return (address & 0x80) != 0; }
};

struct InterfaceInfo {
    int number = 0;
    int alternateSetting = 0;
    int interfaceClass = 0;
    int interfaceSubclass = 0;
    int interfaceProtocol = 0;
    std::vector<EndpointInfo> endpoints;  ///< in descriptor order: endpoints[0] is pipe 1
};

// What the descriptors say about one attached device (its active or else first configuration).
struct DeviceInfo {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t releaseNumber = 0;  ///< bcdDevice
    int deviceClass = 0;
    int deviceSubclass = 0;
    int configurationValue = 0;
    std::vector<InterfaceInfo> interfaces;  ///< every interface and alternate setting
    std::string deviceFile;                 ///< the system's file of the device; empty when unknown
};

// Which interface to claim: a number, or the first whose class and subclass match.
struct InterfaceChoice {
    int number = -1;  ///< >= 0: claim this number
    int interfaceClass = -1;
    int interfaceSubclass = -1;
    static InterfaceChoice byNumber(int n) { return {n, -1, -1}; }
    static InterfaceChoice byClass(int c, int s) { return {-1, c, s}; }
    bool matches(const InterfaceInfo& i) const
    {
        return number >= 0 ? i.number == number
                           : i.interfaceClass == interfaceClass && i.interfaceSubclass == interfaceSubclass;
    }
};
/// The first interface of the device that the choice matches, or nullptr.
const InterfaceInfo* findInterface(const DeviceInfo& device, InterfaceChoice choice);

struct ControlSetup {
    uint8_t requestType;  ///< bmRequestType: direction | type | recipient
    uint8_t request;
    uint16_t value;
    uint16_t index;
};

constexpr uint8_t kRequestOut = 0x00;
constexpr uint8_t kRequestIn = 0x80;
constexpr uint8_t kRequestVendor = 0x40;
constexpr uint8_t kRecipientDevice = 0x00;
constexpr uint8_t kRecipientInterface = 0x01;

constexpr unsigned kNoTimeout = 0;  ///< a time-out of 0 ms waits without limit

// An opened device with one claimed interface. Transfers are synchronous on the calling thread.
class Device {
public:
    virtual ~Device() = default;
    /// The descriptors of this device and the interface that was claimed.
    virtual const DeviceInfo& info() const = 0;
    virtual const InterfaceInfo& claimedInterface() const = 0;
    /// A control transfer. OUT: sends `data` (wLength = its size). IN: asks for data.size()
    /// bytes (wLength) and resizes `data` to what arrived.
    virtual UsbError control(const ControlSetup& setup, std::vector<uint8_t>& data, unsigned timeoutMs) = 0;
    /// Bulk or interrupt OUT (by the endpoint's type): all of `data`, or an error.
    virtual UsbError write(uint8_t endpoint, const std::vector<uint8_t>& data, unsigned timeoutMs) = 0;
    /// Bulk or interrupt IN of up to `length` bytes; `data` holds what arrived (possibly 0
    /// bytes, also on a time-out).
    virtual UsbError read(uint8_t endpoint, size_t length, std::vector<uint8_t>& data, unsigned timeoutMs) = 0;
    /// Clears a halted (stalled) endpoint.
    virtual UsbError clearHalt(uint8_t endpoint) = 0;
    /// Releases the interface and closes the device; later transfers give NoDevice. Idempotent.
    virtual void close() = 0;
};

class Transport {
public:
    virtual ~Transport() = default;
    /// Every attached device of that vendor (0: of any vendor), with its descriptors.
    virtual std::vector<DeviceInfo> devices(uint16_t vendorId) = 0;
    /// Opens the first device of vendor and product id on which the chosen interface can be
    /// claimed (a device that fails is closed again and the search goes on). The error's code
    /// is a UsbError: NotFound when no such device is attached, else the last failure.
    virtual base::Result<std::unique_ptr<Device>> open(uint16_t vendorId, uint16_t productId,
                                                       InterfaceChoice choice) = 0;
    /// Whether a device of that vendor and product id is attached (nothing is opened).
    bool present(uint16_t vendorId, uint16_t productId);
};

/// The UsbError a failed open() carries.
inline UsbError openError(const base::Error& error) { return static_cast<UsbError>(error.code); }

}  // namespace zentyr::usb
