#include "sim/colorimeter/UsbDescriptors.h"

namespace zentyr::sim::colorimeter {
namespace {

void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

bool DeviceDescriptor::hasEndpoint(uint8_t address) const
{
    for (const auto& i : interfaces)
        for (const auto& e : i.endpoints)
            if (e.address == address)
                return true;
    return false;
}

std::vector<uint8_t> deviceDescriptorBytes(const DeviceDescriptor& d)
{
    std::vector<uint8_t> out = {18, 1};
    put16(out, 0x0200);  // USB 2.0
    out.insert(out.end(), {d.deviceClass, d.deviceSubclass, 0, 64});
    put16(out, d.vendorId);
    put16(out, d.productId);
    put16(out, d.release);
    out.insert(out.end(), {0, 0, 0, 1});  // no strings, one configuration
    return out;
}

std::vector<uint8_t> configurationDescriptorBytes(const DeviceDescriptor& d)
{
    std::vector<uint8_t> out = {9, 2, 0, 0, static_cast<uint8_t>(d.interfaces.size()), d.configurationValue, 0, 0x80, 50};
    for (const auto& i : d.interfaces) {
        out.insert(out.end(), {9, 4, i.number, 0, static_cast<uint8_t>(i.endpoints.size()), i.interfaceClass,
                               i.interfaceSubclass, i.protocol, 0});
        for (const auto& e : i.endpoints) {
            out.insert(out.end(), {7, 5, e.address, e.attributes});
            put16(out, e.maxPacketSize);
            out.push_back(0);
        }
    }
    out[2] = static_cast<uint8_t>(out.size() & 0xFF);
    out[3] = static_cast<uint8_t>(out.size() >> 8);
    return out;
}

}  // namespace zentyr::sim::colorimeter
