// The simulated ZentyrC measures what the virtual panel really emits for the painted patch.
#include "sim/colorimeter/LeastSquares.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/panel/PanelWorld.h"
#include "tests/colorimeter/RawClient.h"
#include "tests/support/PatchWindow.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zentyr::sim::colorimeter::test {
namespace {

using Patch = zentyr::test::PatchWindow;

// XYZ as a host would make it from one reading: rates through coefficients fitted to the
// colour-matching functions over the stored sensitivities.
Tristimulus measure(usb::Device& d, const ZentyrCCalibration& cal)
{
    const uint32_t t = 1000000;
    // The 24-bit t goes out with its high byte first. 1000000 is 0x0F4240, so the value field is
    // 0x420F, sent low byte first as 0F 42, and the index field carries the last byte, 0x40.
    EXPECT_EQ(controlOut(d, {0x40, 0xC1, uint16_t((((t >> 8) & 0xFF) << 8) | (t >> 16)), uint16_t(t & 0xFF)}, Bytes(8, 0)),
              usb::UsbError::None);
    Bytes blocks;
    // Ten packets are read and the first is left out of the data; the other nine, at 8 bytes each,
    // make the 72 bytes used below.
    for (int p = 0; p < 10; ++p) {
        auto packet = bulkIn(d, 0x81, 8, 6000);
        if (p > 0)
            blocks.insert(blocks.end(), packet.data.begin(), packet.data.end());
    }
    // Pads with zeros if packets came short, so at() stays within bounds; a channel whose count
    // reads 0 then adds nothing.
    blocks.resize(72);
    // Reads a 24-bit little-endian number. The 72 bytes are three blocks of eight such numbers, so
    // detector 2 has its values at offsets 6, 30 and 54.
    auto at = [&](size_t i) { return double(blocks[i] | blocks[i + 1] << 8 | blocks[i + 2] << 16); };
    std::vector<std::vector<double>> basis;
    for (const auto& s : cal.sensitivities)
        basis.emplace_back(s.values.begin(), s.values.end());
    double xyz[3] = {};
    for (int row = 0; row < 3; ++row) {
        std::vector<double> target;
        for (double v : colourMatchingRow(row))
            target.push_back(v * 683 * cal.k());
        // One weight per stored sensitivity, so that their weighted sum comes closest to the
        // scaled colour-matching row. The same weights then turn the seven rates into X, Y or Z.
        const auto beta = fitLeastSquares(basis, target).value();
        for (size_t n = 0; n < 7; ++n) {
            // Sensitivities are stored in a different order from the detectors in the reading, so
            // beta goes by n and the reading by det.
            const int det = ZentyrCDevice::kDetectorOfStoredChannel[n];
            // Both times are scaled and floored before subtracting: raw 1000 and 800 give 8125 −
            // 6500 = 1625.
            const double us = std::floor(at(3 * det) * 65 / 8) - std::floor(at(24 + 3 * det) * 65 / 8);
            const double count = at(48 + 3 * det);
            // The rate is count − 1 over the span in seconds: a count of 14 over 1625 gives 13 /
            // 0.001625 = 8000. A count of 1 or an empty span adds 0, which avoids a division by
            // zero.
            xyz[row] += count > 1 && us > 0 ? beta[n] * (count - 1) / (us / 1e6) : 0.0;
        }
    }
    return {xyz[0], xyz[1], xyz[2]};
}

TEST(PanelLight, ReadingFollowsThePaintedPatch)
{
    zentyr::test::SimulatedRig rig({{zentyr::test::testDataPath("panel-reference.icc")}});
    PanelWorld& world = rig.world();
    auto transport = rig.attachColorimeters();
    auto device = std::dynamic_pointer_cast<ZentyrCDevice>(transport->find(kVendorId, 0x0500));
    device->setNoise(false);
    auto handle = transport->open(kVendorId, 0x0500, usb::InterfaceChoice::byClass(255, 0)).value().release();
    // release() gave up ownership, so this pointer takes it over and closes the handle's life at
    // the end of the test.
    std::unique_ptr<usb::Device> owner(handle);

    Patch patch(Qt::white);
    for (QColor colour : {QColor(255, 255, 255), QColor(255, 0, 0), QColor(40, 160, 220)}) {
        SCOPED_TRACE(colour.name().toStdString());
        patch.paint(colour);
        // Lets the window handle its pending paint before the light is read; otherwise the
        // previous colour could still be showing.
        QCoreApplication::processEvents();
        auto light = world.lightAtSensor();
        ASSERT_TRUE(light) << light.error().message;
        const Xyz truth = light.value().xyz;
        const Tristimulus got = measure(*handle, device->calibration());
        // Within the filters' mismatch to the colour-matching functions.
        const double tolerance = 0.04 * std::max({truth.X, truth.Y, truth.Z}) + 0.05;
        EXPECT_NEAR(got.X, truth.X, tolerance);
        EXPECT_NEAR(got.Y, truth.Y, tolerance);
        EXPECT_NEAR(got.Z, truth.Z, tolerance);
    }
    patch.paint(Qt::black);
    QCoreApplication::processEvents();
    EXPECT_LT(measure(*handle, device->calibration()).Y, 1.0);
}

}  // namespace
}  // namespace zentyr::sim::colorimeter::test
