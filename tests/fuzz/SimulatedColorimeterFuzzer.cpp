// Any sequence of host transfers to a simulated colorimeter, and any ZENTYR_SIM_FAULTS text:
// refused or answered, never a crash. Input: one byte picks the model, then operations
//   0 control: requestType, request, value (2), index (2), length, then OUT data of that length
//   1 bulk write: length, bytes      2 bulk read: endpoint bit, length
#include "platform/system/ManualClock.h"
#include "sim/colorimeter/SimulatedColorimeters.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace zentyr;
using namespace zentyr::sim::colorimeter;

namespace {

struct Reader {
    const std::vector<uint8_t>& in;
    size_t at = 0;
    bool more() const { return at < in.size(); }
    uint8_t byte() { return at < in.size() ? in[at++] : 0; }
    uint16_t word() { return uint16_t(byte() | byte() << 8); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);  // exact-size copy
    (void)parseFaults(std::string(input.begin(), input.end()));

    Reader r{input};
    const int model = r.byte() % 3;
    SimulationOptions options;
    options.zentyrC = model == 0;
    options.zentyrD = model == 1;
    options.zentyrF = model == 2;
    options.clock = std::make_shared<system::ManualClock>();
    options.light = std::make_shared<FixedLightSource>(withLuminance(gaussianBand(550, 200), 100));
    auto transport = makeSimulatedTransport(options);
    const uint16_t product = model == 0 ? 0x0500 : model == 1 ? 0x0A00 : 0x0A0A;
    auto opened = transport->open(kVendorId, product, usb::InterfaceChoice::byNumber(0));
    if (!opened)
        std::abort();
    auto device = std::move(opened).value();
    for (int steps = 0; r.more() && steps < 64; ++steps) {
        std::vector<uint8_t> bytes;
        switch (r.byte() % 3) {
        case 0: {
            const usb::ControlSetup setup{r.byte(), r.byte(), r.word(), r.word()};
            bytes.resize(r.byte());
            if (!(setup.requestType & 0x80))
                for (auto& b : bytes)
                    b = r.byte();
            device->control(setup, bytes, 1000);
            break;
        }
        case 1:
            bytes.resize(r.byte());
            for (auto& b : bytes)
                b = r.byte();
            device->write(0x01, bytes, 1000);
            break;
        default: {
            const uint8_t endpoint = (r.byte() & 1) ? 0x81 : 0x01;
            device->read(endpoint, r.byte(), bytes, 1000);
            break;
        }
        }
    }
    return 0;
}
