#pragma once
// The colorimeters the drivers open: the one vendor and its products by model. The udev rule
// that opens them to the user at the seat (resources/Desktop/60-zentyr-colorimeters.rules)
// names exactly these ids.
#include <array>
#include <cstdint>

namespace zentyr::usb {

constexpr uint16_t kZentyrVendorId = 0x085C;
constexpr uint16_t kZentyrCProductId = 0x0500;
constexpr uint16_t kZentyrDProductId = 0x0A00;
constexpr uint16_t kZentyrFProductId = 0x0A0A;
constexpr uint16_t kZentyrFAltProductId = 0x0A0B;  ///< the ZentyrF driver's second variant

struct ColorimeterProduct {
    const char* model;
    uint16_t productId;
};

inline constexpr std::array<ColorimeterProduct, 4> kColorimeterProducts{{{"ZentyrC", kZentyrCProductId},
                                                                         {"ZentyrD", kZentyrDProductId},
                                                                         {"ZentyrF", kZentyrFProductId},
                                                                         {"ZentyrF", kZentyrFAltProductId}}};

/// The model of one of our colorimeters, or nullptr for any other device.
constexpr const char* colorimeterModel(uint16_t vendorId, uint16_t productId)
{
    if (vendorId != kZentyrVendorId)
        return nullptr;
    for (const ColorimeterProduct& product : kColorimeterProducts)
        if (product.productId == productId)
            return product.model;
    return nullptr;
}

}  // namespace zentyr::usb
