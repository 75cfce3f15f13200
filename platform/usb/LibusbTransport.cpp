/*
 * Lists USB devices and opens them through libusb, turning its descriptors and error codes into
 * the program's own types. Listing and opening both walk libusb's device list and pass each entry
 * through describe(). Opening then picks an interface from that description, claims it and wraps
 * the handle in a LibusbDevice, which carries the transfers until it is closed. The transport has
 * to outlive the devices it opened, because its destructor shuts down the context their handles
 * belong to.
 */
#include "platform/usb/LibusbTransport.h"

#include <libusb.h>

#include <cstdio>
#include <limits>

namespace zentyr::usb {
namespace {

// Codes with no case of their own, such as LIBUSB_ERROR_NO_MEM, become Io. So would a positive
// number, which is why callers pass only a status and never a byte count.
UsbError fromLibusb(int code)
{
    switch (code) {
    case LIBUSB_SUCCESS: return UsbError::None;
    case LIBUSB_ERROR_NOT_FOUND: return UsbError::NotFound;
    case LIBUSB_ERROR_ACCESS: return UsbError::Access;
    case LIBUSB_ERROR_BUSY: return UsbError::Busy;
    case LIBUSB_ERROR_TIMEOUT: return UsbError::Timeout;
    case LIBUSB_ERROR_PIPE: return UsbError::Stall;
    case LIBUSB_ERROR_NO_DEVICE: return UsbError::NoDevice;
    case LIBUSB_ERROR_OVERFLOW: return UsbError::Overflow;
    case LIBUSB_ERROR_NOT_SUPPORTED: return UsbError::NotSupported;
    default: return UsbError::Io;
    }
}

EndpointType endpointType(uint8_t attributes)
{
    // Only the low two bits hold the transfer type. An isochronous endpoint may carry
    // synchronisation bits above them: 0x05 masks to 0x01 and is still recognised.
    switch (attributes & LIBUSB_TRANSFER_TYPE_MASK) {
    case LIBUSB_TRANSFER_TYPE_CONTROL: return EndpointType::Control;
    case LIBUSB_TRANSFER_TYPE_ISOCHRONOUS: return EndpointType::Isochronous;
    case LIBUSB_TRANSFER_TYPE_INTERRUPT: return EndpointType::Interrupt;
    default: return EndpointType::Bulk;
    }
}

std::string deviceId(uint16_t vendorId, uint16_t productId)
{
    char id[16];
    std::snprintf(id, sizeof id, "%04x:%04x", vendorId, productId);
    return id;
}

// The descriptors of a device: its active configuration, else its first.
DeviceInfo describe(libusb_device* device)
{
    DeviceInfo info;
    libusb_device_descriptor descriptor{};
    // A failure here or at the configuration below still returns an entry, filled only as far as
    // it was read. A device whose configuration can't be read is thus listed with its ids and
    // device file but gets no interfaces.
    if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS)
        return info;
    info.vendorId = descriptor.idVendor;
    info.productId = descriptor.idProduct;
    info.releaseNumber = descriptor.bcdDevice;
    info.deviceClass = descriptor.bDeviceClass;
    info.deviceSubclass = descriptor.bDeviceSubClass;
    // Bus 1, address 7 gives /dev/bus/usb/001/007.
    char file[32];
    std::snprintf(file, sizeof file, "/dev/bus/usb/%03u/%03u", unsigned(libusb_get_bus_number(device)),
                  unsigned(libusb_get_device_address(device)));
    info.deviceFile = file;
    libusb_config_descriptor* config = nullptr;
    // An unconfigured device has no active configuration, so the first one is read instead. Past
    // this condition exactly one of the two calls has filled config, which is freed once below.
    if (libusb_get_active_config_descriptor(device, &config) != LIBUSB_SUCCESS &&
        (descriptor.bNumConfigurations == 0 || libusb_get_config_descriptor(device, 0, &config) != LIBUSB_SUCCESS))
        return info;
    info.configurationValue = config->bConfigurationValue;
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& interface = config->interface[i];
        // Each alternate setting becomes an entry of its own, so an interface with two settings
        // appears twice under the same number. The values are copied because the descriptor is
        // freed before the return.
        for (int a = 0; a < interface.num_altsetting; ++a) {
            const libusb_interface_descriptor& alt = interface.altsetting[a];
            InterfaceInfo entry;
            entry.number = alt.bInterfaceNumber;
            entry.alternateSetting = alt.bAlternateSetting;
            entry.interfaceClass = alt.bInterfaceClass;
            entry.interfaceSubclass = alt.bInterfaceSubClass;
            entry.interfaceProtocol = alt.bInterfaceProtocol;
            for (int e = 0; e < alt.bNumEndpoints; ++e)
                entry.endpoints.push_back({alt.endpoint[e].bEndpointAddress, endpointType(alt.endpoint[e].bmAttributes),
                                           alt.endpoint[e].wMaxPacketSize});
            info.interfaces.push_back(std::move(entry));
        }
    }
    libusb_free_config_descriptor(config);
    return info;
}

// Owns the open handle and the claim on one interface. A null handle marks the device as closed:
// transfers and clearHalt() then give NoDevice, and a second close() does nothing.
class LibusbDevice : public Device {
public:
    LibusbDevice(libusb_device_handle* handle, DeviceInfo info, InterfaceInfo claimed)
        : m_handle(handle), m_info(std::move(info)), m_claimed(std::move(claimed))
    {
    }
    ~LibusbDevice() override { close(); }

    const DeviceInfo& info() const override { return m_info; }
    const InterfaceInfo& claimedInterface() const override { return m_claimed; }

    UsbError control(const ControlSetup& setup, std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        if (!m_handle)
            return UsbError::NoDevice;
        // The length field of a control request has 16 bits; without this check 65536 bytes would
        // be cast to a length of 0.
        if (data.size() > std::numeric_limits<uint16_t>::max())
            return UsbError::Io;
        const int done = libusb_control_transfer(m_handle, setup.requestType, setup.request, setup.value, setup.index,
                                                 data.data(), static_cast<uint16_t>(data.size()), timeoutMs);
        // A negative result is an error code, otherwise it is the number of bytes moved. A failed
        // IN request empties the buffer, so the caller's own filling isn't taken for a reply.
        if (done < 0) {
            if (setup.requestType & kRequestIn)
                data.clear();
            return fromLibusb(done);
        }
        // For an IN request the incoming size of data is the length asked for, and a shorter reply
        // is no error: 64 asked and 18 received leaves 18 bytes. An OUT request must be taken
        // whole.
        if (setup.requestType & kRequestIn)
            data.resize(static_cast<size_t>(done));
        else if (static_cast<size_t>(done) != data.size())
            return UsbError::Io;
        return UsbError::None;
    }

    UsbError write(uint8_t endpoint, const std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        std::vector<uint8_t> copy = data;  // libusb wants a writable buffer
        int done = 0;
        const UsbError error = transfer(endpoint, copy.data(), copy.size(), done, timeoutMs);
        if (error != UsbError::None)
            return error;
        // libusb can report success for fewer bytes than were offered, so the count is checked as
        // well.
        return static_cast<size_t>(done) == data.size() ? UsbError::None : UsbError::Io;
    }

    UsbError read(uint8_t endpoint, size_t length, std::vector<uint8_t>& data, unsigned timeoutMs) override
    {
        data.assign(length, 0);
        int done = 0;
        const UsbError error = transfer(endpoint, data.data(), length, done, timeoutMs);
        // What arrived before an error is kept: if 32 of 64 bytes came before the time-out, data
        // holds those 32 and the result is Timeout. On a closed device the count is 0 and data
        // ends up empty.
        data.resize(static_cast<size_t>(done));
        return error;
    }

    UsbError clearHalt(uint8_t endpoint) override
    {
        return m_handle ? fromLibusb(libusb_clear_halt(m_handle, endpoint)) : UsbError::NoDevice;
    }

    void close() override
    {
        if (!m_handle)
            return;
        // The interface can only be released while the handle is still open, hence this order.
        libusb_release_interface(m_handle, m_claimed.number);
        libusb_close(m_handle);
        m_handle = nullptr;
    }

private:
    UsbError transfer(uint8_t endpoint, unsigned char* bytes, size_t length, int& done, unsigned timeoutMs)
    {
        // Set before the early returns because read() sizes its buffer by this count even after a
        // failure.
        done = 0;
        if (!m_handle)
            return UsbError::NoDevice;
        if (length > static_cast<size_t>(std::numeric_limits<int>::max()))
            return UsbError::Io;
        // libusb has a separate call for interrupt endpoints. An address that the claimed
        // interface doesn't list is sent as bulk.
        bool interrupt = false;
        for (const EndpointInfo& e : m_claimed.endpoints)
            if (e.address == endpoint)
                interrupt = e.type == EndpointType::Interrupt;
        const int code = interrupt
            ? libusb_interrupt_transfer(m_handle, endpoint, bytes, static_cast<int>(length), &done, timeoutMs)
            : libusb_bulk_transfer(m_handle, endpoint, bytes, static_cast<int>(length), &done, timeoutMs);
        return fromLibusb(code);
    }

    libusb_device_handle* m_handle;
    DeviceInfo m_info;
    InterfaceInfo m_claimed;
};

// Opens one device and claims the chosen interface; the handle is closed again on failure.
UsbError openOne(libusb_device* device, const DeviceInfo& info, InterfaceChoice choice, std::unique_ptr<Device>& opened)
{
    // Chosen from the descriptors before opening, so a device without a fitting interface is never
    // opened.
    const InterfaceInfo* interface = findInterface(info, choice);
    if (!interface)
        return UsbError::NoInterface;
    libusb_device_handle* handle = nullptr;
    int code = libusb_open(device, &handle);
    if (code != LIBUSB_SUCCESS)
        return fromLibusb(code);
    libusb_set_auto_detach_kernel_driver(handle, 1);  // not every system allows it; claiming tells
    int active = 0;
    // Only an unconfigured device, which reports 0, is given a configuration, since setting it
    // again would reset a device already in use. It has to come before the claim: a configuration
    // can't be changed while an interface is claimed.
    if (libusb_get_configuration(handle, &active) == LIBUSB_SUCCESS && active == 0 && info.configurationValue > 0)
        libusb_set_configuration(handle, info.configurationValue);
    code = libusb_claim_interface(handle, interface->number);
    // Alternate settings can be selected only on a claimed interface. Setting 0 is skipped as the
    // one an interface starts with.
    if (code == LIBUSB_SUCCESS && interface->alternateSetting != 0)
        code = libusb_set_interface_alt_setting(handle, interface->number, interface->alternateSetting);
    if (code != LIBUSB_SUCCESS) {
        libusb_release_interface(handle, interface->number);
        libusb_close(handle);
        return fromLibusb(code);
    }
    // From here the LibusbDevice owns the handle and closes it.
    opened = std::make_unique<LibusbDevice>(handle, info, *interface);
    return UsbError::None;
}

}  // namespace

LibusbTransport::LibusbTransport()
{
    const int code = libusb_init(nullptr);
    // Remembered so that the destructor calls libusb_exit() only to match an init that succeeded.
    m_started = code == LIBUSB_SUCCESS;
    if (!m_started)
        m_startError = libusb_strerror(static_cast<libusb_error>(code));
}

LibusbTransport::~LibusbTransport()
{
    if (m_started)
        libusb_exit(nullptr);
}

std::vector<DeviceInfo> LibusbTransport::devices(uint16_t vendorId)
{
    std::vector<DeviceInfo> found;
    libusb_device** list = nullptr;
    if (!m_started)
        return found;
    // A negative count is an error: the loop then doesn't run and there is no list to free.
    const ssize_t count = libusb_get_device_list(nullptr, &list);
    for (ssize_t i = 0; i < count; ++i) {
        DeviceInfo info = describe(list[i]);
        // Vendor 0 stands for every vendor.
        if (vendorId == 0 || info.vendorId == vendorId)
            found.push_back(std::move(info));
    }
    if (count >= 0)
        libusb_free_device_list(list, 1);
    return found;
}

base::Result<std::unique_ptr<Device>> LibusbTransport::open(uint16_t vendorId, uint16_t productId,
                                                            InterfaceChoice choice)
{
    const std::string name = "USB device " + deviceId(vendorId, productId);
    // Gives the same NotFound code as an absent device; only the text tells that libusb itself
    // didn't start.
    if (!m_started)
        return base::Error{static_cast<int>(UsbError::NotFound),
                           name + ": " + usbErrorText(UsbError::NotFound) +
                               " (libusb could not start: " + m_startError + ")"};
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(nullptr, &list);
    UsbError last = UsbError::NotFound;
    std::unique_ptr<Device> opened;
    // Tries each device with these ids until one opens. With two alike, the first Busy and the
    // second free, the second is returned; if both fail, the error is that of the second.
    for (ssize_t i = 0; i < count && !opened; ++i) {
        const DeviceInfo info = describe(list[i]);
        if (info.vendorId != vendorId || info.productId != productId)
            continue;
        last = openOne(list[i], info, choice, opened);
    }
    // Also drops the list's references to its devices; an open handle keeps its own reference, so
    // the opened device survives this.
    if (count >= 0)
        libusb_free_device_list(list, 1);
    if (opened)
        return opened;
    return base::Error{static_cast<int>(last), name + ": " + usbErrorText(last)};
}

}  // namespace zentyr::usb
