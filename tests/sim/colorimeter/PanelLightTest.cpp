// The simulated ZentyrC measures what the virtual panel really emits for the painted patch.
#include "platform/display/SimulatedDisplayServices.h"
#include "platform/system/ManualClock.h"
#include "sim/colorimeter/LeastSquares.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "sim/panel/PanelWorld.h"
#include "tests/sim/colorimeter/HostReadings.h"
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

TEST(PanelLight, ReadingFollowsThePaintedPatch)
{
    zentyr::test::SimulatedRig rig({{zentyr::test::testDataPath("panel-reference.icc")}});
    PanelWorld& world = rig.world();
    auto transport = rig.attachColorimeters();
    auto device = std::dynamic_pointer_cast<ZentyrCDevice>(transport->find(kVendorId, 0x0500));
    // Without noise, what remains between the reading and the truth is the mismatch of the
    // filters, which the tolerance below is made for.
    device->setNoise(false);
    auto handle = transport->open(kVendorId, 0x0500, usb::InterfaceChoice::byClass(255, 0)).value().release();
    // Closes the handle on each way out of the test, a failed assertion included.
    std::unique_ptr<usb::Device> owner(handle);

    Patch patch(Qt::white);
    // White, a single primary and a mixed colour, so that agreement does not rest on one spectrum
    // shape.
    for (QColor colour : {QColor(255, 255, 255), QColor(255, 0, 0), QColor(40, 160, 220)}) {
        SCOPED_TRACE(colour.name().toStdString());
        patch.paint(colour);
        // Lets the window's pending paint events run before the light is taken; otherwise the
        // sensor could still see the previous patch.
        QCoreApplication::processEvents();
        auto light = world.lightAtSensor();
        ASSERT_TRUE(light) << light.error().message;
        const Xyz truth = light.value().xyz;
        const Tristimulus got = zentyrCReading(*handle, device->calibration());
        // Within the filters' mismatch to the colour-matching functions.
        const double tolerance = 0.04 * std::max({truth.X, truth.Y, truth.Z}) + 0.05;
        EXPECT_NEAR(got.X, truth.X, tolerance);
        EXPECT_NEAR(got.Y, truth.Y, tolerance);
        EXPECT_NEAR(got.Z, truth.Z, tolerance);
    }
    patch.paint(Qt::black);
    QCoreApplication::processEvents();
    // An upper bound is enough for black, where channels with no more than one pulse count as 0.
    EXPECT_LT(zentyrCReading(*handle, device->calibration()).Y, 1.0);
}

}  // namespace
}  // namespace zentyr::sim::colorimeter::test
