/*
 * Keeps the latest refused opening in one process-wide slot behind a mutex and words it for the
 * user. noteAccessRefusal() overwrites the slot, takeAccessRefusal() empties it, and
 * accessRefusalText() needs only the record it is given.
 */
#include "platform/usb/AccessRefusal.h"

#include "platform/usb/Colorimeters.h"
#include "platform/usb/TransportFactory.h"

#include <cstdio>
#include <mutex>

namespace zentyr::usb {
namespace {

std::mutex g_lock;
std::optional<AccessRefusal> g_refusal;

}  // namespace

void noteAccessRefusal(uint16_t vendorId, uint16_t productId)
{
    // The device file stays empty when the transport lists no such device or knows no file for it;
    // the text then leaves that part out.
    AccessRefusal refusal{vendorId, productId, {}};
    for (const DeviceInfo& device : currentTransport()->devices(vendorId))
        if (device.productId == productId && !device.deviceFile.empty()) {
            refusal.deviceFile = device.deviceFile;
            break;
        }
    const std::lock_guard<std::mutex> hold(g_lock);
    g_refusal = std::move(refusal);
}

std::optional<AccessRefusal> takeAccessRefusal()
{
    const std::lock_guard<std::mutex> hold(g_lock);
    std::optional<AccessRefusal> taken = std::move(g_refusal);
    // Moving from an optional leaves it engaged, so without this reset the next take would return
    // a hollow refusal.
    g_refusal.reset();
    return taken;
}

std::string accessRefusalText(const AccessRefusal& refusal)
{
    char id[16];
    std::snprintf(id, sizeof id, "%04x:%04x", refusal.vendorId, refusal.productId);
    const char* model = colorimeterModel(refusal.vendorId, refusal.productId);
    // For 0x085C and 0x0500 this begins "The ZentyrC colorimeter (USB 085c:0500"; an unknown id
    // gives "The USB colorimeter".
    std::string device = std::string("The ") + (model ? model : "USB") + " colorimeter (USB " + id;
    if (!refusal.deviceFile.empty())
        device += ", " + refusal.deviceFile;
    return device +
        ") is attached, but this user may not open it: reading and writing its USB device file needs a "
        "permission that only the system can grant. The udev rule 60-zentyr-colorimeters.rules grants it to "
        "the user at the computer. The Debian package installs it; after an installation from source, copy "
        "it from the installation's lib/udev/rules.d into /etc/udev/rules.d as root and run \"udevadm control "
        "--reload\". Then unplug the colorimeter and plug it in again.";
}

}  // namespace zentyr::usb
