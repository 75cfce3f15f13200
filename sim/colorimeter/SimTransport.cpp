/*
 * Connects the USB transport interface to the simulated devices. open claims a session on a
 * matching device and wraps it in a handle, which passes that session number along with each
 * transfer so the device can tell a live client from a stale one. The transport's mutex guards
 * only the device list; the devices do their own locking.
 */
#include "sim/colorimeter/SimTransport.h"

#include <algorithm>

namespace zentyr::sim::colorimeter {
namespace {

// One client's open handle; it dies when the device is unplugged or released.
class SimDeviceHandle : public usb::Device {
public:
    // Needs a successful claim with the same choice, since the result of findInterface is
    // dereferenced unchecked. m_info must stay declared before m_claimed, which is looked up in
    // it.
    SimDeviceHandle(std::shared_ptr<SimulatedDevice> device, uint64_t session, usb::InterfaceChoice choice)
        : m_device(device), m_session(session), m_info(device->descriptor()),
          m_claimed(*usb::findInterface(m_info, choice))
    {
    }
    ~SimDeviceHandle() override { close(); }

    const usb::DeviceInfo& info() const override { return m_info; }
    const usb::InterfaceInfo& claimedInterface() const override { return m_claimed; }
    usb::UsbError clearHalt(uint8_t endpoint) override
    {
        return m_device ? m_device->clearHalt(m_session, endpoint) : usb::UsbError::NoDevice;
    }

    usb::UsbError control(const usb::ControlSetup& setup, std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        return m_device ? m_device->control(m_session, setup, data, timeoutMs) : usb::UsbError::NoDevice;
    }
    usb::UsbError write(uint8_t endpoint, const std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        return m_device ? m_device->write(m_session, endpoint, data, timeoutMs) : usb::UsbError::NoDevice;
    }
    usb::UsbError read(uint8_t endpoint, size_t length, std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        // Cleared here as well, so a read on a closed handle leaves no old bytes behind.
        data.clear();
        return m_device ? m_device->read(m_session, endpoint, length, data, timeoutMs) : usb::UsbError::NoDevice;
    }
    void close() override
    {
        // Releases the session once; after the reset a second close does nothing and transfers
        // answer NoDevice. The destructor relies on this when the client has already closed the
        // handle.
        if (m_device)
            m_device->release(m_session);
        m_device.reset();
    }

private:
    std::shared_ptr<SimulatedDevice> m_device;
    uint64_t m_session;
    usb::DeviceInfo m_info;
    usb::InterfaceInfo m_claimed;
};

}  // namespace

void SimTransport::attach(std::shared_ptr<SimulatedDevice> device)
{
    std::lock_guard lock(m_mutex);
    m_devices.push_back(std::move(device));
}

std::shared_ptr<SimulatedDevice> SimTransport::find(uint16_t vendorId, uint16_t productId) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& d : m_devices)
        if (d->descriptor().vendorId == vendorId && d->descriptor().productId == productId)
            return d;
    return nullptr;
}

std::vector<std::shared_ptr<SimulatedDevice>> SimTransport::attached() const
{
    // Returns a copy, so open and devices can call into the devices without holding the
    // transport's lock.
    std::lock_guard lock(m_mutex);
    return m_devices;
}

base::Result<std::unique_ptr<usb::Device>> SimTransport::open(uint16_t vendorId, uint16_t productId,
                                                              usb::InterfaceChoice choice)
{
    using R = base::Result<std::unique_ptr<usb::Device>>;
    // Reported when no plugged-in device matches; a later claim failure replaces it.
    base::Error last{static_cast<int>(usb::UsbError::NotFound), "no simulated device with that vendor and product id"};
    for (const auto& d : attached()) {
        if (d->descriptor().vendorId != vendorId || d->descriptor().productId != productId || !d->pluggedIn())
            continue;
        // claim checks the plug state again under the device's lock, as the device may have gone
        // since the test above. If it fails, for example because the device is busy, the next one
        // with the same ids is tried.
        auto session = d->claim(choice);
        if (session)
            return R(std::unique_ptr<usb::Device>(std::make_unique<SimDeviceHandle>(d, session.value(), choice)));
        last = session.error();
    }
    return R(last);
}

std::vector<usb::DeviceInfo> SimTransport::devices(uint16_t vendorId)
{
    std::vector<usb::DeviceInfo> out;
    for (const auto& d : attached())
        if ((vendorId == 0 || d->descriptor().vendorId == vendorId) && d->pluggedIn())
            out.push_back(d->descriptor());
    return out;
}

}  // namespace zentyr::sim::colorimeter
