#pragma once
// The libusb-1.0 backend on the default context. Kernel drivers holding an interface are
// detached while it is claimed (where the system allows it).
#include "platform/usb/Transport.h"

namespace zentyr::usb {

class LibusbTransport : public Transport {
public:
    LibusbTransport();
    ~LibusbTransport() override;
    LibusbTransport(const LibusbTransport&) = delete;
    LibusbTransport& operator=(const LibusbTransport&) = delete;

    /// Whether libusb started; without it no device is ever found.
    bool started() const { return m_started; }

    std::vector<DeviceInfo> devices(uint16_t vendorId) override;
    base::Result<std::unique_ptr<Device>> open(uint16_t vendorId, uint16_t productId, InterfaceChoice choice) override;

private:
    bool m_started = false;
    std::string m_startError;
};

}  // namespace zentyr::usb
