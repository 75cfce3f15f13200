// The simulated colorimeter, reached through the colorimeter library as the program reaches it,
// measures what the patch window really paints: the sensor wrapper's colour form sets the patch
// through the test windows, and the reading follows the colour.
#include "platform/plugin/PluginHost.h"
#include "sim/attach/SimulationAttach.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/SimulatedDevice.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrcalqorvel/windows/measuring/TestWindowsWorld.h"
#include "zentyrcalqorvel/engine/Measurements.h"

#include <gtest/gtest.h>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;

// The reading is checked against an independent source. The measurement object opens the patch
// through the test windows and asks the library's sensor for a value, while the rig's world works
// out separately the light that reaches the sensor from the same painted picture.
TEST(PatchReading, TheSimulatedSensorReadsWhatThePatchWindowPaints)
{
    ASSERT_TRUE(sim::attachSimulation());
    plugin::PluginHost host;
    const auto loaded = host.loadModule(test::binPath("libphotrix.so").toStdString());
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    test::SimulatedRig rig;
    // Noise would make readings differ from run to run, and the one percent tolerance on white
    // needs them steady.
    for (const auto& device : rig.attachColorimeters({})->attached())
        device->setNoise(false);

    test::TestWindowsWorld world;
    const display::DisplayInfo measured = rig.display(0);
    // The patch must open over the display the sensor looks at, so the window layout is replaced
    // by the rig's own display.
    world.layout.displays = {{measured.id, measured.bounds}};
    world.display = measured.id;
    AnalysisTestWindows windows(world.services);

    MeasurementsServices services;
    services.makeSensor = [&host] { return makeZentyrC(host); };
    services.utilityRunning = [] { return false; };
    services.dialogs = &rig.dialogs();
    services.windows = &windows;
    services.clock = rig.sharedClock();
    // Sleeping moves the rig's clock forward instead of blocking, and the measurements get that
    // same clock.
    services.sleep = [&rig](std::chrono::milliseconds time) { rig.clock().advance(time); };
    Measurements measurements(std::move(services));
    ASSERT_TRUE(measurements.Init());

    colour::XYZColor white{}, grey{}, black{};
    ASSERT_TRUE(measurements.measure(PatchColour{1, 1, 1}, 500ms, white));
    ASSERT_NE(windows.openPatch(), nullptr);
    EXPECT_EQ(windows.openPatch()->geometry(), measured.bounds) << "over the measured display";
    // Taken before the grey measurement, while the white patch is still up.
    const auto light = rig.world().lightAtSensor();
    ASSERT_TRUE(light) << light.error().message;
    EXPECT_NEAR(white.Y, light.value().xyz.Y, 0.01 * light.value().xyz.Y);
    ASSERT_TRUE(measurements.measure(PatchColour{0.5, 0.5, 0.5}, 500ms, grey));
    ASSERT_TRUE(measurements.measure(PatchColour{0, 0, 0}, 500ms, black));
    EXPECT_GT(white.Y, 50.0);
    EXPECT_GT(grey.Y, 2 * black.Y);
    // For scale, a 2.2 power response turns 0.5 into about 22% of white.
    EXPECT_LT(grey.Y, 0.5 * white.Y) << "a display's tone response darkens the middle grey";
    EXPECT_LT(black.Y, 0.02 * white.Y);
}

}  // namespace
}  // namespace zentyr::qorvel
