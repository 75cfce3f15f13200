#pragma once
// USB access for the colorimeter drivers, in our own value types. Backends: libusb (real
// devices), a scripted conversation (tests) and the simulated devices of sim/colorimeter.
#include "common/base/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentyr::usb {

enum class UsbError {
    None = 0,
    NotFound,       ///< no device with that vendor and product id
    Access,         ///< the device is there but may not be opened
    Busy,           ///< another client holds the interface
    NoInterface,    ///< no interface of the asked number or class
    Timeout,
    Stall,          ///< the endpoint halted the transfer
    NoDevice,       ///< the device went away
    Overflow,       ///< the device sent more than was asked for
    Io,
    NotSupported,
};
const char* usbErrorText(UsbError error);

// Which interface to claim: a number, or the first whose class and subclass match.
struct InterfaceChoice {
    int number = -1;  ///< >= 0: claim this number
    int interfaceClass = -1;
    int interfaceSubclass = -1;
    static InterfaceChoice byNumber(int n) { return {n, -1, -1}; }
    static InterfaceChoice byClass(int c, int s) { return {-1, c, s}; }
};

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

// An opened device with one claimed interface.
class Device {
public:
    virtual ~Device() = default;
    /// A control transfer; for IN requests `data` is resized to what arrived.
    virtual UsbError control(const ControlSetup& setup, std::vector<uint8_t>& data, unsigned timeoutMs) = 0;
    /// Bulk or interrupt OUT: all of `data`, or an error.
    virtual UsbError write(uint8_t endpoint, const std::vector<uint8_t>& data, unsigned timeoutMs) = 0;
    /// Bulk or interrupt IN of up to `length` bytes; `data` holds what arrived (possibly 0 bytes).
    virtual UsbError read(uint8_t endpoint, size_t length, std::vector<uint8_t>& data, unsigned timeoutMs) = 0;
    virtual void close() = 0;
};

class Transport {
public:
    virtual ~Transport() = default;
    /// Opens the first device of vendor and product id and claims the chosen interface.
    virtual base::Result<std::unique_ptr<Device>> open(uint16_t vendorId, uint16_t productId, InterfaceChoice choice) = 0;
    /// Whether a device of that vendor and product id is attached (nothing is opened).
    virtual bool present(uint16_t vendorId, uint16_t productId) = 0;
};

}  // namespace zentyr::usb
