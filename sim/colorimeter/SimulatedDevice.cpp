/*
 * Runs the USB side of a simulated colorimeter. claim hands out a session number, and control,
 * write, read and clearHalt refuse a session that is no longer the live one. The three transfers
 * consult the armed faults first; control then goes to vendorRequest or standardRequest and write
 * to bulkWritten, where a model can queue packets that read delivers once they are due. One mutex
 * guards the changing state and is held while the model hooks run, but sleepUnlocked drops it
 * during waits, so state must be checked again afterwards.
 */
#include "sim/colorimeter/SimulatedDevice.h"

#include <cmath>

namespace zentyr::sim::colorimeter {

using usb::UsbError;

namespace {

constexpr uint8_t kTypeMask = 0x60;
constexpr uint8_t kTypeStandard = 0x00;
constexpr uint8_t kTypeVendor = 0x40;
constexpr uint8_t kGetStatus = 0, kClearFeature = 1, kGetDescriptor = 6, kSetConfiguration = 9;

bool isIn(uint8_t requestType) { return (requestType & 0x80) != 0; }

}  // namespace

SimulatedDevice::SimulatedDevice(std::string model, usb::DeviceInfo descriptor, std::shared_ptr<system::Clock> clock,
                                 uint64_t seed)
    : m_model(std::move(model)), m_descriptor(std::move(descriptor)), m_clock(std::move(clock)), m_random(seed)
{
}

void SimulatedDevice::injectFault(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.add(std::move(fault));
}

void SimulatedDevice::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

void SimulatedDevice::unplug()
{
    std::lock_guard lock(m_mutex);
    unplugLocked();
}

// Needs the lock held. Session 0 makes aliveLocked fail for each open handle, and m_lastSession is
// kept so that plugging in again cannot revive an old one.
void SimulatedDevice::unplugLocked()
{
    m_plugged = false;
    m_session = 0;
    m_in.clear();
    m_halted.clear();
}

void SimulatedDevice::plugIn()
{
    std::lock_guard lock(m_mutex);
    // Plugging in a device that is already present must not reset it, so poweredUp runs only on a
    // real change. It runs under the lock, so an override must not call the public methods that
    // take it.
    if (m_plugged)
        return;
    m_plugged = true;
    poweredUp();
}

bool SimulatedDevice::pluggedIn() const
{
    std::lock_guard lock(m_mutex);
    return m_plugged;
}

void SimulatedDevice::setNoise(bool on)
{
    std::lock_guard lock(m_mutex);
    m_noise = on;
}

base::Result<uint64_t> SimulatedDevice::claim(const usb::InterfaceChoice& choice)
{
    std::lock_guard lock(m_mutex);
    auto failure = [&](UsbError e, const std::string& why) {
        return base::Result<uint64_t>::failure(static_cast<int>(e), m_model + ": " + why);
    };
    if (!m_plugged)
        return failure(UsbError::NotFound, "not attached");
    if (m_faults.fire(FaultKind::Access, Pipe::Default, Fault::kAnyCode))
        return failure(UsbError::Access, "access denied");
    // The fault is tested first, so an armed busy fault is used up even when a real client holds
    // the device.
    if (m_faults.fire(FaultKind::Busy, Pipe::Default, Fault::kAnyCode) || m_session != 0)
        return failure(UsbError::Busy, "held by another client");
    if (!usb::findInterface(m_descriptor, choice))
        return failure(UsbError::NoInterface, "no such interface");
    // Counting starts at 1, which leaves 0 to mean that no client holds the device. Packets and
    // halts left by the previous client are dropped before the model's claimed hook runs.
    m_session = ++m_lastSession;
    m_in.clear();
    m_halted.clear();
    claimed();
    return m_session;
}

void SimulatedDevice::release(uint64_t session)
{
    std::lock_guard lock(m_mutex);
    // A stale handle may close after a new client has claimed the device; the comparison keeps it
    // from ending that client's session.
    if (session == m_session)
        m_session = 0;
}

void SimulatedDevice::sleepUnlocked(std::unique_lock<std::mutex>& lock, int64_t us)
{
    // Other threads can unplug the device, release the session or take packets during the wait.
    // Callers must not use references into m_in afterwards.
    lock.unlock();
    m_clock->wait(std::chrono::microseconds(us));
    lock.lock();
}

usb::Fault SimulatedDevice::transferFault(Pipe pipe, int code)
{
    static constexpr std::pair<FaultKind, usb::Fault> kShapes[] = {
        {FaultKind::Unplug, usb::Fault::DeviceGone},
        {FaultKind::Stall, usb::Fault::Stall},
        {FaultKind::Timeout, usb::Fault::Timeout},
        {FaultKind::ZeroLengthPacket, usb::Fault::ZeroLength},
        {FaultKind::ShortPacket, usb::Fault::ShortPacket}};
    // Table order is priority. Only the first match fires, so with unplug and stall both armed for
    // a transfer, the stall keeps its occurrence.
    for (const auto& [kind, shape] : kShapes)
        if (m_faults.fire(kind, pipe, code))
            return shape;
    return usb::Fault::None;
}

UsbError SimulatedDevice::control(uint64_t session, const usb::ControlSetup& setup, std::vector<uint8_t>& data,
                                  unsigned timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (!aliveLocked(session))
        return UsbError::NoDevice;
    const usb::Fault f = transferFault(Pipe::Control, setup.request);
    if (f == usb::Fault::DeviceGone)
        unplugLocked();
    if (f == usb::Fault::Timeout)
        sleepUnlocked(lock, int64_t(timeoutMs) * 1000);
    const bool in = isIn(setup.requestType);
    if (f == usb::Fault::DeviceGone || f == usb::Fault::Timeout || f == usb::Fault::Stall)
        return usb::applyFault(f, data);  // a stalled request; the default pipe recovers by itself
    // A faulted OUT request returns before it is dispatched, so the model never sees it. A short
    // or zero-length IN fault is applied only after the request has run, so its effects on the
    // device remain.
    if (!in && f != usb::Fault::None)
        return usb::applyWriteFault(f, data.size());  // the device took only part of it
    // The type sits in bits 5 and 6: 0xC0 gives 0x40, a vendor request, and 0x80 gives 0, a
    // standard one. A class request such as 0x21 gives 0x20 and is stalled.
    const uint8_t type = setup.requestType & kTypeMask;
    const UsbError result = type == kTypeVendor ? vendorRequest(setup, data)
        : type == kTypeStandard                 ? standardRequest(setup, data)
                                                : UsbError::Stall;
    if (result != UsbError::None)
        return result;
    return in ? usb::applyFault(f, data) : UsbError::None;
}

UsbError SimulatedDevice::standardRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data)
{
    // For IN requests data arrives sized to what the host asked for; the size is saved before the
    // reply overwrites it.
    const size_t asked = data.size();
    if (setup.requestType == 0x80 && setup.request == kGetDescriptor) {
        // The high byte selects the descriptor type and the low byte the index: 0x0100 asks for
        // the device descriptor, 0x0200 for configuration 0, and 0x0201 is stalled.
        const uint8_t kind = setup.value >> 8;
        if (kind == 1)
            data = deviceDescriptorBytes(m_descriptor);
        else if (kind == 2 && (setup.value & 0xFF) == 0)
            data = configurationDescriptorBytes(m_descriptor);
        else
            return UsbError::Stall;
        // Hosts often read just the start of a descriptor to learn its full length, so a longer
        // reply is cut, not refused.
        if (data.size() > asked)
            data.resize(asked);
        return UsbError::None;
    }
    if (setup.requestType == 0x82 && setup.request == kGetStatus) {
        if (!hasEndpoint(m_descriptor, static_cast<uint8_t>(setup.index)))
            return UsbError::Stall;
        data = {static_cast<uint8_t>(m_halted.count(static_cast<uint8_t>(setup.index)) ? 1 : 0), 0};
        data.resize(std::min<size_t>(asked, 2));
        return UsbError::None;
    }
    // Feature 0 is the endpoint halt. It clears the same m_halted entry as clearHalt, so either
    // route revives the endpoint.
    if (setup.requestType == 0x02 && setup.request == kClearFeature && setup.value == 0) {
        if (!hasEndpoint(m_descriptor, static_cast<uint8_t>(setup.index)))
            return UsbError::Stall;
        m_halted.erase(static_cast<uint8_t>(setup.index));
        return UsbError::None;
    }
    if (setup.requestType == 0x00 && setup.request == kSetConfiguration &&
        (setup.value == 0 || setup.value == m_descriptor.configurationValue))
        return UsbError::None;
    return UsbError::Stall;
}

// For models without bulk commands. The refusal does not enter m_halted, so the endpoint is not
// left halted.
UsbError SimulatedDevice::bulkWritten(uint8_t, const std::vector<uint8_t>&) { return UsbError::Stall; }

UsbError SimulatedDevice::write(uint64_t session, uint8_t endpoint, const std::vector<uint8_t>& data,
                                unsigned timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (!aliveLocked(session))
        return UsbError::NoDevice;
    // Bit 7 of the address marks an IN endpoint, so 0x81 can be read but not written.
    if ((endpoint & 0x80) || !hasEndpoint(m_descriptor, endpoint))
        return UsbError::Io;
    if (m_halted.count(endpoint))
        return UsbError::Stall;
    // The first byte serves as the command code; an empty write has none, and data[0] must not be
    // read.
    const usb::Fault f = transferFault(Pipe::BulkOut, data.empty() ? Fault::kAnyCode : data[0]);
    if (f == usb::Fault::None)
        return bulkWritten(endpoint, data);
    if (f == usb::Fault::DeviceGone)
        unplugLocked();
    else if (f == usb::Fault::Stall)
        m_halted.insert(endpoint);
    else if (f == usb::Fault::Timeout)
        sleepUnlocked(lock, int64_t(timeoutMs) * 1000);
    return usb::applyWriteFault(f, data.size());  // the command is not taken
}

UsbError SimulatedDevice::read(uint64_t session, uint8_t endpoint, size_t length, std::vector<uint8_t>& data,
                               unsigned timeoutMs)
{
    std::unique_lock lock(m_mutex);
    data.clear();
    if (!aliveLocked(session))
        return UsbError::NoDevice;
    if (!(endpoint & 0x80) || !hasEndpoint(m_descriptor, endpoint))
        return UsbError::Io;
    if (m_halted.count(endpoint))
        return UsbError::Stall;
    auto& queue = m_in[endpoint];
    // A fault is matched against the code of the packet at the front, the one this read would
    // deliver.
    const usb::Fault f = transferFault(Pipe::BulkIn, queue.empty() ? Fault::kAnyCode : queue.front().code);
    const int64_t timeoutUs = int64_t(timeoutMs) * 1000;
    switch (f) {
    case usb::Fault::DeviceGone: unplugLocked(); return usb::applyFault(f, data);
    case usb::Fault::Stall: m_halted.insert(endpoint); return usb::applyFault(f, data);
    case usb::Fault::Timeout:
        // Must happen before the sleep: once the lock is dropped, an unplug or a new claim can
        // clear m_in and leave queue dangling.
        queue.clear();  // this answer never comes
        sleepUnlocked(lock, timeoutUs);
        return usb::applyFault(f, data);
    case usb::Fault::ZeroLength: return usb::applyFault(f, data);  // the answer stays queued
    default: break;
    }
    if (queue.empty()) {
        // Nothing was asked for, so nothing will come (an unlimited wait gives up at once).
        sleepUnlocked(lock, timeoutUs);
        return aliveLocked(session) ? UsbError::Timeout : UsbError::NoDevice;
    }
    // With readyAtUs 50000, a clock at 20000 and a 10 ms time-out, wait is 30000 µs. The read
    // sleeps 10000 µs and returns Timeout, and the packet stays queued for a later read.
    const int64_t wait = queue.front().readyAtUs - nowUs();
    if (wait > 0) {
        if (timeoutMs != usb::kNoTimeout && wait > timeoutUs) {
            sleepUnlocked(lock, timeoutUs);
            return aliveLocked(session) ? UsbError::Timeout : UsbError::NoDevice;
        }
        sleepUnlocked(lock, wait);
        if (!aliveLocked(session))
            return UsbError::NoDevice;
        // Another read may have taken the packet during the sleep, so the queue is looked up
        // afresh.
        if (m_in[endpoint].empty())
            return UsbError::Timeout;
    }
    InPacket packet = std::move(m_in[endpoint].front());
    m_in[endpoint].pop_front();
    // Tested only for packets that carry a checksum, so others do not use up the fault. The byte
    // wraps, 0xFF becoming 0x00, and is changed before a short-packet fault can cut the data.
    if (packet.checksumAt >= 0 && packet.checksumAt < int(packet.bytes.size()) &&
        m_faults.fire(FaultKind::BadChecksum, Pipe::BulkIn, packet.code))
        packet.bytes[packet.checksumAt] = static_cast<uint8_t>(packet.bytes[packet.checksumAt] + 1);
    data = std::move(packet.bytes);
    const UsbError shaped = usb::applyFault(f, data);
    // The packet has already left the queue, so the bytes beyond length are lost.
    if (data.size() > length) {
        data.resize(length);
        return UsbError::Overflow;
    }
    return shaped;
}

UsbError SimulatedDevice::clearHalt(uint64_t session, uint8_t endpoint)
{
    std::lock_guard lock(m_mutex);
    if (!aliveLocked(session))
        return UsbError::NoDevice;
    if (!hasEndpoint(m_descriptor, endpoint))
        return UsbError::NotFound;
    m_halted.erase(endpoint);
    return UsbError::None;
}

// Packets leave in the order queued; one that is ready early still waits behind an earlier, slower
// one.
void SimulatedDevice::queueIn(uint8_t endpoint, InPacket packet) { m_in[endpoint].push_back(std::move(packet)); }

void SimulatedDevice::clearIn(uint8_t endpoint) { m_in[endpoint].clear(); }

double SimulatedDevice::noisyCount(double mean)
{
    // A Poisson distribution needs a positive mean, so darkness counts as exactly 0. At a mean of
    // 100 the counts scatter by about 10.
    if (mean <= 0)
        return 0;
    if (!m_noise)
        return std::round(mean);
    std::poisson_distribution<long long> shot(mean);
    return double(shot(m_random));
}

double SimulatedDevice::uniform()
{
    // With noise off the generator is not advanced, here or in noisyCount.
    if (!m_noise)
        return 0.5;
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

}  // namespace zentyr::sim::colorimeter
