#pragma once
// The USB device side shared by the simulated colorimeters: descriptors and standard requests,
// one client at a time, the bulk IN queue with the time each packet becomes ready, halted
// endpoints, unplugging, seeded noise and the faults armed on the device. A model adds its
// vendor requests (ZentyrC) or its command frames on the bulk pipes (ZentyrD, ZentyrF).
#include "common/base/Result.h"
#include "platform/system/Clock.h"
#include "platform/usb/Fault.h"
#include "platform/usb/Transport.h"
#include "sim/colorimeter/Faults.h"
#include "sim/colorimeter/UsbDescriptors.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zentyr::sim::colorimeter {

class SimulatedDevice {
public:
    SimulatedDevice(std::string model, usb::DeviceInfo descriptor, std::shared_ptr<system::Clock> clock, uint64_t seed);
    virtual ~SimulatedDevice() = default;
    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    const std::string& model() const { return m_model; }
    const usb::DeviceInfo& descriptor() const { return m_descriptor; }
    system::Clock& clock() { return *m_clock; }

    void injectFault(Fault fault);
    void clearFaults();
    /// As pulling the cable: open handles die, volatile state is lost.
    void unplug();
    void plugIn();
    bool pluggedIn() const;
    /// Shot noise on the detector counts (on by default, seeded).
    void setNoise(bool on);

    // The transport's side: one claimed client at a time, named by its session number.
    /// The claimed interface's session; its error code is a UsbError.
    base::Result<uint64_t> claim(const usb::InterfaceChoice& choice);
    void release(uint64_t session);
    usb::UsbError control(uint64_t session, const usb::ControlSetup& setup, std::vector<uint8_t>& data,
                          unsigned timeoutMs);
    usb::UsbError write(uint64_t session, uint8_t endpoint, const std::vector<uint8_t>& data, unsigned timeoutMs);
    usb::UsbError read(uint64_t session, uint8_t endpoint, size_t length, std::vector<uint8_t>& data,
                       unsigned timeoutMs);
    usb::UsbError clearHalt(uint64_t session, uint8_t endpoint);

protected:
    struct InPacket {
        std::vector<uint8_t> bytes;
        int64_t readyAtUs = 0;
        int code = Fault::kAnyCode;  ///< the request or command that produced it
        int checksumAt = -1;         ///< index of its checksum byte, -1 none
    };

    /// A vendor request; for IN requests `data` arrives sized to wLength and leaves with the
    /// reply. Unknown requests answer Stall, as a device stalls what it does not support.
    virtual usb::UsbError vendorRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data) = 0;
    /// Bytes written to a bulk OUT endpoint.
    virtual usb::UsbError bulkWritten(uint8_t endpoint, const std::vector<uint8_t>& data);
    /// Power-up state (plugging in).
    virtual void poweredUp() {}
    /// A new client claimed the interface.
    virtual void claimed() {}

    // Helpers for the models; called with the device lock held (from the handlers above).
    void queueIn(uint8_t endpoint, InPacket packet);
    void clearIn(uint8_t endpoint);
    bool fault(FaultKind kind, Pipe pipe, int code) { return m_faults.fire(kind, pipe, code); }
    int64_t nowUs() const { return m_clock->now().count(); }
    /// A count with shot noise around `mean` (rounded when noise is off).
    double noisyCount(double mean);
    /// A uniform value in [0, 1) from the seeded generator (0.5 when noise is off).
    double uniform();

    mutable std::mutex m_mutex;

private:
    bool aliveLocked(uint64_t session) const { return m_plugged && session != 0 && session == m_session; }
    void unplugLocked();
    usb::UsbError standardRequest(const usb::ControlSetup& setup, std::vector<uint8_t>& data);
    void sleepUnlocked(std::unique_lock<std::mutex>& lock, int64_t us);
    /// The first armed fault among those a transfer can show, shaped as usb::applyFault does.
    usb::Fault transferFault(Pipe pipe, int code);

    std::string m_model;
    usb::DeviceInfo m_descriptor;
    std::shared_ptr<system::Clock> m_clock;
    std::mt19937_64 m_random;
    bool m_noise = true;
    bool m_plugged = true;
    uint64_t m_session = 0;
    uint64_t m_lastSession = 0;
    std::set<uint8_t> m_halted;
    std::map<uint8_t, std::deque<InPacket>> m_in;
    FaultPlan m_faults;
};

}  // namespace zentyr::sim::colorimeter
