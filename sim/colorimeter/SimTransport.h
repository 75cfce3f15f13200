#pragma once
// platform/usb::Transport over the simulated devices attached to it.
#include "platform/usb/Transport.h"
#include "sim/colorimeter/SimulatedDevice.h"

#include <memory>
#include <mutex>
#include <vector>

namespace zentyr::sim::colorimeter {

class SimTransport : public usb::Transport {
public:
    void attach(std::shared_ptr<SimulatedDevice> device);
    /// The first attached device of that identity, plugged in or not.
    std::shared_ptr<SimulatedDevice> find(uint16_t vendorId, uint16_t productId) const;
    std::vector<std::shared_ptr<SimulatedDevice>> attached() const;

    /// The plugged-in devices of that vendor (0: every vendor).
    std::vector<usb::DeviceInfo> devices(uint16_t vendorId) override;
    base::Result<std::unique_ptr<usb::Device>> open(uint16_t vendorId, uint16_t productId,
                                                    usb::InterfaceChoice choice) override;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SimulatedDevice>> m_devices;
};

}  // namespace zentyr::sim::colorimeter
