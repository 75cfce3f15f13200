// The colorimeter drivers fed arbitrary device replies: the first byte picks the model, every
// IN transfer then takes its reply from the input (a length byte, then that many bytes), and
// every OUT transfer is taken. Whatever the device says, the drivers must neither read past a
// reply nor loop without end.
#include "photrix/CZentyrC.h"
#include "photrix/CZentyrD.h"
#include "photrix/CZentyrF.h"
#include "photrix/HostCallbacks.h"
#include "photrix/PluginTables.h"
#include "platform/plugin/PluginHost.h"
#include "platform/usb/TransportFactory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace zentyr;

namespace {

class Replies {
public:
    Replies(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // False means the input is used up, and the device turns that into NoDevice. Each successful
    // call consumes at least the length byte, so a driver that keeps reading gets at most as many
    // replies as there are input bytes.
    bool next(size_t asked, std::vector<uint8_t>& reply)
    {
        if (m_at >= m_size)
            return false;
        // The length byte is cut first to what was asked, then to what is left. With 64 asked, a
        // length byte of 200 and 30 bytes remaining, length is 64 and taken is 30. A zero byte, or
        // one that ends the input, gives an empty reply that still counts as success.
        const size_t length = std::min<size_t>(m_data[m_at++], asked);
        const size_t taken = std::min(length, m_size - m_at);
        reply.assign(m_data + m_at, m_data + m_at + taken);  // an exact-size copy
        m_at += taken;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    // Never passes m_size, so the subtraction in next() cannot wrap.
    size_t m_at = 0;
};

class FuzzDevice : public usb::Device {
public:
    FuzzDevice(Replies& replies, usb::DeviceInfo info) : m_replies(replies), m_info(std::move(info)) {}
    const usb::DeviceInfo& info() const override { return m_info; }
    const usb::InterfaceInfo& claimedInterface() const override { return m_info.interfaces.front(); }
    usb::UsbError control(const usb::ControlSetup& setup, std::vector<uint8_t>& data, unsigned) override
    {
        // An OUT request succeeds without consuming input, so the replies line up with the IN
        // transfers alone.
        if (!(setup.requestType & usb::kRequestIn))
            return usb::UsbError::None;
        // The size of data on entry is the length asked for. It is passed by value, so overwriting
        // data with the reply does not disturb it.
        return m_replies.next(data.size(), data) ? usb::UsbError::None : usb::UsbError::NoDevice;
    }
    usb::UsbError write(uint8_t, const std::vector<uint8_t>&, unsigned) override { return usb::UsbError::None; }
    usb::UsbError read(uint8_t, size_t length, std::vector<uint8_t>& data, unsigned) override
    {
        return m_replies.next(length, data) ? usb::UsbError::None : usb::UsbError::NoDevice;
    }
    usb::UsbError clearHalt(uint8_t) override { return usb::UsbError::None; }
    void close() override {}

private:
    // Shared by reference: a device opened again goes on from where the last one stopped in the
    // input.
    Replies& m_replies;
    usb::DeviceInfo m_info;
};

class FuzzTransport : public usb::Transport {
public:
    explicit FuzzTransport(Replies& replies) : m_replies(replies) {}
    std::vector<usb::DeviceInfo> devices(uint16_t) override { return {}; }
    base::Result<std::unique_ptr<usb::Device>> open(uint16_t vendorId, uint16_t productId,
                                                    usb::InterfaceChoice) override
    {
        usb::DeviceInfo info;
        info.vendorId = vendorId;
        info.productId = productId;
        // claimedInterface() returns the front of this list, so it must hold at least one entry.
        // Endpoint 0x01 is OUT and 0x81, with the top bit set, is IN.
        info.interfaces.push_back(
            {0, 0, 255, 0, 0, {{0x01, usb::EndpointType::Bulk, 64}, {0x81, usb::EndpointType::Bulk, 64}}});
        return std::unique_ptr<usb::Device>(std::make_unique<FuzzDevice>(m_replies, info));
    }

private:
    Replies& m_replies;
};

void loadLinked(ZPHost* host, ZPResolver resolver)
{
    // PluginEntry takes no arguments, so the host and resolver are bound before it is called.
    photrix::libraryHost().bind(host, resolver);
    photrix::PluginEntry();
}
const ZPModule kLinked = {ZP_INTERFACE_VERSION, "Photrix", &loadLinked};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for the whole process, so the module is loaded once and
    // not per input.
    static plugin::PluginHost* host = [] {
        auto* h = new plugin::PluginHost;
        (void)h->loadLinkedModule(kLinked);
        return h;
    }();
    (void)host;
    // Guards both the read of data[0] and size - 1, which would wrap at zero.
    if (size < 1)
        return 0;
    // Declared ahead of the transport that refers to it, and so destroyed after it.
    Replies replies(data + 1, size - 1);
    usb::ScopedTransport installed(std::make_shared<FuzzTransport>(replies));
    photrix::xyzColor colour{};
    char version[photrix::kSensorTextSize], serial[photrix::kSensorTextSize];
    // The remainder picks the model and the quotient an argument for it: 7 gives 7 % 3 = 1, the
    // second case, and 7 / 3 % 4 = 2 as the third argument of its ReadXYZ.
    switch (data[0] % 3) {
    case 0: {
        photrix::ZentyrCDevice layer;
        // The sleeper does nothing, so waits made through it cost no fuzzing time.
        layer.transport().setSleeper([](unsigned) {});
        photrix::CZentyrC sensor(layer);
        if (sensor.Initialize(0, 1) == 0) {
            double luminance;
            uint8_t flag;
            sensor.ReadXYZ(&colour, 0, 0);
            sensor.ReadLuminance(&luminance);
            sensor.ReadAmbientLight(&colour);
            sensor.GetFlags(1, &flag);
            sensor.ResetCalibration(data[0] / 3 % 9);
            sensor.ReadXYZ(10, &colour, 0, 0);
        }
        break;
    }
    case 1: {
        photrix::CZentyrD sensor;
        // Results are ignored here, so the later calls also run after a failed one.
        sensor.ReadXYZ(0, &colour, data[0] / 3 % 4, 0);
        sensor.GetDeviceInformation(version, serial);
        sensor.ReadAmbientLight(&colour);
        break;
    }
    default: {
        photrix::CZentyrF sensor;
        sensor.ReadXYZ(0, &colour, data[0] / 3 % 7, 0);
        sensor.GetDeviceInformation(version, serial);
        sensor.ReadXYZ(0, &colour, 5, 0);
        sensor.ReadAmbientLight(&colour);
        break;
    }
    }
    return 0;
}
