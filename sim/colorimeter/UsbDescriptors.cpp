/*
 * Builds the description of a one-interface vendor device and serialises such descriptions into
 * the bytes a USB host reads during enumeration. Both serialisers append fields in the order the
 * USB standard fixes, so moving a line changes the meaning of the bytes after it. Values wider
 * than a byte go through put16.
 */
#include "sim/colorimeter/UsbDescriptors.h"

namespace zentyr::sim::colorimeter {
namespace {

// USB sends the low byte first: 0x085C becomes 5C 08.
void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Gives the transfer type as the low two bits of an endpoint's bmAttributes.
uint8_t attributes(usb::EndpointType type)
{
    switch (type) {
    case usb::EndpointType::Control: return 0;
    case usb::EndpointType::Isochronous: return 1;
    case usb::EndpointType::Bulk: return 2;
    case usb::EndpointType::Interrupt: return 3;
    }
    return 2;
}

}  // namespace

usb::DeviceInfo vendorDevice(uint16_t productId, int interfaceNumber, std::vector<usb::EndpointInfo> endpoints)
{
    usb::DeviceInfo d;
    d.vendorId = kVendorId;
    d.productId = productId;
    d.releaseNumber = 0x0100;
    d.configurationValue = 1;
    usb::InterfaceInfo i;
    i.number = interfaceNumber;
    i.interfaceClass = 0xFF;
    i.interfaceSubclass = 0;
    i.endpoints = std::move(endpoints);
    d.interfaces.push_back(std::move(i));
    return d;
}

// Compares the whole address, direction bit included, so 0x81 (IN) does not match 0x01 (OUT).
bool hasEndpoint(const usb::DeviceInfo& device, uint8_t address)
{
    for (const auto& i : device.interfaces)
        for (const auto& e : i.endpoints)
            if (e.address == address)
                return true;
    return false;
}

std::vector<uint8_t> deviceDescriptorBytes(const usb::DeviceInfo& d)
{
    std::vector<uint8_t> out = {18, 1};
    put16(out, 0x0200);  // USB 2.0
    out.insert(out.end(), {uint8_t(d.deviceClass), uint8_t(d.deviceSubclass), 0, 64});
    put16(out, d.vendorId);
    put16(out, d.productId);
    put16(out, d.releaseNumber);
    out.insert(out.end(), {0, 0, 0, 1});  // no strings, one configuration
    return out;
}

std::vector<uint8_t> configurationDescriptorBytes(const usb::DeviceInfo& d)
{
    std::vector<uint8_t> out = {9, 2, 0, 0, uint8_t(d.interfaces.size()), uint8_t(d.configurationValue), 0, 0x80, 50};
    for (const auto& i : d.interfaces) {
        out.insert(out.end(),
                   {9, 4, uint8_t(i.number), uint8_t(i.alternateSetting), uint8_t(i.endpoints.size()),
                    uint8_t(i.interfaceClass), uint8_t(i.interfaceSubclass), uint8_t(i.interfaceProtocol), 0});
        // Endpoints follow their own interface directly, because a host assigns them to the
        // interface descriptor it read last.
        for (const auto& e : i.endpoints) {
            out.insert(out.end(), {7, 5, e.address, attributes(e.type)});
            put16(out, e.maxPacketSize);
            out.push_back(0);
        }
    }
    // The total length covers every descriptor appended above, so it is filled in last. One
    // interface with one endpoint gives 9 + 9 + 7 = 25.
    out[2] = static_cast<uint8_t>(out.size() & 0xFF);
    out[3] = static_cast<uint8_t>(out.size() >> 8);
    return out;
}

}  // namespace zentyr::sim::colorimeter
