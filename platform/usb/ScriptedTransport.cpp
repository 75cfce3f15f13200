/*
 * Plays USB devices from memory, checking every request against a queue of expected steps. A
 * handle turns each call into a probe step, and next() compares it with the front of the script
 * and takes that step only when they match. replyIn() and takeOut() then shape the outcome with
 * the step's fault. Script, mismatches, halted endpoints and counters live in the ScriptedDevice
 * shared by the transport, its handles and the test, so a test can read them after the driver has
 * closed its handle.
 */
#include "platform/usb/ScriptedTransport.h"

#include <cstdio>

namespace zentyr::usb {
namespace {

std::string hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char byte[4];
    for (uint8_t b : bytes) {
        std::snprintf(byte, sizeof byte, "%02X ", b);
        text += byte;
    }
    // Drops the space after the last byte: 01 and AB give "[01 AB]". No bytes give "[]", and the
    // check is needed because pop_back() on an empty string is undefined.
    if (!text.empty())
        text.pop_back();
    return "[" + text + "]";
}

std::string describe(const ControlSetup& s)
{
    char text[64];
    std::snprintf(text, sizeof text, "control %02X %02X value %04X index %04X", s.requestType, s.request, s.value,
                  s.index);
    return text;
}

// Words expected steps and actual requests alike, so both halves of a mismatch text can be
// compared by eye. A read of 64 bytes on 0x81 within 500 ms gives "read 81 length 64 time-out 500
// ms"; a named step puts its name first and this in brackets.
std::string describe(const ScriptStep& step)
{
    std::string what;
    char text[48];
    switch (step.kind) {
    case ScriptStep::Kind::Control:
        what = describe(step.setup) +
            ((step.setup.requestType & kRequestIn) ? " in " + std::to_string(step.length) : " out " + hex(step.sent));
        break;
    case ScriptStep::Kind::Write:
        std::snprintf(text, sizeof text, "write %02X ", step.endpoint);
        what = text + hex(step.sent);
        break;
    case ScriptStep::Kind::Read:
        std::snprintf(text, sizeof text, "read %02X length %zu", step.endpoint, step.length);
        what = text;
        break;
    case ScriptStep::Kind::ClearHalt:
        std::snprintf(text, sizeof text, "clear halt %02X", step.endpoint);
        what = text;
        break;
    }
    if (step.timeoutMs)
        what += " time-out " + std::to_string(*step.timeoutMs) + " ms";
    return step.name.empty() ? what : step.name + " (" + what + ")";
}

bool sameSetup(const ControlSetup& a, const ControlSetup& b)
{
    return a.requestType == b.requestType && a.request == b.request && a.value == b.value && a.index == b.index;
}

// One opening of a scripted device. It shares the record instead of copying it, so steps added
// after opening are still played, and a device that goes away is gone for every handle on it.
class ScriptedDeviceHandle : public Device {
public:
    ScriptedDeviceHandle(std::shared_ptr<ScriptedDevice> device, InterfaceInfo claimed)
        : m_device(std::move(device)), m_claimed(std::move(claimed))
    {
    }
    ~ScriptedDeviceHandle() override { close(); }

    const DeviceInfo& info() const override { return m_device->info; }
    const InterfaceInfo& claimedInterface() const override { return m_claimed; }

    UsbError control(const ControlSetup& setup, std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        ScriptStep probe;
        probe.timeoutMs = timeoutMs;
        probe.kind = ScriptStep::Kind::Control;
        probe.setup = setup;
        // The direction bit decides what is compared: the size of data as the length asked for, or
        // its bytes as those sent. The size must be taken here, before replyIn() clears data.
        const bool in = setup.requestType & kRequestIn;
        if (in)
            probe.length = data.size();
        else
            probe.sent = data;
        return in ? replyIn(probe, data) : takeOut(probe);
    }

    UsbError write(uint8_t endpoint, const std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        ScriptStep probe;
        probe.timeoutMs = timeoutMs;
        probe.kind = ScriptStep::Kind::Write;
        probe.endpoint = endpoint;
        probe.sent = data;
        return takeOut(probe);
    }

    UsbError read(uint8_t endpoint, size_t length, std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        ScriptStep probe;
        probe.timeoutMs = timeoutMs;
        probe.kind = ScriptStep::Kind::Read;
        probe.endpoint = endpoint;
        probe.length = length;
        return replyIn(probe, data);
    }

    UsbError clearHalt(uint8_t endpoint) override
    {
        // A clear-halt has no time-out, so its probe carries none, and a scripted clear-halt step
        // that demands one never matches.
        ScriptStep probe;
        probe.kind = ScriptStep::Kind::ClearHalt;
        probe.endpoint = endpoint;
        ScriptStep step;
        const UsbError error = next(probe, step);
        // The endpoint is freed only when the script expected the request; after a mismatch it
        // goes on answering Stall.
        if (error == UsbError::None)
            m_device->halted.erase(endpoint);
        return error;
    }

    void close() override
    {
        // The destructor calls close() too; the flag keeps closes at one for each handle.
        if (m_open) {
            m_open = false;
            ++m_device->closes;
        }
    }

private:
    // Takes the next step when it is the request made; a fault of the step is applied by the caller.
    UsbError next(const ScriptStep& probe, ScriptStep& step)
    {
        // This and the halt check come before the script is looked at, so such a request uses up
        // no step and records no mismatch.
        if (!m_open || m_device->gone)
            return UsbError::NoDevice;
        // A halted endpoint answers Stall until cleared; the control pipe recovers by itself.
        if (probe.kind != ScriptStep::Kind::ClearHalt && probe.kind != ScriptStep::Kind::Control &&
            m_device->halted.count(probe.endpoint))
            return UsbError::Stall;
        if (m_device->script.empty()) {
            m_device->mismatches.push_back("unexpected " + describe(probe) + " after the end of the script");
            return UsbError::Io;
        }
        const ScriptStep& expected = m_device->script.front();
        // All fields are compared whatever the kind, which works because those a kind doesn't use
        // keep their defaults on both sides. A time-out counts only when the step sets one.
        const bool same = expected.kind == probe.kind && expected.endpoint == probe.endpoint &&
            (expected.kind != ScriptStep::Kind::Control || sameSetup(expected.setup, probe.setup)) &&
            expected.sent == probe.sent && expected.length == probe.length &&
            (!expected.timeoutMs || expected.timeoutMs == probe.timeoutMs);
        // The expected step stays at the front, so a driver that goes on to make the right request
        // still matches it.
        if (!same) {
            m_device->mismatches.push_back("expected " + describe(expected) + ", got " + describe(probe));
            return UsbError::Io;
        }
        // Moved out before the pop, which destroys the element that expected refers to; expected
        // must not be used below.
        step = std::move(m_device->script.front());
        m_device->script.pop_front();
        // These marks act on later requests. The current one still returns None here and gets its
        // fault from the caller.
        if (step.fault == Fault::DeviceGone)
            m_device->gone = true;
        if (step.fault == Fault::Stall && step.kind != ScriptStep::Kind::Control)
            m_device->halted.insert(step.endpoint);
        return UsbError::None;
    }

    UsbError replyIn(const ScriptStep& probe, std::vector<uint8_t>& data)
    {
        ScriptStep step;
        // Cleared first, so a request refused by next() leaves no old bytes behind.
        data.clear();
        const UsbError error = next(probe, step);
        if (error != UsbError::None)
            return error;
        data = step.reply;
        const UsbError faulted = applyFault(step.fault, data);
        // Ten scripted bytes for a read of 8 leave the first 8 in data and give Overflow. A
        // fault's own error takes precedence over this check.
        if (faulted == UsbError::None && data.size() > probe.length) {
            data.resize(probe.length);
            return UsbError::Overflow;
        }
        return faulted;
    }

    UsbError takeOut(const ScriptStep& probe)
    {
        ScriptStep step;
        const UsbError error = next(probe, step);
        return error != UsbError::None ? error : applyWriteFault(step.fault, probe.sent.size());
    }

    std::shared_ptr<ScriptedDevice> m_device;
    InterfaceInfo m_claimed;
    bool m_open = true;
};

}  // namespace

// The direction is read from the setup's request type, not from the choice of this function. With
// the IN bit set, the driver's probe holds a length and no bytes, so data given here would never
// match.
ScriptStep ScriptStep::controlOut(ControlSetup setup, std::vector<uint8_t> data)
{
    ScriptStep step;
    step.kind = Kind::Control;
    step.setup = setup;
    step.sent = std::move(data);
    return step;
}

// The length is what the driver must ask for, and the reply may be shorter: length 64 with 3 bytes
// scripts a short answer.
ScriptStep ScriptStep::controlIn(ControlSetup setup, size_t length, std::vector<uint8_t> reply)
{
    ScriptStep step;
    step.kind = Kind::Control;
    step.setup = setup;
    step.length = length;
    step.reply = std::move(reply);
    return step;
}

ScriptStep ScriptStep::write(uint8_t endpoint, std::vector<uint8_t> data)
{
    ScriptStep step;
    step.kind = Kind::Write;
    step.endpoint = endpoint;
    step.sent = std::move(data);
    return step;
}

ScriptStep ScriptStep::read(uint8_t endpoint, size_t length, std::vector<uint8_t> reply)
{
    ScriptStep step;
    step.kind = Kind::Read;
    step.endpoint = endpoint;
    step.length = length;
    step.reply = std::move(reply);
    return step;
}

ScriptStep ScriptStep::clearHalt(uint8_t endpoint)
{
    ScriptStep step;
    step.kind = Kind::ClearHalt;
    step.endpoint = endpoint;
    return step;
}

// This and the two below work on temporaries, so they chain onto the functions above, as in
// read(...).withFault(Fault::Timeout).named("status"). A step held in a variable needs std::move
// first.
ScriptStep ScriptStep::withFault(Fault f) &&
{
    fault = f;
    return std::move(*this);
}

ScriptStep ScriptStep::withTimeout(unsigned ms) &&
{
    timeoutMs = ms;
    return std::move(*this);
}

ScriptStep ScriptStep::named(std::string n) &&
{
    name = std::move(n);
    return std::move(*this);
}

std::shared_ptr<ScriptedDevice> ScriptedTransport::attach(DeviceInfo info)
{
    auto device = std::make_shared<ScriptedDevice>();
    device->info = std::move(info);
    // The order of attaching is the order in which devices are listed and tried for opening.
    m_devices.push_back(device);
    return device;
}

DeviceInfo ScriptedTransport::vendorDevice(uint16_t vendorId, uint16_t productId, int interfaceNumber,
                                           int interfaceClass, int interfaceSubclass)
{
    DeviceInfo info;
    info.vendorId = vendorId;
    info.productId = productId;
    info.configurationValue = 1;
    InterfaceInfo interface;
    interface.number = interfaceNumber;
    interface.interfaceClass = interfaceClass;
    interface.interfaceSubclass = interfaceSubclass;
    // Bit 7 of an address marks the IN direction, so 0x01 and 0x81 are the two directions of
    // endpoint number 1.
    interface.endpoints = {{0x01, EndpointType::Bulk, 64}, {0x81, EndpointType::Bulk, 64}};
    info.interfaces.push_back(interface);
    return info;
}

std::vector<DeviceInfo> ScriptedTransport::devices(uint16_t vendorId)
{
    std::vector<DeviceInfo> found;
    for (const auto& device : m_devices)
        if (!device->gone && (vendorId == 0 || device->info.vendorId == vendorId))
            found.push_back(device->info);
    return found;
}

base::Result<std::unique_ptr<Device>> ScriptedTransport::open(uint16_t vendorId, uint16_t productId,
                                                              InterfaceChoice choice)
{
    char id[16];
    std::snprintf(id, sizeof id, "%04x:%04x", vendorId, productId);
    UsbError last = UsbError::NotFound;
    for (const auto& device : m_devices) {
        if (device->gone || device->info.vendorId != vendorId || device->info.productId != productId)
            continue;
        // Each attempt uses up one fault of this device and moves on to the next with the same
        // ids. A lone device with Busy and Access queued fails the first two opens with these and
        // can open on the third.
        if (!device->openFaults.empty()) {
            last = device->openFaults.front();
            device->openFaults.pop_front();
            continue;
        }
        const InterfaceInfo* interface = findInterface(device->info, choice);
        if (!interface) {
            last = UsbError::NoInterface;
            continue;
        }
        ++device->opens;
        return std::unique_ptr<Device>(std::make_unique<ScriptedDeviceHandle>(device, *interface));
    }
    // Carries the error of the last matching device tried, or NotFound when none matched or all
    // were gone.
    return base::Error{static_cast<int>(last), std::string("USB device ") + id + ": " + usbErrorText(last)};
}

}  // namespace zentyr::usb
