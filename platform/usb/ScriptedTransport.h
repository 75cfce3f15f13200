#pragma once
// A transport that plays a scripted conversation, for tests of USB protocols: each step is the
// request the driver must make next (control, write, read or clear-halt, with its bytes) and
// the reply or fault the device gives. A request that is not the next step fails with Io and
// is recorded as a mismatch, so a test sees exactly where the conversation went wrong.
#include "platform/usb/Fault.h"
#include "platform/usb/Transport.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zentyr::usb {

struct ScriptStep {
    enum class Kind { Control, Write, Read, ClearHalt };
    Kind kind = Kind::Read;
    ControlSetup setup{};        ///< Control: the setup expected
    uint8_t endpoint = 0;        ///< Write, Read, ClearHalt: the endpoint expected
    std::vector<uint8_t> sent;   ///< Control OUT, Write: the bytes expected
    size_t length = 0;           ///< Control IN, Read: the length asked for
    std::vector<uint8_t> reply;  ///< Control IN, Read: the bytes the device gives
    Fault fault = Fault::None;
    std::optional<unsigned> timeoutMs;  ///< when set, the time-out the request must give
    std::string name;                   ///< shown in mismatch texts

    static ScriptStep controlOut(ControlSetup setup, std::vector<uint8_t> data = {});
    static ScriptStep controlIn(ControlSetup setup, size_t length, std::vector<uint8_t> reply);
    static ScriptStep write(uint8_t endpoint, std::vector<uint8_t> data);
    static ScriptStep read(uint8_t endpoint, size_t length, std::vector<uint8_t> reply);
    static ScriptStep clearHalt(uint8_t endpoint);
    ScriptStep withFault(Fault f) &&;
    ScriptStep withTimeout(unsigned ms) &&;
    ScriptStep named(std::string n) &&;
};

// One scripted device: its descriptors, what its opening attempts give, its conversation.
struct ScriptedDevice {
    DeviceInfo info;
    std::deque<UsbError> openFaults;  ///< one per opening attempt, before opening works
    std::deque<ScriptStep> script;
    std::vector<std::string> mismatches;
    bool gone = false;         ///< unplugged: not listed, not opened, every transfer NoDevice
    std::set<uint8_t> halted;  ///< endpoints stalled by a Stall step until cleared
    int opens = 0;             ///< successful openings
    int closes = 0;

    bool finished() const { return script.empty(); }
};

class ScriptedTransport : public Transport {
public:
    /// Attaches a device; the returned record stays valid and may be scripted at any time.
    std::shared_ptr<ScriptedDevice> attach(DeviceInfo info);
    /// A device of one vendor-specific interface with bulk endpoints 0x01 (OUT) and 0x81 (IN).
    static DeviceInfo vendorDevice(uint16_t vendorId, uint16_t productId, int interfaceNumber = 0,
                                   int interfaceClass = 255, int interfaceSubclass = 0);

    std::vector<DeviceInfo> devices(uint16_t vendorId) override;
    base::Result<std::unique_ptr<Device>> open(uint16_t vendorId, uint16_t productId, InterfaceChoice choice) override;

private:
    std::vector<std::shared_ptr<ScriptedDevice>> m_devices;
};

}  // namespace zentyr::usb
