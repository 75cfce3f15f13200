// Attaches the simulated world from this process's environment, as every program does at
// start, and prints what the simulator then shows, one "key=value" line each:
//   primary-R, primary-G, primary-B, white   X,Y,Z the first display's panel emits (absolute)
//   counts                                   the ZentyrC's summed counts of three readings of
//                                            whatever lies under the sensor, apart by commas
#include "platform/display/DisplayServices.h"
#include "platform/usb/TransportFactory.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/UsbDescriptors.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/panel/PanelWorld.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

using namespace zentyr;

namespace {

void printXyz(const char* name, const sim::Xyz& xyz)
{
    std::printf("%s=%.12g,%.12g,%.12g\n", name, xyz.X, xyz.Y, xyz.Z);
}

// One counts request of a tenth of a second: the counts of all eight detectors added up.
long long countsOfOneReading(usb::Device& device)
{
    const uint32_t us = 100000;
    std::vector<uint8_t> request(8, 0);
    if (device.control({0x40, 0xC1, uint16_t((((us >> 8) & 0xFF) << 8) | (us >> 16)), uint16_t(us & 0xFF)}, request,
                       1000) != usb::UsbError::None)
        return -1;
    std::vector<uint8_t> blocks;
    for (int packet = 0; packet < 10; ++packet) {
        std::vector<uint8_t> data;
        if (device.read(0x81, 8, data, 5000) != usb::UsbError::None || data.size() != 8)
            return -1;
        if (packet > 0)
            blocks.insert(blocks.end(), data.begin(), data.end());
    }
    long long sum = 0;
    for (int detector = 0; detector < 8; ++detector)
        sum += blocks[48 + 3 * detector] | (blocks[49 + 3 * detector] << 8) | (blocks[50 + 3 * detector] << 16);
    return sum;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (const auto attached = sim::attachSimulation(); !attached)
        std::printf("attach=%s\n", attached.error().message.c_str());
    const auto displays = display::displayServices().activeDisplays();
    if (displays.isEmpty())
        return 1;
    auto panel = sim::panelWorld().panel(displays.front().id);
    if (!panel) {
        std::printf("panel=%s\n", panel.error().message.c_str());
        return 1;
    }
    for (int channel = 0; channel < 3; ++channel)
        printXyz(channel == 0       ? "primary-R"
                     : channel == 1 ? "primary-G"
                                    : "primary-B",
                 panel.value()->primary(channel));
    printXyz("white", panel.value()->emittedForDrive({1, 1, 1}));

    auto opened =
        usb::currentTransport()->open(sim::colorimeter::kVendorId, sim::colorimeter::ZentyrCDevice::kProductId,
                                      usb::InterfaceChoice::byClass(255, 0));
    if (!opened) {
        std::printf("sensor=%s\n", opened.error().message.c_str());
        return 1;
    }
    QStringList counts;
    for (int reading = 0; reading < 3; ++reading)
        counts << QString::number(countsOfOneReading(*opened.value()));
    std::printf("counts=%s\n", qPrintable(counts.join(',')));
    return 0;
}
