// Each driver's opening, refused by the transport (Access, as libusb answers without a udev
// rule), notes which colorimeter refused, for the program to tell the user; other failures
// note nothing.
#include "photrix/ZentyrCTransport.h"
#include "photrix/ZentyrDFProtocol.h"
#include "platform/usb/AccessRefusal.h"
#include "platform/usb/ScriptedTransport.h"
#include "platform/usb/TransportFactory.h"

#include <gtest/gtest.h>

using namespace zentyr;
using usb::UsbError;

namespace {

// Routes the product id to its driver: the ZentyrC has a transport object with OpenDevice, the
// other products share DfConnection, where a null connection means failure.
bool openWithDriver(uint16_t productId)
{
    if (productId == usb::kZentyrCProductId)
        return photrix::ZentyrCTransport().OpenDevice(productId);
    return photrix::DfConnection::open(productId) != nullptr;
}

TEST(DriverOpening, ARefusedColorimeterIsNotedWithItsIdsAndDeviceFile)
{
    for (const usb::ColorimeterProduct& product : usb::kColorimeterProducts) {
        SCOPED_TRACE(product.productId);
        // NotFound and NoInterface fail the opening too but must leave no note, so a note stands
        // for a refusal and not for just any failure.
        for (const UsbError fault : {UsbError::Access, UsbError::NotFound, UsbError::NoInterface}) {
            SCOPED_TRACE(usb::usbErrorText(fault));
            auto bus = std::make_shared<usb::ScriptedTransport>();
            usb::DeviceInfo info = usb::ScriptedTransport::vendorDevice(usb::kZentyrVendorId, product.productId);
            info.deviceFile = "/dev/bus/usb/003/007";
            bus->attach(info)->openFaults.assign(1, fault);
            // The bus is installed for one pass of the loop only, so each fault meets a fresh
            // device.
            usb::ScopedTransport installed(bus);
            (void)usb::takeAccessRefusal();
            // Any refusal left from before has just been taken, so what is read after this opening
            // comes from it alone.
            EXPECT_FALSE(openWithDriver(product.productId));
            const std::optional<usb::AccessRefusal> noted = usb::takeAccessRefusal();
            ASSERT_EQ(noted.has_value(), fault == UsbError::Access);
            if (noted) {
                EXPECT_EQ(noted->vendorId, usb::kZentyrVendorId);
                EXPECT_EQ(noted->productId, product.productId);
                EXPECT_EQ(noted->deviceFile, "/dev/bus/usb/003/007");
            }
            EXPECT_FALSE(usb::takeAccessRefusal()) << "taken once";
        }
    }
}

}  // namespace
