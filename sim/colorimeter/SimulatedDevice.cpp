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

bool matches(const InterfaceDescriptor& i, const usb::InterfaceChoice& c)
{
    if (c.number >= 0)
        return i.number == c.number;
    return (c.interfaceClass < 0 || i.interfaceClass == c.interfaceClass)
        && (c.interfaceSubclass < 0 || i.interfaceSubclass == c.interfaceSubclass);
}

}  // namespace

SimulatedDevice::SimulatedDevice(std::string model, DeviceDescriptor descriptor, std::shared_ptr<SimClock> clock, uint64_t seed)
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
    if (m_faults.fire(FaultKind::Busy, Pipe::Default, Fault::kAnyCode) || m_session != 0)
        return failure(UsbError::Busy, "held by another client");
    bool found = false;
    for (const auto& i : m_descriptor.interfaces)
        found = found || matches(i, choice);
    if (!found)
        return failure(UsbError::NoInterface, "no such interface");
    m_session = ++m_lastSession;
    m_in.clear();
    m_halted.clear();
    claimed();
    return m_session;
}

void SimulatedDevice::release(uint64_t session)
{
    std::lock_guard lock(m_mutex);
    if (session == m_session)
        m_session = 0;
}

void SimulatedDevice::sleepUnlocked(std::unique_lock<std::mutex>& lock, int64_t us)
{
    lock.unlock();
    m_clock->sleepUs(us);
    lock.lock();
}

UsbError SimulatedDevice::control(uint64_t session, const usb::ControlSetup& setup, std::vector<uint8_t>& data, unsigned timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (!aliveLocked(session))
        return UsbError::NoDevice;
    if (m_faults.fire(FaultKind::Unplug, Pipe::Control, setup.request)) {
        unplugLocked();
        return UsbError::NoDevice;
    }
    if (m_faults.fire(FaultKind::Timeout, Pipe::Control, setup.request)) {
        sleepUnlocked(lock, int64_t(timeoutMs) * 1000);
        return UsbError::Timeout;
    }
    if (m_faults.fire(FaultKind::Stall, Pipe::Control, setup.request))
        return UsbError::Stall;
    const uint8_t type = setup.requestType & kTypeMask;
    const UsbError result = type == kTypeVendor ? vendorRequest(setup, data)
                          : type == kTypeStandard ? standardRequest(setup, data)
                                                  : UsbError::Stall;
    if (result == UsbError::None && isIn(setup.requestType)
        && m_faults.fire(FaultKind::ShortPacket, Pipe::Control, setup.request))
        data.resize(data.size() / 2);
    return result;
}

UsbError SimulatedDevice::standardRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data)
{
    const size_t asked = data.size();
    if (setup.requestType == 0x80 && setup.request == kGetDescriptor) {
        const uint8_t kind = setup.value >> 8;
        if (kind == 1)
            data = deviceDescriptorBytes(m_descriptor);
        else if (kind == 2 && (setup.value & 0xFF) == 0)
            data = configurationDescriptorBytes(m_descriptor);
        else
            return UsbError::Stall;
        if (data.size() > asked)
            data.resize(asked);
        return UsbError::None;
    }
    if (setup.requestType == 0x82 && setup.request == kGetStatus) {
        if (!m_descriptor.hasEndpoint(static_cast<uint8_t>(setup.index)))
            return UsbError::Stall;
        data = {static_cast<uint8_t>(m_halted.count(static_cast<uint8_t>(setup.index)) ? 1 : 0), 0};
        data.resize(std::min<size_t>(asked, 2));
        return UsbError::None;
    }
    if (setup.requestType == 0x02 && setup.request == kClearFeature && setup.value == 0) {
        if (!m_descriptor.hasEndpoint(static_cast<uint8_t>(setup.index)))
            return UsbError::Stall;
        m_halted.erase(static_cast<uint8_t>(setup.index));
        return UsbError::None;
    }
    if (setup.requestType == 0x00 && setup.request == kSetConfiguration
        && (setup.value == 0 || setup.value == m_descriptor.configurationValue))
        return UsbError::None;
    return UsbError::Stall;
}

UsbError SimulatedDevice::bulkWritten(uint8_t, const std::vector<uint8_t>&)
{
    return UsbError::Stall;
}

UsbError SimulatedDevice::write(uint64_t session, uint8_t endpoint, const std::vector<uint8_t>& data, unsigned timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (!aliveLocked(session))
        return UsbError::NoDevice;
    if ((endpoint & 0x80) || !m_descriptor.hasEndpoint(endpoint))
        return UsbError::Io;
    const int code = data.empty() ? Fault::kAnyCode : data[0];
    if (m_faults.fire(FaultKind::Unplug, Pipe::BulkOut, code)) {
        unplugLocked();
        return UsbError::NoDevice;
    }
    if (m_halted.count(endpoint))
        return UsbError::Stall;
    if (m_faults.fire(FaultKind::Stall, Pipe::BulkOut, code)) {
        m_halted.insert(endpoint);
        return UsbError::Stall;
    }
    if (m_faults.fire(FaultKind::Timeout, Pipe::BulkOut, code)) {
        sleepUnlocked(lock, int64_t(timeoutMs) * 1000);
        return UsbError::Timeout;
    }
    return bulkWritten(endpoint, data);
}

UsbError SimulatedDevice::read(uint64_t session, uint8_t endpoint, size_t length, std::vector<uint8_t>& data, unsigned timeoutMs)
{
    std::unique_lock lock(m_mutex);
    data.clear();
    if (!aliveLocked(session))
        return UsbError::NoDevice;
    if (!(endpoint & 0x80) || !m_descriptor.hasEndpoint(endpoint))
        return UsbError::Io;
    auto& queue = m_in[endpoint];
    const int code = queue.empty() ? Fault::kAnyCode : queue.front().code;
    if (m_faults.fire(FaultKind::Unplug, Pipe::BulkIn, code)) {
        unplugLocked();
        return UsbError::NoDevice;
    }
    if (m_halted.count(endpoint))
        return UsbError::Stall;
    if (m_faults.fire(FaultKind::Stall, Pipe::BulkIn, code)) {
        m_halted.insert(endpoint);
        return UsbError::Stall;
    }
    const int64_t timeoutUs = int64_t(timeoutMs) * 1000;
    if (m_faults.fire(FaultKind::Timeout, Pipe::BulkIn, code)) {
        queue.clear();  // this answer never comes
        sleepUnlocked(lock, timeoutUs);
        return UsbError::Timeout;
    }
    if (m_faults.fire(FaultKind::ZeroLengthPacket, Pipe::BulkIn, code))
        return UsbError::None;
    if (queue.empty()) {
        // Nothing was asked for, so nothing will come (an unlimited wait gives up at once).
        sleepUnlocked(lock, timeoutUs);
        return aliveLocked(session) ? UsbError::Timeout : UsbError::NoDevice;
    }
    const int64_t wait = queue.front().readyAtUs - nowUs();
    if (wait > 0) {
        if (timeoutMs != 0 && wait > timeoutUs) {
            sleepUnlocked(lock, timeoutUs);
            return aliveLocked(session) ? UsbError::Timeout : UsbError::NoDevice;
        }
        sleepUnlocked(lock, wait);
        if (!aliveLocked(session))
            return UsbError::NoDevice;
        if (m_in[endpoint].empty())
            return UsbError::Timeout;
    }
    InPacket packet = std::move(m_in[endpoint].front());
    m_in[endpoint].pop_front();
    if (packet.checksumAt >= 0 && packet.checksumAt < int(packet.bytes.size())
        && m_faults.fire(FaultKind::BadChecksum, Pipe::BulkIn, packet.code))
        packet.bytes[packet.checksumAt] = static_cast<uint8_t>(packet.bytes[packet.checksumAt] + 1);
    if (m_faults.fire(FaultKind::ShortPacket, Pipe::BulkIn, packet.code))
        packet.bytes.resize(packet.bytes.size() / 2);
    data = std::move(packet.bytes);
    if (data.size() > length) {
        data.resize(length);
        return UsbError::Overflow;
    }
    return UsbError::None;
}

void SimulatedDevice::queueIn(uint8_t endpoint, InPacket packet)
{
    m_in[endpoint].push_back(std::move(packet));
}

void SimulatedDevice::clearIn(uint8_t endpoint)
{
    m_in[endpoint].clear();
}

double SimulatedDevice::noisyCount(double mean)
{
    if (mean <= 0)
        return 0;
    if (!m_noise)
        return std::round(mean);
    std::poisson_distribution<long long> shot(mean);
    return double(shot(m_random));
}

double SimulatedDevice::uniform()
{
    if (!m_noise)
        return 0.5;
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

}  // namespace zentyr::sim::colorimeter
