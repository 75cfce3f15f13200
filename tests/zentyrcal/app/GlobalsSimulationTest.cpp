// The calibration program's real start-up with ZENTYR_SIMULATE=1 (set by this test's
// environment): the globals' start-up attaches the simulated world, so the sensor library
// finds the simulated ZentyrC on the USB factory and measures what the simulated display shows.
#include "platform/plugin/AbiStructures.h"
#include "platform/usb/TransportFactory.h"
#include "sim/panel/PanelWorld.h"
#include "tests/support/PatchWindow.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"

namespace zentyr::test {
namespace {

using GlobalsSimulationTest = GlobalsFixture;

TEST_F(GlobalsSimulationTest, StartUpReadsXyzFromTheSimulatedZentyrC)
{
    PatchWindow patch(Qt::white);
    app::Globals globals(services());
    globals.LoadPreferences();
    const base::Status started = globals.Constructor();
    ASSERT_TRUE(started.ok()) << started.error().message;
    ASSERT_EQ(className(globals.gSensor), "CZentyrC");

    const auto initialize = method<int32_t (*)(ZPObject*, int32_t, int32_t)>(
        globals.gSensor, "Initialize ( zentyrVersion As Integer, reportErrors As Integer ) As Integer");
    const auto readXyz = method<int32_t (*)(ZPObject*, int32_t, plugin::XYZColor*, int32_t, int32_t)>(
        globals.gSensor,
        "ReadXYZ ( duration As Integer, ByRef color as XYZColor, display As Integer, darkCounts As Integer ) As Integer");
    ASSERT_TRUE(initialize && readXyz);
    ASSERT_EQ(initialize(globals.gSensor.get(), 0, 1), 0) << "no ZentyrC found: the real bus, not the simulated one";

    const auto truth = sim::panelWorld().lightAtSensor();
    ASSERT_TRUE(truth) << truth.error().message;
    ASSERT_GT(truth.value().xyz.Y, 10.0) << "the sensor sees the white patch";
    plugin::XYZColor reading;
    ASSERT_EQ(readXyz(globals.gSensor.get(), 50, &reading, 0, 0), 0);
    EXPECT_NEAR(reading.Y, truth.value().xyz.Y, 0.03 * truth.value().xyz.Y);
    EXPECT_NEAR(reading.X, truth.value().xyz.X, 0.03 * truth.value().xyz.X);
    EXPECT_NEAR(reading.Z, truth.value().xyz.Z, 0.03 * truth.value().xyz.Z);
    EXPECT_EQ(shownMessages(), QStringList());
}

}  // namespace
}  // namespace zentyr::test
