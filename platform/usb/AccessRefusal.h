#pragma once
// A colorimeter that is attached but that this user may not open (the transport answered
// Access, as libusb does without a udev rule granting the device file): the driver that met
// it notes it here, the program that tells the user takes it. One note per process, in this
// shared library, so a program sees what the plug-ins it loaded met.
#include <cstdint>
#include <optional>
#include <string>

namespace zentyr::usb {

struct AccessRefusal {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string deviceFile;  ///< /dev/bus/usb/BBB/DDD where the transport knows it
};

/// Notes that opening vendor:product was refused; its device file comes from the current transport.
void noteAccessRefusal(uint16_t vendorId, uint16_t productId);
/// The refusal noted since the last take, if any; forgets it.
std::optional<AccessRefusal> takeAccessRefusal();

/// What the user is told: the device, the permission it lacks and how to grant it.
std::string accessRefusalText(const AccessRefusal& refusal);

}  // namespace zentyr::usb
