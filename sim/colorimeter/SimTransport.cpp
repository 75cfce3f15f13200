#include "sim/colorimeter/SimTransport.h"

#include <algorithm>

namespace zentyr::sim::colorimeter {
namespace {

// One client's open handle; it dies when the device is unplugged or released.
class SimDeviceHandle : public usb::Device {
public:
    SimDeviceHandle(std::shared_ptr<SimulatedDevice> device, uint64_t session)
        : m_device(std::move(device)), m_session(session) {}
    ~SimDeviceHandle() override { close(); }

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
        data.clear();
        return m_device ? m_device->read(m_session, endpoint, length, data, timeoutMs) : usb::UsbError::NoDevice;
    }
    void close() override
    {
        if (m_device)
            m_device->release(m_session);
        m_device.reset();
    }

private:
    std::shared_ptr<SimulatedDevice> m_device;
    uint64_t m_session;
};

}  // namespace

void SimTransport::attach(std::shared_ptr<SimulatedDevice> device)
{
    std::lock_guard lock(m_mutex);
    m_devices.push_back(std::move(device));
}

void SimTransport::detach(const std::shared_ptr<SimulatedDevice>& device)
{
    std::lock_guard lock(m_mutex);
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
}

std::shared_ptr<SimulatedDevice> SimTransport::find(uint16_t vendorId, uint16_t productId) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& d : m_devices)
        if (d->descriptor().vendorId == vendorId && d->descriptor().productId == productId)
            return d;
    return nullptr;
}

std::vector<std::shared_ptr<SimulatedDevice>> SimTransport::devices() const
{
    std::lock_guard lock(m_mutex);
    return m_devices;
}

base::Result<std::unique_ptr<usb::Device>> SimTransport::open(uint16_t vendorId, uint16_t productId, usb::InterfaceChoice choice)
{
    using R = base::Result<std::unique_ptr<usb::Device>>;
    base::Error last{static_cast<int>(usb::UsbError::NotFound), "no simulated device with that vendor and product id"};
    for (const auto& d : devices()) {
        if (d->descriptor().vendorId != vendorId || d->descriptor().productId != productId || !d->pluggedIn())
            continue;
        auto session = d->claim(choice);
        if (session)
            return R(std::unique_ptr<usb::Device>(std::make_unique<SimDeviceHandle>(d, session.value())));
        last = session.error();
    }
    return R(last);
}

bool SimTransport::present(uint16_t vendorId, uint16_t productId)
{
    for (const auto& d : devices())
        if (d->descriptor().vendorId == vendorId && d->descriptor().productId == productId && d->pluggedIn())
            return true;
    return false;
}

}  // namespace zentyr::sim::colorimeter
