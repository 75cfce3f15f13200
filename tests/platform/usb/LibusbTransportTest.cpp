/*
 * Runs the real libusb transport against USB ids that are normally not attached and checks that a
 * refused opening comes back as an error value of kind NotFound. No hardware is needed, because a
 * colorimeter that happens to be present is left out.
 */
#include "platform/usb/LibusbTransport.h"

#include <gtest/gtest.h>

using namespace zentyr::usb;

namespace {
// A vendor and product no colorimeter of ours uses, so the test holds on any machine.
constexpr uint16_t kVendor = 0x085C;
constexpr uint16_t kAbsentProduct = 0xFFF1;
}  // namespace

TEST(LibusbTransport, ReportsNotFoundCleanlyWithoutTheDevice)
{
    LibusbTransport transport;
    EXPECT_FALSE(transport.present(kVendor, kAbsentProduct));
    // Passes on an empty list too; it only requires that the vendor filter lets no other vendor's
    // device through.
    for (const DeviceInfo& device : transport.devices(kVendor))
        EXPECT_EQ(device.vendorId, kVendor);

    for (const InterfaceChoice choice : {InterfaceChoice::byNumber(0), InterfaceChoice::byClass(255, 0)}) {
        auto opened = transport.open(kVendor, kAbsentProduct, choice);
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(openError(opened.error()), UsbError::NotFound);
        EXPECT_NE(opened.error().message.find("085c:fff1"), std::string::npos) << opened.error().message;
        EXPECT_NE(opened.error().message.find("not found"), std::string::npos) << opened.error().message;
    }
    // The colorimeters themselves, unless one is really attached.
    for (const uint16_t product : {0x0500, 0x0A00, 0x0A0A, 0x0A0B}) {
        SCOPED_TRACE(product);
        // NotFound is expected of an absent product only, so an attached one is skipped rather
        // than opened.
        if (transport.present(kVendor, product))
            continue;
        auto opened = transport.open(kVendor, product, InterfaceChoice::byNumber(0));
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(openError(opened.error()), UsbError::NotFound);
    }
}
